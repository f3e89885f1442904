// Tests of the report's parts: numbers, fault texts, result lines, the table and the JSON.
#include "report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ClassFields::Fault;
using ClassReport::FaultText;
using ClassTimings::Column;
using ClassTimings::Unreadable;

// Covers the two steps of Figure apart: rounding to the given decimals, then swapping the point
// for a comma in German. The same value is formatted in both languages, so a difference can only
// come from the separator.
TEST(Figure, RoundsAsTheDialogueAndWritesACommaInGerman) {
  EXPECT_EQ(ClassReport::Figure(150.9363, 1, Language::English), "150.9");
  EXPECT_EQ(ClassReport::Figure(150.9363, 1, Language::German), "150,9");
  // 149.25 has an exact binary form, so this is a true tie: rounding half to even would give
  // 149.2.
  EXPECT_EQ(ClassReport::Figure(149.25, 1, Language::English), "149.3") << "half away from 0";
  // The sign survives when the digits round to zero; code that compares or parses these texts must
  // expect "-0,0".
  EXPECT_EQ(ClassReport::Figure(-0.04, 1, Language::German), "-0,0");
  // Rounding has to happen in one step: the fourth decimal is 4, so the result is 8.697, whereas
  // going through 8.6975 would give 8.698.
  EXPECT_EQ(ClassReport::Figure(8.69745, 3, Language::English), "8.697");
}

TEST(FaultText, NamesTheLineTheFieldAndWhyInEitherLanguage) {
  const struct {
    // Filled in the order line, column, fault, text, other name; the last is empty except for
    // Fault::TwoColumns.
    Unreadable unreadable;
    const char* english;
    const char* german;
  } rows[] = {
      {{7, Column::Latitude, Fault::BeyondRange, "95", ""},
       "line 7: latitude \"95\" is beyond 90 degrees",
       "Zeile 7: Breite \"95\" liegt jenseits von 90 Grad"},
      {{8, Column::Longitude, Fault::BeyondRange, "190 W", ""},
       "line 8: longitude \"190 W\" is beyond 180 degrees",
       "Zeile 8: L\u00E4nge \"190 W\" liegt jenseits von 180 Grad"},
      {{3, Column::Time, Fault::Missing, "", ""}, "line 3: time is missing", "Zeile 3: Zeit fehlt"},
      {{4, Column::Latitude, Fault::NotANumber, "5l.47", ""},
       "line 4: latitude \"5l.47\" is not a number",
       "Zeile 4: Breite \"5l.47\" ist keine Zahl"},
      {{4, Column::Latitude, Fault::SignAndLetter, "-26.18 S", ""},
       "line 4: latitude \"-26.18 S\" has both a sign and a letter",
       "Zeile 4: Breite \"-26.18 S\" hat ein Vorzeichen und einen Buchstaben"},
      {{4, Column::Latitude, Fault::WrongLetter, "51.47 E", ""},
       "line 4: latitude \"51.47 E\" has a letter other than N or S",
       "Zeile 4: Breite \"51.47 E\" hat einen anderen Buchstaben als N oder S"},
      {{4, Column::Longitude, Fault::WrongLetter, "7 N", ""},
       "line 4: longitude \"7 N\" has a letter other than E or W",
       "Zeile 4: L\u00E4nge \"7 N\" hat einen anderen Buchstaben als O oder W"},
      {{5, Column::Time, Fault::NotHhMmSs, "5:19", ""},
       "line 5: time \"5:19\" is not hh:mm:ss",
       "Zeile 5: Zeit \"5:19\" ist nicht hh:mm:ss"},
      {{5, Column::Time, Fault::NoTimeOfDay, "24:00:00", ""},
       "line 5: time \"24:00:00\" is no time of day",
       "Zeile 5: Zeit \"24:00:00\" ist keine Uhrzeit"},
      {{6, Column::Contact, Fault::NotAContact, "5", ""},
       "line 6: contact \"5\" is not 1, 2, 3 or 4",
       "Zeile 6: Kontakt \"5\" ist nicht 1, 2, 3 oder 4"},
      {{9, Column::Place, Fault::UnclosedQuote, "\"Rio", ""},
       "line 9: place \"\"Rio\" has no closing quote",
       "Zeile 9: Ort \"\"Rio\" hat kein schlie\u00DFendes Anf\u00FChrungszeichen"},
      {{9, Column::Latitude, Fault::TextAfterQuote, "\"1\" N", ""},
       "line 9: latitude \"\"1\" N\" has text after its closing quote",
       "Zeile 9: Breite \"\"1\" N\" hat Text nach dem schlie\u00DFenden Anf\u00FChrungszeichen"},
      {{1, Column::Time, Fault::NoColumn, "", ""},
       "line 1: no column \"time\" in the header: the first line names the columns, such as "
       "place,latitude,longitude,contact,time",
       "Zeile 1: keine Spalte \"Zeit\" in der Kopfzeile: die erste Zeile nennt die Spalten, etwa "
       "Ort;Breite;L\u00E4nge;Kontakt;Zeit"},
      {{2, Column::Time, Fault::TwoColumns, "Zeit", "time"},
       "line 2: the columns \"time\" and \"Zeit\" name the same",
       "Zeile 2: die Spalten \"time\" und \"Zeit\" bedeuten dasselbe"},
      {{2, Column::None, Fault::UnclosedQuote, "\"cloudy,1", ""},
       "line 2: a field \"\"cloudy,1\" has no closing quote",
       "Zeile 2: ein Feld \"\"cloudy,1\" hat kein schlie\u00DFendes Anf\u00FChrungszeichen"},
      {{0, Column::None, Fault::EmptyInput, "", ""},
       "the input is empty: its first line names the columns, such as "
       "place,latitude,longitude,contact,time",
       "die Eingabe ist leer: ihre erste Zeile nennt die Spalten, etwa "
       "Ort;Breite;L\u00E4nge;Kontakt;Zeit"},
      {{20002, Column::None, Fault::TooManyTimings, "", ""},
       "line 20002: more than 20000 timings: this line and the rest are not read",
       "Zeile 20002: mehr als 20000 Messungen: diese Zeile und die folgenden werden nicht gelesen"},
      {{3, Column::Latitude, Fault::NotANumber, "\x1B[31mred\t\x7F\xC2\x9B", ""},
       "line 3: latitude \"?[31mred???\" is not a number",
       "Zeile 3: Breite \"?[31mred???\" ist keine Zahl"},
      {{3, Column::Place, Fault::UnclosedQuote, "\"" + std::string(50, 'a'), ""},
       "line 3: place \"\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u2026\" has no closing quote",
       "Zeile 3: Ort \"\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u2026\" hat kein "
       "schlie\u00DFendes "
       "Anf\u00FChrungszeichen"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FaultText(row.unreadable, Language::English), row.english);
    EXPECT_EQ(FaultText(row.unreadable, Language::German), row.german);
  }
}

