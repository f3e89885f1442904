// Every text of the dialogue in English and German, as Windows-1252 bytes.
#pragma once

#include <cstddef>
#include <string_view>

enum class Language { English, German };
inline constexpr int LanguageCount = 2;

// The questions come first, so that TextId values below QuestionCount are the questions.
enum class TextId {
  ContactQuestion,
  HemisphereQuestion,
  LatitudeQuestion,
  EastWestQuestion,
  LongitudeQuestion,
  TimeQuestion,
  ObservationTitle,
  DistanceLabel,
  DistanceUnit,
  ParallaxLabel,
  Count,  // of the texts; not a text
};
inline constexpr int QuestionCount = static_cast<int>(TextId::TimeQuestion) + 1;
inline constexpr int TextCount = static_cast<int>(TextId::Count);

// The questions are 42 bytes and the labels 41, so that the "?" or ":" of every question and
// result line stands in column 41. Blanks at either end belong to the texts.
inline constexpr std::string_view ProgramTexts[LanguageCount][TextCount] = {
    {
        " 1st, 2nd, 3rd or 4th contact (1/2/3/4) ? ",
        "      northern/southern latitude (n/s)  ? ",
        "      geographical latitude in degrees  : ",
        "      western/eastern longitude (w/e)   ? ",
        "      geographical longitude in degrees ? ",
        "      time of contact (UT in hh:mm:ss)  : ",
        "      Observation",
        "      Astronomical Unit                 :",
        " Mill. km",
        "      Solar Parallax                    :",
    },
    {
        " 1., 2., 3. oder 4. Kontakt (1/2/3/4)   ? ",
        "      n\xF6rdliche/s\xFC"
        "dliche Breite (n/s)   ? ",
        "      geografische Breite in Grad       : ",
        "      westliche/\xF6stliche L\xE4nge (w/o)    ? ",
        "      geografische  L\xE4nge in Grad       : ",
        "      Kontaktzeit (UT in hh:mm:ss)      : ",
        "      Beobachtung",
        "      Astronomische Einheit             :",
        " Mio. km",
        "      Sonnenparallaxe                   :",
    },
};

inline constexpr std::string_view ProgramText(Language language, TextId id) {
  return ProgramTexts[static_cast<int>(language)][static_cast<int>(id)];
}

// The same in both languages.
inline constexpr std::string_view LanguageQuestion = "english/deutsch (e/d) ? ";
inline constexpr std::string_view ObservationNumbers[2] = {" 1:", " 2:"};
inline constexpr std::string_view ObservationUnderline = "      ==============";
inline constexpr std::string_view ResultFrame = "      ============================";
inline constexpr std::string_view ParallaxQuote = "\"";

// Shown in place of a number and its unit when the arithmetic has no finite result.
inline constexpr std::string_view NoResult[LanguageCount] = {" no result", " kein Ergebnis"};

// The letter for "east" that the east/west question offers by default.
inline constexpr char EastLetter[LanguageCount] = {'e', 'o'};

// Each language's tag, as a web page names its language (lang="de"): the page that runs the
// program speaks the dialogue's language from the language question on.
inline constexpr std::string_view LanguageTags[LanguageCount] = {"en", "de"};

// The banner after the language question; the German credit line (the third) goes through the
// console letters, the other lines are written as they are.
inline constexpr int BannerLines = 4;
inline constexpr int CreditLine = 2;
inline constexpr std::string_view Banner[LanguageCount][BannerLines] = {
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

// A text left out of a language would be an empty one: refused here, when it is compiled.
namespace texts_check {
constexpr bool NoneEmpty(std::string_view text) { return !text.empty(); }
constexpr bool NoneEmpty(char letter) { return letter != '\0'; }
template <typename Text, std::size_t N>
constexpr bool NoneEmpty(const Text (&texts)[N]) {
  for (const Text& text : texts) {
    if (!NoneEmpty(text)) return false;
  }
  return true;
}
static_assert(NoneEmpty(ProgramTexts) && NoneEmpty(NoResult) && NoneEmpty(EastLetter) &&
                  NoneEmpty(LanguageTags) && NoneEmpty(Banner),
              "a text is missing in one language");
}  // namespace texts_check
