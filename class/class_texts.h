// Every text of venus-au-class in English and German, in UTF-8.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "texts.h"

// Numbers the texts of venus-au-class, so that code names one by its meaning and gets it in either
// language. ClassTextOf takes the row of ClassTexts by language and the entry by enumerator, and
// Fill then puts values into its placeholders. The link between enumerator and text is position
// alone: entry n of both rows belongs to enumerator n, so a text is added, moved or removed here
// and in both rows together. The last enumerator sizes the rows. The check at the end refuses an
// empty entry but does not notice two that are swapped.
enum class ClassText {
  // The table's headings.
  NumberHeading,
  PlaceHeading,
  ContactHeading,
  TimeHeading,
  OffsetHeading,
  ResidualHeading,
  FitHeading,
  // What the fit made of a timing.
  Used,
  // Takes two numbers of seconds: the timing's distance from the line of the others, then the RMS
  // of those others. Both limits are written into the text, and again into the help. Both must be
  // passed: with an RMS of 20 s the limit is 80 s, with one of 10 s it is 60 s.
  LeftOut,
  NoResultForContact,
  // The results.
  NoTimings,
  // Six parts: the contact, the distance, its uncertainty, the timings used, the timings there
  // were, and the parallax. Fill goes by order alone, so a translation has to keep this order.
  ContactFitted,
  // Made to take smaller texts: with contact 2, OneTiming and TooFew it reads "Contact 2: no
  // result from 1 timing (fewer than 3)".
  ContactNoResult,
  Timings,
  // Apart from Timings because the noun changes in both languages: "1 Messung", but "2 Messungen".
  // It has no placeholder, so a part given to it would be dropped.
  OneTiming,
  TooFew,
  // Even many timings fix no line when their places do not differ, so this is a reason of its own
  // beside TooFew.
  NoSpread,
  // Unlike the two reasons above, this one speaks of a line that was found, but whose distance is
  // not positive.
  NoDistance,
  AllContactsMean,
  // Four parts, as in AllContactsMean, but the third means something else: a 3 reads "contact 3
  // alone" here and "the mean of 3 contacts" there.
  AllContactsAlone,
  AllContactsNone,
  // Standard error: unreadable lines and input.
  Line,
  Place,
  Latitude,
  Longitude,
  Contact,
  Time,
  // The name for a fault where none of the five above applies.
  SomeField,
  // Takes the field's name alone, since there is no text to quote.
  Missing,
  NotANumber,
  SignAndLetter,
  WrongLatitudeLetter,
  WrongLongitudeLetter,
  // Has a third part, the limit in degrees, so that latitude and longitude can share the text:
  // latitude "95" is beyond 90 degrees.
  BeyondRange,
  NotHhMmSs,
  // The fault above is about the form of the text, this one about its value.
  NoTimeOfDay,
  NotAContact,
  UnclosedQuote,
  TextAfterQuote,
  NoColumn,
  // Takes both names as parts, because a column may be named in English or German: "place" and
  // "Ort" in one header name the same.
  TwoColumns,
  EmptyInput,
  TooManyTimings,
  // This text and UnknownArgument begin with the program's name because Run writes them as they
  // are, with no line number before them.
  TooLong,
  UnknownArgument,
  // --help and --version.
  Help,
  Version,
  Count,  // of the texts; not a text
};
// Right only while Count stands last: a new text goes before it, and one placed after it would lie
// outside the rows.
inline constexpr int ClassTextCount = static_cast<int>(ClassText::Count);

