// ShortestText against Python's repr, which gives the shortest digits that read back by another
// method (David Gay's); its digits are laid out here by hand in the plain or the exponent form.
#include "shortest_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A failing row prints `why`, since the test name alone doesn't tell which of its rows failed.
struct Case {
  // Given in hexadecimal where the exact bits matter: such a literal with at most 53 significant
  // bits is the double itself, with no decimal rounding by the compiler in between.
  double value;
  const char* text;
  const char* why;
};

// The search tries 17 digits, then halves. For 0.1 it goes on to 8, 4, 2 and 1, all of which read
// back; for 0.1 + 0.2 the counts 8, 12, 14, 15 and 16 all fail, which leaves 17. The two powers of
// two need the farther neighbour, because doubles lie half as far apart below a power of two as
// above it.
TEST(ShortestText, WritesTheFewestDigitsThatReadBack) {
  const Case cases[] = {
      {0.1, "0.1", "0.1000000000000000055...: one digit reads back"},
      {0.1 + 0.2, "0.30000000000000004", "17 digits, the next double above 0.3"},
      {1.0 / 3, "0.3333333333333333", "16 digits"},
      {0x1.0000000000001p+0, "1.0000000000000002", "17 digits: the next double above 1"},
      {0x1.fffffffffffffp-1, "0.9999999999999999", "the one below 1"},
      {149597870.7, "149597870.7", "the true distance in km"},
      {433.6864196110956, "433.6864196110956", "a timing's offset"},
      {-1.5, "-1.5", "negative"},
      {0x1.0000000000001p+50, "1125899906842624.2", "2^50 + 0.25: a tie of .2 and .3, to even"},
      {0x1.0000000000003p+50, "1125899906842624.8", "2^50 + 0.75: a tie of .7 and .8, to even"},
      {0x1p89, "6.189700196426902e+26", "2^89: ...901 is nearer, but reads as 2^89 - 2^36"},
      {0x1p-1017, "7.120236347223045e-307",
       "2^-1017: ...044 is nearer, but reads as 2^-1017 - 2^-1070"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row.
  for (const Case& row : cases) EXPECT_EQ(ShortestText(row.value), row.text) << row.why;
}

// The lengths compared leave out the sign. For -2.5e-5 the digits are 25 and the point is -4:
// plain takes 2 + 4 + 2 = 8 characters, the exponent form 2 + 1 + 2 + 2 = 7, so the latter wins.
TEST(ShortestText, TakesTheShorterFormThePlainOneOnATie) {
  const Case cases[] = {
      {0.0, "0", "zero"},
      {-0.0, "-0", "negative zero keeps its sign"},
      {1.0, "1", "a whole number has no point"},
      {20445.0, "20445", "a time of day in seconds"},
      {10000.0, "10000", "as long as 1e+04"},
      {1e5, "1e+05", "shorter than 100000"},
      {123456.0, "123456", "shorter than 1.23456e+05"},
      {100.0, "100", "zeros to the units"},
      {12.5, "12.5", "the point among the digits"},
      {0.001, "0.001", "as long as 1e-03"},
      {0.0012, "0.0012", "shorter than 1.2e-03"},
      {1e-4, "1e-04", "shorter than 0.0001; two digits of the exponent at least"},
      {-2.5e-5, "-2.5e-05", "negative, with an exponent"},
      {1e-7, "1e-07", "a power of ten below 1"},
      {1e15, "1e+15", "a power of ten above"},
      {1e16, "1e+16", "2^53 and more: a power of ten"},
      {1e22, "1e+22", "the largest power of ten that is a double"},
      {1e23, "1e+23", "99999999999999991611392 exactly"},
      {1e100, "1e+100", "three digits of the exponent"},
      {1e-100, "1e-100", "and below 1"},
  };
  // Comparing text rather than numbers is what tells "-0" from "0", as the two zeros are equal as
  // doubles.
  for (const Case& row : cases) EXPECT_EQ(ShortestText(row.value), row.text) << row.why;
}

// Whole numbers written out with every digit: their own, where from 2^53 on the shortest digits
// and zeros would be another whole number.
TEST(ShortestText, WritesAWholeNumberWithItsOwnDigits) {
  const Case cases[] = {
      {0x1.fffffffffffffp+52, "9007199254740991", "2^53 - 1, each whole number a double"},
      {0x1p53, "9007199254740992", "2^53"},
      {0x1.b69b4ba630f35p+56, "123456789012345680", "shortest 1.2345678901234568e+17"},
      {0x1p64, "18446744073709551616", "shortest 1.8446744073709552e+19"},
      {1e21, "1e+21", "shorter than its 22 digits"},
  };
  for (const Case& row : cases) EXPECT_EQ(ShortestText(row.value), row.text) << row.why;
}

// Twice the smallest double is 9.88...e-324, so its one digit 9 is rounded up and carries to
// 1e-323. Three times it is 14.8...e-324 and needs two digits: 1e-323 reads back as twice the
// smallest, 2e-323 as four times.
TEST(ShortestText, ReachesTheEndsOfTheDoubles) {
  const Case cases[] = {
      {0x1.fffffffffffffp+1023, "1.7976931348623157e+308", "the largest double"},
      {-0x1.fffffffffffffp+1023, "-1.7976931348623157e+308", "and the most negative"},
      {0x1p-1022, "2.2250738585072014e-308", "the smallest normal double"},
      {0x1.fffffffffffffp-1022, "4.4501477170144023e-308", "767 exact digits"},
      {0x0.fffffffffffffp-1022, "2.225073858507201e-308", "the largest subnormal"},
      {0x0.05c0ab9347ed7p-1022, "5e-310", "a subnormal of one digit"},
      {0x0.0000000000003p-1022, "1.5e-323", "three times the smallest"},
      {0x0.0000000000002p-1022, "1e-323", "twice the smallest"},
      {0x0.0000000000001p-1022, "5e-324", "the smallest: 4.94...e-324"},
      {-0x0.0000000000001p-1022, "-5e-324", "and negative"},
  };
  for (const Case& row : cases) EXPECT_EQ(ShortestText(row.value), row.text) << row.why;
}

}  // namespace
