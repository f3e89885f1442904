// Tests of FormatFixed. The expected texts were worked with Python's decimal on the exact binary
// values: first the 18-digit form (17 decimals below 10), then half away from zero.
#include "format_fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Row {
  double value;
  int width, decimals;
  const char* text;
  const char* why;
};

TEST(FormatFixed, RoundsTheEighteenDigitFormHalfAwayFromZero) {
  const Row rows[] = {
      {142.3667202106541, 6, 1, " 142.4", "the built-in example's distance"},
      {9.220337625353869, 7, 3, "  9.220", "its parallax"},
      {-381.0406753258564, 6, 1, "-381.0", "negative, filling the field"},
      {-3.4449582733758266, 7, 3, " -3.445", "negative parallax"},
      {149.25, 6, 1, " 149.3", "an exact tie goes up"},
      {0.0625, 7, 3, "  0.063", "an exact tie below 1"},
      {0.05, 6, 1, "   0.1", "0.05 is a hair above the tie"},
      {-0.05, 6, 1, "  -0.1", "away from zero when negative"},
      {0.1235, 5, 3, "0.124", "binary value below the tie, 18-digit form on it"},
      {1.55, 6, 1, "   1.6", "18-digit form 1.55000000000000004"},
      {1.45, 6, 1, "   1.4", "18-digit form 1.44999999999999996"},
      {2.675, 7, 2, "   2.67", "18-digit form 2.67499999999999982"},
      {1.0005, 7, 3, "  1.000", "18-digit form 1.00049999999999994"},
      {0.04999999999999999, 6, 1, "   0.0", "just below the tie"},
      {9.96, 6, 1, "  10.0", "carry across a power of ten"},
      {99.95, 6, 1, " 100.0", "carry, 18 significant digits"},
      {999.95, 6, 1, "1000.0", "carry to a fourth integer digit"},
      {0.9995, 7, 3, "  1.000", "carry from the decimals into the units"},
      {2.5, 4, 0, "   3", "no decimals, no point"},
      {0.0, 6, 1, "   0.0", "zero"},
      {-0.0, 6, 1, "  -0.0", "negative zero keeps its sign"},
      {-0.01, 6, 1, "  -0.0", "negative, rounding to zero"},
      {1e-300, 7, 3, "  0.000", "tiny"},
      {-1e-300, 7, 3, " -0.000", "tiny and negative"},
      {std::numeric_limits<double>::denorm_min(), 6, 1, "   0.0", "smallest subnormal"},
      {12345678.9, 6, 1, "12345678.9", "wider than its field, never cut"},
      {123456789012345678901234567890.0, 6, 1, "123456789012345678000000000000.0",
       "beyond 18 digits, zeros"},
      {0x1p120 * (1 - 0x1p-53), 6, 1, "1329227995784915730000000000000000000.0",
       "the largest double below 2^120 is still fixed"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FormatFixed(row.value, row.width, row.decimals), row.text) << row.why;
  }
}

// Ties and near-ties at 1 and 3 decimals, where rounding straight from the binary value and
// rounding its 18-digit form part: within half an 18th digit of a tie the 18-digit form is the
// tie and goes up, a little farther the binary value's side decides.
TEST(FormatFixed, RoundsNearTiesByTheEighteenDigitForm) {
  const Row rows[] = {
      {0x1.2a8p+7, 6, 1, " 149.3", "149.25, an exact tie"},
      {0x1.1c7ffffffffffp+7, 6, 1, " 142.2", "one step below the tie 142.25: 142.249999999999972"},
      {0x1.1c80000000001p+7, 6, 1, " 142.3", "one step above the tie 142.25"},
      {0x1.999999999999ap-5, 6, 1, "   0.1", "0.05, a hair above the tie"},
      {0x1.9999999999999p-5, 6, 1, "   0.1", "a hair below 0.05, 18-digit form on the tie"},
      {0x1.22p+3, 7, 3, "  9.063", "9.0625, an exact tie"},
      {0x1.21fffffffffffp+3, 7, 3, "  9.062", "one step below 9.0625: 9.06249999999999822"},
      {0x1.0ef9db22d0e56p+0, 7, 3, "  1.059", "1.0585, below the tie, 18-digit form on it"},
      {0x1.4076c8b439581p+3, 7, 3, " 10.015", "10.0145, below the tie, 18-digit form on it"},
      {-0x1.4076c8b439581p+3, 7, 3, "-10.015", "the same, negative"},
      {0x1.4283126e978d5p+3, 7, 3, " 10.079", "10.0785, a hair above the tie"},
      {0x1.42f9db22d0e56p+2, 7, 3, "  5.046", "5.0465, 18-digit form 5.04649999999999999"},
      {0x1.4483126e978d5p+2, 7, 3, "  5.071", "5.0705, 18-digit form 5.07050000000000001"},
      {0x1.0000000000002p+50, 7, 0, "1125899906842625", "2^50 + 0.5, a tie in 17 digits"},
      {0x1.0000000000001p+50, 6, 1, "1125899906842624.3", "2^50 + 0.25, a tie in 18 digits"},
      {0x1.0000000000001p+51, 6, 1, "2251799813685248.5", "2^51 + 0.5, 17 digits"},
      {0x1.0000000000001p+51, 7, 2, "2251799813685248.50", "the 18 digits end at the last decimal"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FormatFixed(row.value, row.width, row.decimals), row.text) << row.why;
  }
}

TEST(FormatFixed, WritesHugeMagnitudesInScientificForm) {
  const Row rows[] = {
      {0x1p120, 6, 1, " 1.3E+0036", "2^120 itself"},
      {-0x1p120, 6, 1, "-1.3E+0036", "negative"},
      {1.5e40, 6, 1, " 1.5E+0040", "a blank for the sign"},
      {1.25e40, 6, 1, " 1.3E+0040", "a tie goes up"},
      {-9.96e40, 6, 1, "-1.0E+0041", "a carry moves into the exponent"},
      {1.7976931348623157e308, 6, 1, " 1.8E+0308", "the largest double"},
      {1e40, 12, 1, "   1.0E+0040", "right-aligned in a wide field"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FormatFixed(row.value, row.width, row.decimals), row.text) << row.why;
  }
}

TEST(FormatFixed, NamesWhatIsNotFinite) {
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 6, 1), "   inf");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 6, 1), "  -inf");
  EXPECT_EQ(FormatFixed(std::nan(""), 6, 1), "   nan");
}

}  // namespace