// "{}" stands for what is filled in, in order (Fill). A line's faults are "line 7: " and the
// fault, whose first "{}" is the field's name and the second its text as read.
inline constexpr std::string_view ClassTexts[LanguageCount][ClassTextCount] = {
    {
        "#",
        "Place",
        "Contact",
        "Time",
        "q (s)",
        "Residual (s)",
        "Fit",
        "used",
        "left out: {} s from the line of the others (over 60 s and 4 \u00D7 their RMS of {} s)",
        "no result for contact {}",
        "No timings.",
        "Contact {}: {} \u00B1 {} million km from {} of {} timings, solar parallax {}\"",
        "Contact {}: no result from {} ({})",
        "{} timings",
        "1 timing",
        "fewer than 3",
        "the places do not differ",
        "the line gives no positive distance",
        "All contacts: {} \u00B1 {} million km, the mean of {} contacts, solar parallax {}\"",
        "All contacts: {} \u00B1 {} million km, contact {} alone with its own standard error, "
        "solar parallax {}\"",
        "All contacts: no result",
        "line {}: {}",
        "place",
        "latitude",
        "longitude",
        "contact",
        "time",
        "a field",
        "{} is missing",
        "{} \"{}\" is not a number",
        "{} \"{}\" has both a sign and a letter",
        "{} \"{}\" has a letter other than N or S",
        "{} \"{}\" has a letter other than E or W",
        "{} \"{}\" is beyond {} degrees",
        "{} \"{}\" is not hh:mm:ss",
        "{} \"{}\" is no time of day",
        "{} \"{}\" is not 1, 2, 3 or 4",
        "{} \"{}\" has no closing quote",
        "{} \"{}\" has text after its closing quote",
        "no column \"{}\" in the header: the first line names the columns, such as "
        "place,latitude,longitude,contact,time",
        "the columns \"{}\" and \"{}\" name the same",
        "the input is empty: its first line names the columns, such as "
        "place,latitude,longitude,contact,time",
        "more than {} timings: this line and the rest are not read",
        "venus-au-class: the input is longer than {} MiB; a class's timings take a few kilobytes",
        "venus-au-class: unknown argument \"{}\" (venus-au-class --help lists the options)",
        "Usage: venus-au-class [--json] < timings.csv\n"
        "\n"
        "Fits a class's timings of the transit of Venus of 8 June 2004, every timing of\n"
        "a contact at once, by least squares: the Astronomical Unit, how sure it is, and\n"
        "the solar parallax.\n"
        "\n"
        "Standard input: CSV or tab-separated text, as a spreadsheet saves it, whose\n"
        "first line names the columns place (optional), latitude, longitude, contact\n"
        "and time, in any order, in English or German (Ort, Breite, L\u00E4nge, Kontakt,\n"
        "Zeit). Latitude and longitude in degrees, north and east positive, or with a\n"
        "letter (51.47 N, 7.0 E or O, 9.14 W); the contact 1, 2, 3 or 4; the time\n"
        "hh:mm:ss UT.\n"
        "\n"
        "Standard output: a table of the timings, a line for each contact and one for\n"
        "all contacts. A timing more than 60 s and more than 4 times the others' RMS\n"
        "off the line of the others is left out, the worst first, three staying at least.\n"
        "Unreadable lines are reported on standard error.\n"
        "\n"
        "  --json     the same as JSON, for other programs\n"
        "  --help     this text\n"
        "  --version  the version\n"
        "\n"
        "Exit status: 0; 2 when a line was unreadable; 1 when reading or writing failed.\n"
        "German when LC_ALL, LC_MESSAGES or LANG (the first one set) begins with \"de\".",
        "venus-au-class {}",
    },
    {
        "Nr.",
        "Ort",
        "Kontakt",
        "Zeit",
        "q (s)",
        "Abweichung (s)",
        "Ausgleich",
        "verwendet",
        "nicht verwendet: {} s von der Geraden der \u00FCbrigen (\u00FCber 60 s und 4 \u00D7 deren "
        "RMS von {} s)",
        "kein Ergebnis f\u00FCr Kontakt {}",
        "Keine Messungen.",
        "Kontakt {}: {} \u00B1 {} Mio. km aus {} von {} Messungen, Sonnenparallaxe {}\"",
        "Kontakt {}: kein Ergebnis aus {} ({})",
        "{} Messungen",
        "1 Messung",
        "weniger als 3",
        "die Orte unterscheiden sich nicht",
        "die Gerade ergibt keine positive Entfernung",
        "Alle Kontakte: {} \u00B1 {} Mio. km, Mittel aus {} Kontakten, Sonnenparallaxe {}\"",
        "Alle Kontakte: {} \u00B1 {} Mio. km, nur Kontakt {} mit seinem eigenen Standardfehler, "
        "Sonnenparallaxe {}\"",
        "Alle Kontakte: kein Ergebnis",
        "Zeile {}: {}",
        "Ort",
        "Breite",
        "L\u00E4nge",
        "Kontakt",
        "Zeit",
        "ein Feld",
        "{} fehlt",
        "{} \"{}\" ist keine Zahl",
        "{} \"{}\" hat ein Vorzeichen und einen Buchstaben",
        "{} \"{}\" hat einen anderen Buchstaben als N oder S",
        "{} \"{}\" hat einen anderen Buchstaben als O oder W",
        "{} \"{}\" liegt jenseits von {} Grad",
        "{} \"{}\" ist nicht hh:mm:ss",
        "{} \"{}\" ist keine Uhrzeit",
        "{} \"{}\" ist nicht 1, 2, 3 oder 4",
        "{} \"{}\" hat kein schlie\u00DFendes Anf\u00FChrungszeichen",
        "{} \"{}\" hat Text nach dem schlie\u00DFenden Anf\u00FChrungszeichen",
        "keine Spalte \"{}\" in der Kopfzeile: die erste Zeile nennt die Spalten, etwa "
        "Ort;Breite;L\u00E4nge;Kontakt;Zeit",
        "die Spalten \"{}\" und \"{}\" bedeuten dasselbe",
        "die Eingabe ist leer: ihre erste Zeile nennt die Spalten, etwa "
        "Ort;Breite;L\u00E4nge;Kontakt;Zeit",
        "mehr als {} Messungen: diese Zeile und die folgenden werden nicht gelesen",
        "venus-au-class: die Eingabe ist l\u00E4nger als {} MiB; die Messungen einer Klasse "
        "brauchen wenige Kilobyte",
        "venus-au-class: unbekanntes Argument \"{}\" (venus-au-class --help nennt die Optionen)",
        "Aufruf: venus-au-class [--json] < messungen.csv\n"
        "\n"
        "Gleicht die Messungen einer Klasse vom Venustransit des 8. Juni 2004 aus, alle\n"
        "Messungen eines Kontakts zugleich, nach der Methode der kleinsten Quadrate: die\n"
        "Astronomische Einheit, wie sicher sie ist, und die Sonnenparallaxe.\n"
        "\n"
        "Standardeingabe: CSV oder Text mit Tabulatoren, wie eine Tabellenkalkulation ihn\n"
        "speichert; die erste Zeile nennt die Spalten Ort (kann fehlen), Breite, L\u00E4nge,\n"
        "Kontakt und Zeit, in beliebiger Reihenfolge, deutsch oder englisch (place,\n"
        "latitude, longitude, contact, time). Breite und L\u00E4nge in Grad, Nord und Ost\n"
        "positiv, oder mit Buchstaben (51,47 N, 7,0 O oder E, 9,14 W); der Kontakt 1,\n"
        "2, 3 oder 4; die Zeit hh:mm:ss UT.\n"
        "\n"
        "Standardausgabe: eine Tabelle der Messungen, eine Zeile je Kontakt und eine f\u00FCr\n"
        "alle Kontakte. Eine Messung, die mehr als 60 s und mehr als das Vierfache des\n"
        "RMS der \u00FCbrigen von deren Geraden abliegt, wird nicht verwendet, die\n"
        "schlimmste zuerst; mindestens drei bleiben. Unlesbare Zeilen meldet die\n"
        "Standardfehlerausgabe.\n"
        "\n"
        "  --json     dasselbe als JSON, f\u00FCr andere Programme\n"
        "  --help     dieser Text\n"
        "  --version  die Version\n"
        "\n"
        "Exit-Status: 0; 2, wenn eine Zeile unlesbar war; 1, wenn Lesen oder Schreiben\n"
        "scheiterte. Deutsch, wenn LC_ALL, LC_MESSAGES oder LANG (die erste gesetzte)\n"
        "mit \"de\" beginnt.",
        "venus-au-class {}",
    },
};

// Neither index is checked, so `id` must not be Count. The values of Language are the row numbers,
// English 0 and German 1. The view is of a string literal and stays valid as long as the program
// runs.
inline constexpr std::string_view ClassTextOf(Language language, ClassText id) {
  return ClassTexts[static_cast<int>(language)][static_cast<int>(id)];
}

// `form` with each "{}" replaced by the next of `parts`, in order; a "{}" left over stays.
//   Fill("line {}: {}", {"7", "time is missing"}) == "line 7: time is missing"
std::string Fill(std::string_view form, std::initializer_list<std::string_view> parts);

// A text left out of a language would be an empty one: refused here, when it is compiled.
static_assert(texts_check::NoneEmpty(ClassTexts), "a text of venus-au-class is missing");
