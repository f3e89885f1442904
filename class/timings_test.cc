// Tests of reading a class's timings: the header, the lines, and what cannot be read.
#include "timings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ClassFields::Fault;
using ClassTimings::ClassInput;
using ClassTimings::Column;
using ClassTimings::ReadTimings;

TEST(ReadTimings, ReadsTheColumnsInAnyOrderAndEitherLanguage) {
  const struct {
    std::string input;
    const char* why;
  } rows[] = {
      {"place,latitude,longitude,contact,time\nParis,48.86,2.35,1,05:20:36\n", "English"},
      {"Zeit;Kontakt;Ort;Breite;L\xC3\xA4nge\r\n05:20:36;1;Paris;48,86 N;2,35 O\r\n", "German"},
      {"TIME\tContact\tnote\tPLACE\tLatitude\tLongitude\n05:20:36\t1\tclear\tParis\t48.86\t2.35",
       "any case, tabs, a column passed over"},
      {"ort;breite;LAENGE;kontakt;zeit\nParis;48,86;2,35;1;05:20:36", "Laenge for Länge"},
      {"Ort;Breite;L\xC4nge;Kontakt;Zeit\r\nParis;48,86;2,35;1;05:20:36", "Windows-1252 Länge"},
      {"\n  \nplace , latitude,longitude,contact,time\n\nParis,48.86,2.35,1,05:20:36\n,,,,\n",
       "blank lines before the header and after it, blanks around names"},
  };
  for (const auto& row : rows) {
    const ClassInput read = ReadTimings(row.input);
    EXPECT_TRUE(read.unreadable.empty()) << row.why;
    ASSERT_EQ(read.timings.size(), 1u) << row.why;
    const ClassTimings::Timing& paris = read.timings[0];
    EXPECT_EQ(paris.place, "Paris") << row.why;
    EXPECT_EQ(paris.latitude, 48.86) << row.why;
    EXPECT_EQ(paris.longitude, 2.35) << row.why;
    EXPECT_EQ(paris.contact, 1) << row.why;
    EXPECT_EQ(paris.time, 19236) << row.why;
    EXPECT_EQ(paris.time_text, "05:20:36") << row.why;
  }
}

TEST(ReadTimings, NeedsNoPlace) {
  const ClassInput read = ReadTimings("latitude,longitude,contact,time\n1,2,3,04:05:06\n");
  ASSERT_EQ(read.timings.size(), 1u);
  EXPECT_EQ(read.timings[0].place, "");
  EXPECT_EQ(read.timings[0].line, 2u);
}

struct Named {
  std::size_t line;
  Column column;
  Fault fault;
  std::string text;
};

void VerifyUnreadable(const ClassInput& read, const std::vector<Named>& expected, const char* why) {
  ASSERT_EQ(read.unreadable.size(), expected.size()) << why;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(read.unreadable[i].line, expected[i].line) << why << ", " << i;
    EXPECT_EQ(read.unreadable[i].column, expected[i].column) << why << ", " << i;
    EXPECT_EQ(read.unreadable[i].fault, expected[i].fault) << why << ", " << i;
    EXPECT_EQ(read.unreadable[i].text, expected[i].text) << why << ", " << i;
  }
}

