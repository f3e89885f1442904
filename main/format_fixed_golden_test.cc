// FormatFixed against the golden table that format_fixed_golden.py works with Python's decimal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "format_fixed.h"

namespace {

// Each row: "<value as C99 hex float> <width> <decimals> |<expected text>| <kind>".
TEST(FormatFixed, MatchesTheGoldenTable) {
  std::ifstream table(VENUS_AU_GOLDEN);
  ASSERT_TRUE(table) << "cannot read " << VENUS_AU_GOLDEN;
  std::string line;
  int number = 0, rows = 0;
  while (std::getline(table, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string hex;
    int width = -1, decimals = -1;
    fields >> hex >> width >> decimals;
    const std::size_t open = line.find('|');
    const std::size_t close = open == std::string::npos ? open : line.find('|', open + 1);
    char* end = nullptr;
    const double value = std::strtod(hex.c_str(), &end);
    if (!fields || close == std::string::npos || hex.empty() || *end != '\0') {
      ADD_FAILURE() << "line " << number << " is malformed: " << line;
      continue;
    }
    ++rows;
    EXPECT_EQ(FormatFixed(value, width, decimals), line.substr(open + 1, close - open - 1))
        << "line " << number << ": " << line;
  }
  EXPECT_GT(rows, 0) << VENUS_AU_GOLDEN << " holds no rows";
}

}  // namespace
