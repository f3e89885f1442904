// Tests of the field readers: every accepted form and every fault, as rows.
#include "fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ClassFields::Fault;

// One row of the tests of both angle readers.
struct AngleRow {
  std::string text;
  Fault fault;
  // Compared only where `fault` is None; the 0 in the refused rows is a filler.
  double degrees;  // when read
  const char* why;
};

// Takes the reader as a function pointer, so latitudes and longitudes share one check. The text is
// shown in quotes on failure, which makes blanks at its ends visible.
void Verify(Fault (*read)(std::string_view, double&), const AngleRow& row) {
  // No angle within the limits can be -999, so finding it again after a fault proves that the
  // reader left its output alone, as fields.h promises.
  double degrees = -999;
  EXPECT_EQ(read(row.text, degrees), row.fault) << row.why << ": \"" << row.text << "\"";
  // Exact equality, with no tolerance: the text must be read as the very double that the compiler
  // makes of the same digits. Applying the sign of a letter does not round, so "26.18S" must give
  // exactly -26.18.
  EXPECT_EQ(degrees, row.fault == Fault::None ? row.degrees : -999)
      << row.why << ": \"" << row.text << "\"";
}

// The rows go through ReadAngle's steps: sign, comma, blanks, letter at either end, degree sign,
// limits, and then each fault a latitude can give. The literal for degrees and minutes is split
// because "\xB028" would be read as a single hex escape. "1e400" shows that a number too large for
// a double is refused as NotANumber, before the range is looked at.
TEST(ReadLatitude, TakesSignsOrLettersPointsOrCommas) {
  const AngleRow rows[] = {
      {"51.47", Fault::None, 51.47, "north positive"},
      {"-26.18", Fault::None, -26.18, "south negative"},
      {"+26.18", Fault::None, 26.18, "a plus sign"},
      {"51,47", Fault::None, 51.47, "a decimal comma"},
      {"  51.47\t", Fault::None, 51.47, "blanks and tabs around it"},
      {"51.47 N", Fault::None, 51.47, "a letter after a blank"},
      {"26.18S", Fault::None, -26.18, "a letter straight after"},
      {"26.18 s", Fault::None, -26.18, "a small letter"},
      {"S 26.18", Fault::None, -26.18, "a letter before"},
      {"51.47\xC2\xB0", Fault::None, 51.47, "a degree sign"},
      {"51.47\xC2\xB0 N", Fault::None, 51.47, "a degree sign and a letter"},
      {"90", Fault::None, 90, "the pole"},
      {"-90", Fault::None, -90, "the other pole"},
      {"90 S", Fault::None, -90, "the pole by letter"},
      {"1.5e1", Fault::None, 15, "an exponent, as a spreadsheet may write"},
      {"0", Fault::None, 0, "the equator"},
      {"", Fault::Missing, 0, "empty"},
      {"   ", Fault::Missing, 0, "blanks only"},
      {"N", Fault::NotANumber, 0, "a letter alone"},
      {".", Fault::NotANumber, 0, "no digit"},
      {"-", Fault::NotANumber, 0, "a sign alone"},
      {"5l.47", Fault::NotANumber, 0, "a letter l for a 1"},
      {"51 28", Fault::NotANumber, 0, "degrees and minutes"},
      {"51\xC2\xB0"
       "28'",
       Fault::NotANumber, 0, "degrees and minutes with their signs"},
      {"51.47 NN", Fault::NotANumber, 0, "two letters"},
      {"N 51.47 N", Fault::NotANumber, 0, "a letter at both ends"},
      {"1,5.3", Fault::NotANumber, 0, "two decimal points"},
      {"-26.18 S", Fault::SignAndLetter, 0, "a sign and a letter: which is meant?"},
      {"+51.47 N", Fault::SignAndLetter, 0, "even when they agree"},
      {"51.47 E", Fault::WrongLetter, 0, "east is no hemisphere of latitude"},
      {"W 51.47", Fault::WrongLetter, 0, "nor is west"},
      {"95", Fault::BeyondRange, 0, "beyond the pole"},
      {"-90.01", Fault::BeyondRange, 0, "just beyond the other"},
      {"95 N", Fault::BeyondRange, 0, "beyond, by letter"},
      {"1e400", Fault::NotANumber, 0, "beyond a double"},
  };
  // These rows go through ReadLatitude, so E and W are wrong letters here though the next test
  // accepts them.
  for (const AngleRow& row : rows) Verify(ClassFields::ReadLatitude, row);
}