TEST(ReadTimings, NamesEachFieldThatCannotBeReadAndReadsTheRest) {
  const ClassInput read = ReadTimings(
      "place,latitude,longitude,contact,time\n"
      "A,95,2.35,1,05:20:36\n"           // line 2
      "B,48.86,2.35,1,05:20:36\n"        // line 3, read
      "C,48.86 E,7.0 N,5,5:19\n"         // line 4: four faults
      "D,48.86,2.35\n"                   // line 5: two fields missing
      "\"E,48.86,2.35,1,05:20:36\n"      // line 6: unclosed: the rest is unknown
      "F,\"48.86\" N,2.35,1,05:20:36\n"  // line 7
      "G,-1 S,2.35,1,24:00:00\n");       // line 8
  ASSERT_EQ(read.timings.size(), 1u);
  EXPECT_EQ(read.timings[0].place, "B");
  VerifyUnreadable(read,
                   {{2, Column::Latitude, Fault::BeyondRange, "95"},
                    {4, Column::Latitude, Fault::WrongLetter, "48.86 E"},
                    {4, Column::Longitude, Fault::WrongLetter, "7.0 N"},
                    {4, Column::Contact, Fault::NotAContact, "5"},
                    {4, Column::Time, Fault::NotHhMmSs, "5:19"},
                    {5, Column::Contact, Fault::Missing, ""},
                    {5, Column::Time, Fault::Missing, ""},
                    {6, Column::Place, Fault::UnclosedQuote, "\"E,48.86,2.35,1,05:20:36"},
                    {7, Column::Latitude, Fault::TextAfterQuote, "\"48.86\" N"},
                    {8, Column::Latitude, Fault::SignAndLetter, "-1 S"},
                    {8, Column::Time, Fault::NoTimeOfDay, "24:00:00"}},
                   "faults");
}

TEST(ReadTimings, NamesAnUnclosedQuoteInAColumnPassedOverOnlyWhenItHidesOne) {
  const ClassInput read = ReadTimings(
      "note,latitude,longitude,contact,time,remark\n"
      "\"cloudy,1,2,3,04:05:06,\n"       // line 2: the quote hides every column of the fit
      "clear,1,2,3,04:05:06,\"late\n");  // line 3: it hides nothing the fit needs
  ASSERT_EQ(read.timings.size(), 1u);
  EXPECT_EQ(read.timings[0].line, 3u);
  VerifyUnreadable(read, {{2, Column::None, Fault::UnclosedQuote, "\"cloudy,1,2,3,04:05:06,"}},
                   "the unclosed note");
}

TEST(ReadTimings, RefusesAHeaderWithoutTheColumnsOfTheFit) {
  VerifyUnreadable(ReadTimings(""), {{0, Column::None, Fault::EmptyInput, ""}}, "empty");
  VerifyUnreadable(ReadTimings("\r\n \r\n"), {{0, Column::None, Fault::EmptyInput, ""}},
                   "blank lines alone");
  VerifyUnreadable(ReadTimings("place,latitude,longitude,contact\nA,1,2,3\n"),
                   {{1, Column::Time, Fault::NoColumn, ""}}, "no time");
  VerifyUnreadable(ReadTimings("Paris,48.86,2.35,1,05:20:36\n"),
                   {{1, Column::Latitude, Fault::NoColumn, ""},
                    {1, Column::Longitude, Fault::NoColumn, ""},
                    {1, Column::Contact, Fault::NoColumn, ""},
                    {1, Column::Time, Fault::NoColumn, ""}},
                   "no header at all");
  const ClassInput twice = ReadTimings("\ntime,latitude,longitude,contact,Zeit\n1,2,3,4,5\n");
  VerifyUnreadable(twice, {{2, Column::Time, Fault::TwoColumns, "Zeit"}}, "two times");
  EXPECT_EQ(twice.unreadable[0].other, "time");
  EXPECT_TRUE(twice.timings.empty()) << "nothing is read after a header that is unreadable";
}

TEST(ReadTimings, ReadsTheHeaderAloneAsNoTiming) {
  const ClassInput read = ReadTimings("place,latitude,longitude,contact,time\r\n");
  EXPECT_TRUE(read.timings.empty());
  EXPECT_TRUE(read.unreadable.empty());
}

TEST(ReadTimings, StopsBeyondTheMostTimings) {
  std::string input = "latitude,longitude,contact,time\n";
  for (std::size_t i = 0; i <= ClassTimings::MostTimings + 1; ++i) input += "1,2,3,04:05:06\n";
  const ClassInput read = ReadTimings(input);
  EXPECT_EQ(read.timings.size(), ClassTimings::MostTimings);
  VerifyUnreadable(read, {{ClassTimings::MostTimings + 2, Column::None, Fault::TooManyTimings, ""}},
                   "one report, then nothing");
}

}  // namespace
