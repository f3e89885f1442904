// Tests of the contact-time reading: every answer has a value, the odd ones included.
#include "contact_time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ParseContactTime, ReadsHoursMinutesAndSeconds) {
  const struct {
    std::string text;
    double seconds;
    const char* why;
  } rows[] = {
      {"05:19:51", 19191, "the example"},
      {"23:59:59", 86399, "two digits in each field"},
      {"0x:19:51", 1191, "the hh:mm:ss shape with a letter: hours '0x' fail with 0"},
      {"05:1-:51", 18111, "the shape with a sign in the minutes, which fail with 1"},
      {"05:19:5.", 19145, "the shape with a point: the seconds are 5."},
      {"+5:19:51", 19191, "the shape with a sign in the hours"},
      {"5:19:51.5", 19191.5, "fractional seconds"},
      {"05:19", 18019, "no second colon: empty minutes, 19 seconds"},
      {"0519", 519, "no colon: all seconds"},
      {"05:19:51 ", 19191, "a failed seconds field still yields 51"},
      {"05:19:51.5 ", 19655, "a failed seconds field yields its digits run together, 515"},
      {"05:19:51,5", 19191, "no comma here"},
      {"24:00:00", 86400, "no day boundary"},
      {"-1:00:00", -3600, "no range"},
      {"", 0, "empty"},
      {"::", 0, "empty fields"},
      {":30:", 1800, "minutes only"},
      {"1:2:3:4", 3723, "the seconds field '3:4' fails with 3"},
      {"5h:19m:51s", 19191, "failed fields yield their digits"},
      {"99999999999:0:0", 0, "hours beyond 32 bits count 0"},
      {"$10:x1:1e1", 57670, "hexadecimal hours and minutes, an exponent"},
      {"0:0:1e-400", 0, "tiny seconds"},
      {"0:0:" + std::string(400, '9') + "x", 0, "seconds beyond a double count 0"},
      {"596523:14:07", 2147483647, "no integer overflow: the fields are doubles"},
      {"2147483647:2147483647:0", 7859790148020.0, "largest fields"},
  };
  for (const auto& row : rows) EXPECT_EQ(ParseContactTime(row.text), row.seconds) << row.why;
}

}  // namespace
