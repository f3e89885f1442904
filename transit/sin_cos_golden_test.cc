// Trig::SinCosOf against the golden table that sin_cos_golden.py works with mpmath.
#include "sin_cos_golden.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(SinCosOf, MatchesTheGoldenTable) {
  std::ifstream table(VENUS_AU_SIN_COS_GOLDEN);
  ASSERT_TRUE(table) << "cannot read " << VENUS_AU_SIN_COS_GOLDEN;
  std::string line;
  long arguments = 0;
  int differing = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string complaint = Trig::Golden::CheckRow(line, arguments);
    if (!complaint.empty() && ++differing <= 20) ADD_FAILURE() << complaint;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(arguments, 0) << VENUS_AU_SIN_COS_GOLDEN << " holds no rows";
  std::printf("%ld arguments, %d rows differing\n", arguments, differing);
}

}  // namespace
