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
