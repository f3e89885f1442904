// Tests of ModulDos: number questions that refuse with BEL and ask again.
#include "modul_dos.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_streams.h"

namespace {

struct RealRun {
  bool more;
  std::string answer;
  double value;
  std::string out;
};

RealRun AskRealWith(const std::string& input, std::string answer) {
  MemoryStreams streams(input);
  Console console(streams);
  double value = -1;
  const bool more = ModulDos::AskReal(console, "R: ", answer, value);
  return {more, answer, value, streams.out};
}

TEST(AskReal, TakesACommaAsPointButShowsItAsTyped) {
  const RealRun run = AskRealWith("51,47\n", "1");
  EXPECT_TRUE(run.more);
  EXPECT_EQ(run.value, 51.47);
  EXPECT_EQ(run.answer, "51,47");
}

TEST(AskReal, RefusesWithBelAndTheRefusedTextAsDefault) {
  const RealRun run = AskRealWith("abc\n\n   \n7\n", "1");
  EXPECT_TRUE(run.more);
  EXPECT_EQ(run.value, 7);
  EXPECT_EQ(run.out, "R:  (1) \aR:  (abc) \aR:  (abc) \aR:  (   ) ");
}

TEST(AskReal, RefusesNumbersBeyondTheRangeOfADouble) {
  const RealRun run = AskRealWith("1e400\n" + std::string(400, '1') + "\n-2,5e-1\n", "0");
  EXPECT_EQ(run.value, -0.25);
  EXPECT_EQ(run.out.find("\aR:  (1e400) \a"), 8u);
}

TEST(AskReal, EndOfInputInTheMiddleOfARefusalEndsTheDialogue) {
  const RealRun run = AskRealWith("abc\n", "1");
  EXPECT_FALSE(run.more);
  EXPECT_EQ(run.out, "R:  (1) \aR:  (abc) \r\n");
}

TEST(AskInteger, KeepsCommasAndRefusesATrailingBlank) {
  MemoryStreams streams("1,5\n12 \n$C\n");
  Console console(streams);
  std::string answer = "1";
  std::int32_t value = 0;
  EXPECT_TRUE(ModulDos::AskInteger(console, "I? ", answer, value));
  EXPECT_EQ(value, 12);
  EXPECT_EQ(answer, "$C");
  EXPECT_EQ(streams.out, "I?  (1) \aI?  (1,5) \aI?  (12 ) ");
}

}  // namespace
