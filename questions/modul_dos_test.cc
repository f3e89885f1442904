// Tests of ModulDos: number questions that refuse with BEL and ask again.
#include "modul_dos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "memory_streams.h"

namespace {

// What a number question left: whether the dialogue goes on, the answer, its value, the screen.
template <typename Value>
struct Run {
  bool more;
  std::string answer;
  Value value;
  std::string out;
};
using RealRun = Run<double>;
using IntegerRun = Run<std::int32_t>;

// Asks `question` with `answer` as the default, `value` coming in as its value.
template <typename Value, typename Ask>
Run<Value> AskWith(Ask ask, const char* question, const std::string& input, std::string answer,
                   Value value) {
  MemoryStreams streams(input);
  Console console(streams);
  const bool more = ask(console, question, answer, value);
  return {more, answer, value, streams.out};
}

RealRun AskRealWith(const std::string& input, std::string answer, double value) {
  return AskWith(ModulDos::AskReal, "R: ", input, std::move(answer), value);
}

IntegerRun AskIntegerWith(const std::string& input, std::string answer, std::int32_t value) {
  return AskWith(ModulDos::AskInteger, "I? ", input, std::move(answer), value);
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
  EXPECT_EQ(AskIntegerWith("\n", "$C", 12).value, 12);
  const IntegerRun refused = AskIntegerWith("x\n\n3\n", "$C", 12);
  EXPECT_TRUE(refused.more);
  EXPECT_EQ(refused.value, 3);
  EXPECT_EQ(refused.out, "I?  ($C) \aI?  (x) \aI?  (x) ") << "Enter after a refusal refused";
}

TEST(AskInteger, KeepsCommasAndRefusesATrailingBlank) {
  const IntegerRun run = AskIntegerWith("1,5\n12 \n$C\n", "1", 1);
  EXPECT_TRUE(run.more);
  EXPECT_EQ(run.value, 12);
  EXPECT_EQ(run.answer, "$C");
  EXPECT_EQ(run.out, "I?  (1) \aI?  (1,5) \aI?  (12 ) ");
}

}  // namespace