// Builds a timing without going through ReadTimings, so nothing checks that the text and the
// seconds agree: the caller must convert by hand, as 11:06:01 to 11 × 3600 + 6 × 60 + 1 = 39961.
// Longitude is east positive here, the opposite of Transit::Site. The line number keeps its
// default.
ClassTimings::Timing At(std::string place, double north, double east, int contact, std::string time,
                        double seconds) {
  ClassTimings::Timing timing;
  timing.place = std::move(place);
  timing.latitude = north;
  timing.longitude = east;
  timing.contact = contact;
  timing.time_text = std::move(time);
  timing.time = seconds;
  return timing;
}

// Contact 3 at four of the sample's places, one of them twice with its hemisphere lost (as
// north): it lies some 250 s off the line.
ClassTimings::ClassInput FourPlaces() {
  ClassTimings::ClassInput input;
  // The order matters: the tests address entries by index, 3 being the misplaced Windhoek, 4
  // Bangkok and 5 the nameless place, while the report numbers them from 1. The last is the only
  // timing of contact 1, too few for a fit.
  input.timings = {At("Lisbon", 38.72, -9.14, 3, "11:06:01", 39961),
                   At("Z\u00FCrich", 47.37, 8.54, 3, "11:04:30", 39870),
                   At("Windhoek", -22.56, 17.08, 3, "11:10:40", 40240),
                   At("Windhoek", 22.56, 17.08, 3, "11:10:40", 40240),
                   At("Bangkok", 13.76, 100.50, 3, "11:01:31", 39691),
                   At("", 1.35, 103.82, 1, "05:12:41", 18761)};
  return input;
}

