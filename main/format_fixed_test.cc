// FormatFixed against its golden table, which format_fixed_golden.py works with Python's decimal
// on the exact binary values: ties and their neighbours, carries, zeros, the forms' edges, the
// result block's fields, the hand-worked examples, infinities and NaNs.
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
  }
  EXPECT_GT(rows, 0) << VENUS_AU_GOLDEN << " holds no rows";
}

}  // namespace