// Only what differs from latitude needs rows here, since both readers run the same code: the
// letters E, O and W, and the limit of 180. Both 180 and -180 are accepted, each keeping its sign,
// though they are the same meridian. "190 W" has a proper letter and fails by its size alone.
TEST(ReadLongitude, TakesEastPositiveAndTheGermanO) {
  const AngleRow rows[] = {
      {"7.0", Fault::None, 7, "east positive"},
      {"-9.14", Fault::None, -9.14, "west negative"},
      {"7,0 E", Fault::None, 7, "east by letter"},
      {"7.0 O", Fault::None, 7, "east by the German letter, Ost"},
      {"7.0 o", Fault::None, 7, "small"},
      {"9.14 W", Fault::None, -9.14, "west by letter"},
      {"W9.14", Fault::None, -9.14, "west before"},
      {"180", Fault::None, 180, "the date line"},
      {"-180", Fault::None, -180, "from the other side"},
      {"7.0 N", Fault::WrongLetter, 0, "north is no side of a longitude"},
      {"-9.14 W", Fault::SignAndLetter, 0, "a sign and a letter"},
      {"180.01", Fault::BeyondRange, 0, "beyond the date line"},
      {"190 W", Fault::BeyondRange, 0, "beyond, by letter"},
      {"", Fault::Missing, 0, "empty"},
  };
  for (const AngleRow& row : rows) Verify(ClassFields::ReadLongitude, row);
}

// The numbers just outside the range, 0 and 5, stand beside the accepted ends 1 and 4. "3.0" is
// refused though its value is whole, because the text must be an integer.
TEST(ReadContact, TakesOneToFour) {
  const struct {
    std::string text;
    Fault fault;
    int contact;
    const char* why;
  } rows[] = {
      {"1", Fault::None, 1, "the first"},
      {"4", Fault::None, 4, "the last"},
      {" 3 ", Fault::None, 3, "blanks around it"},
      {"+2", Fault::None, 2, "a sign"},
      {"", Fault::Missing, 0, "empty"},
      {"0", Fault::NotAContact, 0, "no contact 0"},
      {"5", Fault::NotAContact, 0, "no contact 5"},
      {"-1", Fault::NotAContact, 0, "negative"},
      {"3rd", Fault::NotAContact, 0, "an ordinal"},
      {"3.0", Fault::NotAContact, 0, "a real number"},
      {"III", Fault::NotAContact, 0, "a Roman numeral"},
  };
  for (const auto& row : rows) {
    // 0 is no contact, so the refused rows, which expect 0, also check that a fault writes
    // nothing.
    int contact = 0;
    EXPECT_EQ(ClassFields::ReadContact(row.text, contact), row.fault) << row.why;
    EXPECT_EQ(contact, row.contact) << row.why;
  }
}

// The expected seconds count from midnight: 05:19:51 is 5 * 3600 + 19 * 60 + 51 = 19191. The
// NotHhMmSs rows break the form, the NoTimeOfDay rows keep it and break a limit, each by the
// smallest step: hour 24, minute 60, second 60. The last row has 59 before its point and is
// refused all the same, since its decimals round to 60 as a double.
TEST(ReadTime, TakesHhMmSsOfTheDay) {
  const struct {
    std::string text;
    Fault fault;
    double seconds;
    const char* why;
  } rows[] = {
      {"05:19:51", Fault::None, 19191, "the usual form"},
      {"5:19:51", Fault::None, 19191, "one digit of hours"},
      {"05:19:5", Fault::None, 19145, "one digit of seconds"},
      {"05:19:51.5", Fault::None, 19191.5, "decimals after a point"},
      {"05:19:51,25", Fault::None, 19191.25, "decimals after a comma"},
      {" 05:19:51 ", Fault::None, 19191, "blanks around it"},
      {"00:00:00", Fault::None, 0, "midnight"},
      {"23:59:59.5", Fault::None, 86399.5, "the last half second"},
      {"", Fault::Missing, 0, "empty"},
      {"05:19", Fault::NotHhMmSs, 0, "no seconds"},
      {"0519", Fault::NotHhMmSs, 0, "no colons"},
      {"05:19:51:00", Fault::NotHhMmSs, 0, "a fourth field"},
      {"05:19:51.", Fault::NotHhMmSs, 0, "a point without decimals"},
      {"05:19:51.5.2", Fault::NotHhMmSs, 0, "two points"},
      {"05:19:5x", Fault::NotHhMmSs, 0, "a letter"},
      {"+5:19:51", Fault::NotHhMmSs, 0, "a sign"},
      {"05 :19:51", Fault::NotHhMmSs, 0, "a blank inside"},
      {"005:19:51", Fault::NotHhMmSs, 0, "three digits of hours"},
      {"05:19:51 PM", Fault::NotHhMmSs, 0, "a twelve-hour clock"},
      {"05-19-51", Fault::NotHhMmSs, 0, "other separators"},
      {"24:00:00", Fault::NoTimeOfDay, 0, "hour 24"},
      {"05:60:00", Fault::NoTimeOfDay, 0, "minute 60"},
      {"05:19:60", Fault::NoTimeOfDay, 0, "second 60"},
      {"05:19:59.9999999999999999", Fault::NoTimeOfDay, 0, "60 s as a double"},
  };
  for (const auto& row : rows) {
    // Refused rows expect this 0 back, so a reader that wrote its output before finding the fault
    // in "05:60:00" would fail here.
    double seconds = 0;
    EXPECT_EQ(ClassFields::ReadTime(row.text, seconds), row.fault) << row.why;
    // Compared exactly, which is why the decimals chosen are .5 and .25: a double holds both
    // without rounding.
    EXPECT_EQ(seconds, row.seconds) << row.why;
  }
}

}  // namespace
