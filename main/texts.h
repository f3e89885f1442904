// Every text of the dialogue in English and German, as Windows-1252 bytes.
#pragma once

#include <string_view>

enum class Language { English, German };

enum class TextId {
  ContactQuestion,
  ObservationTitle,
  LatitudeQuestion,
  HemisphereQuestion,
  LongitudeQuestion,
  EastWestQuestion,
  TimeQuestion,
  DistanceLabel,
  DistanceUnit,
  ParallaxLabel,
};

// The questions are 42 bytes and the labels 41, so that the "?" or ":" of every question and
// result line stands in column 41. Blanks at either end belong to the texts.
inline constexpr std::string_view ProgramTexts[2][10] = {
    {
        " 1st, 2nd, 3rd or 4th contact (1/2/3/4) ? ",
        "      Observation",
        "      geographical latitude in degrees  : ",
        "      northern/southern latitude (n/s)  ? ",
        "      geographical longitude in degrees ? ",
        "      western/eastern longitude (w/e)   ? ",
        "      time of contact (UT in hh:mm:ss)  : ",
        "      Astronomical Unit                 :",
        " Mill. km",
        "      Solar Parallax                    :",
    },
    {
        " 1., 2., 3. oder 4. Kontakt (1/2/3/4)   ? ",
        "      Beobachtung",
        "      geografische Breite in Grad       : ",
        "      n\xF6rdliche/s\xFC"
        "dliche Breite (n/s)   ? ",
        "      geografische  L\xE4nge in Grad       : ",
        "      westliche/\xF6stliche L\xE4nge (w/o)    ? ",
        "      Kontaktzeit (UT in hh:mm:ss)      : ",
        "      Astronomische Einheit             :",
        " Mio. km",
        "      Sonnenparallaxe                   :",
    },
};

inline std::string_view ProgramText(Language language, TextId id) {
  return ProgramTexts[static_cast<int>(language)][static_cast<int>(id)];
}

// The same in both languages.
inline constexpr std::string_view LanguageQuestion = "english/deutsch (e/d) ? ";
inline constexpr std::string_view ObservationNumbers[2] = {" 1:", " 2:"};
inline constexpr std::string_view ObservationUnderline = "      ==============";
inline constexpr std::string_view ResultFrame = "      ============================";
inline constexpr std::string_view ParallaxQuote = "\"";

// Shown in place of a number and its unit when the arithmetic has no finite result.
inline constexpr std::string_view NoResult[2] = {" no result", " kein Ergebnis"};

// The letter for "east" that the east/west question offers by default.
inline constexpr char EastLetter[2] = {'e', 'o'};

// The banner after the language question; the German credit line (the third) goes through the
// console letters, the other lines are written as they are.
inline constexpr std::string_view Banner[2][4] = {
    {
        "                 Calculation of the Astronomical Unit from",
        "    contact times measured during a transit of Venus at different sites",
        "        Two places, one contact: the size of the Astronomical Unit",
        "                           (May 26th, 2004)",
    },
    {
        "             Berechnung der Astronomischen Einheit aus",
        "    an verschiedenen Orten gemessenen Venustransit-Kontaktzeiten",
        "      Zwei Orte, ein Kontakt: die Gr\xF6\xDF"
        "e der Astronomischen Einheit",
        "                           (26. Mai 2004)",
    },
};
inline constexpr int CreditLine = 2;