TEST(TextReport, AlignsTheTableByCharactersAndEndsLinesInCrLf) {
  const ClassTimings::ClassInput input = FourPlaces();
  const ClassReport::ClassResult result = ClassReport::FitClass(input.timings);
  // An assertion that ends the test, since the statuses and result lines checked below presuppose
  // a line fitted to contact 3.
  ASSERT_EQ(result.contacts[2].fit.outcome, Transit::FitOutcome::Fitted);
  EXPECT_EQ(result.timings[3].status, ClassReport::Status::LeftOut);
  EXPECT_EQ(result.timings[5].status, ClassReport::Status::NoResult);
  const std::string text = ClassReport::TextReport(input, result, Language::English);
  // Each row's status starts in the same column, counted in characters ("ü" is two bytes).
  std::size_t line_start = 0, column = std::string::npos;
  int rows = 0;
  // Seven rows are the heading and the six timings; the limit keeps the blank line and the result
  // lines, which have no status column, out of the comparison.
  for (std::size_t end; (end = text.find("\r\n", line_start)) != std::string::npos && rows < 7;
       line_start = end + 2, ++rows) {
    const std::string line = text.substr(line_start, end - line_start);
    // The status begins with "used", "left out" or "no result", so the first u, l or n marks it.
    // The search starts at byte 40 to get past the place names, which contain these letters too; a
    // change to the column widths must keep 40 between the names and the status.
    const std::size_t at = rows == 0 ? line.find("Fit") : line.find_first_of("uln", 40);
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each character counts
    // once, at its lead byte.
    for (std::size_t i = 0; i < at; ++i) characters += (line[i] & 0xC0) != 0x80;
    // The heading row sets the column that the other rows are held to.
    if (column == std::string::npos) column = characters;
    EXPECT_EQ(characters, column) << line;
  }
  // Windhoek, the widest place, has 8 characters and Zürich 6: two blanks of padding and two
  // between columns make four. Padding by bytes would leave only three.
  EXPECT_NE(text.find("  Z\u00FCrich    "), std::string::npos) << text;
  EXPECT_NE(text.find("  left out: "), std::string::npos) << text;
  EXPECT_NE(text.find("no result for contact 1"), std::string::npos) << text;
  // Contact 3 follows contact 1 directly, because a contact without timings gets no line.
  EXPECT_NE(text.find("\r\n\r\nContact 1: no result from 1 timing (fewer than 3)\r\n"
                      "Contact 3: "),
            std::string::npos)
      << text;
  // The timing left out still counts in the total, hence 4 of 5.
  EXPECT_NE(text.find(" million km from 4 of 5 timings, solar parallax "), std::string::npos);
  EXPECT_NE(text.find("\r\nAll contacts: "), std::string::npos);
  // With a single contact fitted there is no scatter between contacts to take an error from, so
  // the line says whose error it shows.
  EXPECT_NE(text.find("contact 3 alone with its own standard error"), std::string::npos);
  // The first LF must be the one in the first CR LF, so no bare LF comes before it.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// Fitting an empty list must work too: no contact has members, so the blank line is followed at
// once by the line of all contacts.
TEST(TextReport, SaysNoTimingsWithoutAny) {
  const ClassTimings::ClassInput input;
  const std::string text =
      ClassReport::TextReport(input, ClassReport::FitClass(input.timings), Language::German);
  EXPECT_EQ(text, "Keine Messungen.\r\n\r\nAlle Kontakte: kein Ergebnis\r\n");
}

TEST(JsonReport, EscapesTextsAndWritesNullWhereThereIsNoFigure) {
  ClassTimings::ClassInput input = FourPlaces();
  input.timings[4].place = "Bang\"kok\\\n";
  // Added by hand beside timings that are all readable: FitClass takes only the timings, so the
  // entry affects the report and not the fit.
  input.unreadable.push_back({9, Column::Time, Fault::Missing, "", ""});
  const ClassReport::ClassResult result = ClassReport::FitClass(input.timings);
  const std::string json = ClassReport::JsonReport(input, result, Language::English, 2);
  EXPECT_EQ(json.substr(0, 3), "{\r\n");
  EXPECT_NE(json.find("\"exit_status\": 2,\r\n"), std::string::npos);
  EXPECT_NE(json.find("\"place\": \"Bang\\\"kok\\\\\\u000a\""), std::string::npos) << json;
  EXPECT_NE(json.find("{\"line\": 9, \"field\": \"time\", \"fault\": \"missing\", \"text\": "
                      "\"line 9: time is missing\"}"),
            std::string::npos)
      << json;
  // Contact 1 has one timing, so its outcome is a code and its figures are null rather than 0.
  EXPECT_NE(json.find("\"outcome\": \"too-few\", \"au_km\": null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"status\": \"left-out\""), std::string::npos);
  // The Windhoek left out pairs with none; the other four make six pairs, and the two
  // Windhoeks, were both kept, would have no result (the same time).
  EXPECT_NE(json.find("\"pairs\": [[1, 2, "), std::string::npos) << json;
  // Pairs use the table's numbers, from 1: the misplaced Windhoek is 4, so the six pairs are 1-2,
  // 1-3, 1-5, 2-3, 2-5 and 3-5.
  EXPECT_EQ(json.find("[3, 4, "), std::string::npos) << json;
  EXPECT_NE(json.find(", [3, 5, "), std::string::npos) << json;
  // Pins the number format as well: plain decimal digits, with no exponent and no trailing digits.
  EXPECT_NE(json.find("\"true_au_km\": 149597870.7,"), std::string::npos);
  EXPECT_EQ(json.substr(json.size() - 3), "}\r\n");
}

}  // namespace
