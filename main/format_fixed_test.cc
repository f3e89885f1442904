// FormatFixed against its golden table, which format_fixed_golden.py works with Python's decimal
// on the exact binary values: ties and their neighbours, carries, zeros, the forms' edges, the
// result block's fields, the hand-worked examples, infinities and NaNs. ExactDigits against
// Python's decimal as well.
#include "format_fixed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "format_fixed_golden_row.h"

namespace {

TEST(FormatFixed, MatchesTheGoldenTable) {
  std::ifstream table(VENUS_AU_GOLDEN);
  ASSERT_TRUE(table) << "cannot read " << VENUS_AU_GOLDEN;
  std::string line;
  int number = 0, rows = 0;
  while (std::getline(table, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    GoldenRow row;
    if (!ReadGoldenRow(line, row)) {
      ADD_FAILURE() << "line " << number << " is malformed: " << line;
      continue;
    }
    ++rows;
    EXPECT_EQ(FormatFixed(row.value, row.width, row.decimals), row.text)
        << "line " << number << ": " << line;
    // In a field: the same text where it fits, and the field untouched where it does not.
    std::string field(row.width > 0 ? static_cast<std::size_t>(row.width) : 0, '#');
    if (FormatFixedInField(row.value, row.width, row.decimals, field.data())) {
      EXPECT_EQ(field, row.text) << "in a field, line " << number << ": " << line;
    } else {
      EXPECT_EQ(field, std::string(field.size(), '#')) << "line " << number << ": " << line;
    }
  }
  EXPECT_GT(rows, 0) << VENUS_AU_GOLDEN << " holds no rows";
}

// The result block's figures take the field; what does not fit it, or needs the exact way, not.
// A field of any width is filled, blanks first, wider ones than the 39 bytes laid out at once too.
TEST(FormatFixedInField, FillsTheFieldOfAnOrdinaryFigure) {
  const struct {
    double value;
    int width, decimals;
    const char* figure;  // the text without the blanks before it; nullptr: not in a field
    const char* why;
  } rows[] = {
      {142.3667, 6, 1, "142.4", "the built-in example's distance"},
      {9.22031, 7, 3, "9.220", "and its parallax"},
      {149.25, 6, 1, "149.3", "a tie goes up"},
      {-0.01, 6, 1, "-0.0", "the sign of a negative value rounding to zero"},
      {-3.445, 7, 3, "-3.445", "negative"},
      {9999.94, 6, 1, "9999.9", "exactly as wide as the field"},
      {9999.96, 6, 1, nullptr, "wider after the carry: 10000.0"},
      {12345678.9, 6, 1, nullptr, "wider than the field"},
      {1.5e40, 6, 1, nullptr, "scientific"},
      {1e-30, 7, 3, nullptr, "too small for the fast way"},
      {142.3667, 39, 1, "142.4", "the widest field laid out at once"},
      {142.3667, 40, 1, "142.4", "a field wider than that"},
      {-3.445, 100, 3, "-3.445", "a field far wider"},
      {-1234567890123.25, 45, 3, "-1234567890123.250", "a long figure in a wide field"},
      {1.5e40, 50, 1, nullptr, "scientific, however wide the field"},
  };
  for (const auto& row : rows) {
    std::string field(static_cast<std::size_t>(row.width), '#');
    const bool filled = FormatFixedInField(row.value, row.width, row.decimals, field.data());
    EXPECT_EQ(filled, row.figure != nullptr) << row.why;
    if (filled) {
      const std::string expected =
          std::string(field.size() - std::string(row.figure).size(), ' ') + row.figure;
      EXPECT_EQ(field, expected) << row.why;
      EXPECT_EQ(FormatFixed(row.value, row.width, row.decimals), expected) << row.why;
    } else {
      EXPECT_EQ(field, std::string(field.size(), '#')) << row.why;
    }
  }
}

// ExactDigits, against Python's decimal.Decimal of each double.
TEST(ExactDigits, WritesEveryDigitOfTheBinaryValue) {
  const struct {
    double value;
    std::string digits;
    int point;
    const char* why;
  } cases[] = {
      {0.0, "", 1, "none for 0"},
      {149.25, "14925", 3, "exact in binary"},
      {100.0, "1", 3, "trailing zeros left out"},
      {0.5, "5", 0, "2^52 * 5^53 ends in 52 zeros"},
      {0.1, "1000000000000000055511151231257827021181583404541015625", 0, "0.1"},
      {0.001, "1000000000000000020816681711721685132943093776702880859375", -2, "below 0.1"},
      {0x1p64, "18446744073709551616", 20, "2^64"},
  };
  for (const auto& row : cases) {
    char digits[MostExactDigits];
    int point = 1;
    const std::size_t count = ExactDigits(row.value, digits, point);
    EXPECT_EQ(std::string(digits, count), row.digits) << row.why;
    if (count > 0) {
      EXPECT_EQ(point, row.point) << row.why;
    }
  }
  // The longest and the smallest, by their lengths, ends and points.
  const struct {
    double value;
    std::size_t count;
    std::string first, last;
    int point;
  } long_cases[] = {
      {0x1.fffffffffffffp-1022, 767, "44501477170144022721", "80281734466552734375", -307},
      {0x0.0000000000001p-1022, 751, "49406564584124654417", "19718265533447265625", -323},
      {0x1.fffffffffffffp+1023, 309, "17976931348623157081", "50404026184124858368", 309},
  };
  for (const auto& row : long_cases) {
    char digits[MostExactDigits];
    int point = 0;
    const std::size_t count = ExactDigits(row.value, digits, point);
    ASSERT_EQ(count, row.count) << row.value;
    EXPECT_EQ(std::string(digits, 20), row.first) << row.value;
    EXPECT_EQ(std::string(digits + count - 20, 20), row.last) << row.value;
    EXPECT_EQ(point, row.point) << row.value;
  }
}

}  // namespace
