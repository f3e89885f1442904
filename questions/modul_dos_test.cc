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

// Asks with `answer` as the default, `value` coming in as its value.
RealRun AskRealWith(const std::string& input, std::string answer, double value) {
  MemoryStreams streams(input);
  Console console(streams);
  const bool more = ModulDos::AskReal(console, "R: ", answer, value);
  return {more, answer, value, streams.out};
}

TEST(AskReal, TakesACommaAsPointButShowsItAsTyped) {
  const RealRun run = AskRealWith("51,47\n", "1", 1);
  EXPECT_TRUE(run.more);
  EXPECT_EQ(run.value, 51.47);
  EXPECT_EQ(run.answer, "51,47");
}

// Enter keeps the answer and the value it came with; a typed answer is read even when it is the
// same text.
TEST(AskReal, EnterKeepsTheValueOfTheAnswer) {
  const RealRun kept = AskRealWith("\n", "51,47", 51.47);
  EXPECT_TRUE(kept.more);
  EXPECT_EQ(kept.value, 51.47);
  EXPECT_EQ(kept.answer, "51,47");
  EXPECT_EQ(kept.out, "R:  (51,47) ");
  EXPECT_EQ(AskRealWith("-7\n", "-7", 0).value, -7) << "typed again, read again";
}

TEST(AskReal, RefusesWithBelAndTheRefusedTextAsDefault) {
  const RealRun run = AskRealWith("abc\n\n   \n7\n", "1", 1);
  EXPECT_TRUE(run.more);
  EXPECT_EQ(run.value, 7);
  EXPECT_EQ(run.out, "R:  (1) \aR:  (abc) \aR:  (abc) \aR:  (   ) ");
}

TEST(AskReal, RefusesNumbersBeyondTheRangeOfADouble) {
  const RealRun run = AskRealWith("1e400\n" + std::string(400, '1') + "\n-2,5e-1\n", "0", 0);
  EXPECT_EQ(run.value, -0.25);
  EXPECT_EQ(run.out.find("\aR:  (1e400) \a"), 8u);
}

TEST(AskReal, EndOfInputInTheMiddleOfARefusalEndsTheDialogue) {
  const RealRun run = AskRealWith("abc\n", "1", 1);
  EXPECT_FALSE(run.more);
  EXPECT_EQ(run.out, "R:  (1) \aR:  (abc) \r\n");
}

TEST(AskInteger, EnterKeepsTheValueButNotARefusedText) {
  MemoryStreams streams("\n");
  Console console(streams);
  std::string answer = "$C";
  std::int32_t value = 12;
  EXPECT_TRUE(ModulDos::AskInteger(console, "I? ", answer, value));
  EXPECT_EQ(value, 12);
  MemoryStreams refused("x\n\n3\n");
  Console again(refused);
  EXPECT_TRUE(ModulDos::AskInteger(again, "I? ", answer, value));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(refused.out, "I?  ($C) \aI?  (x) \aI?  (x) ") << "Enter after a refusal refused";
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
