// Tests of ModulDos: number questions that refuse with BEL and ask again.
#include "modul_dos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "memory_streams.h"

namespace {

using ModulDos::IntegerAnswer;
using ModulDos::RealAnswer;

// What a number question left: whether the dialogue goes on, the answer, its value, the screen.
template <typename Number>
struct Asked {
  bool more;
  std::string text;
  Number value;
  std::string out;
};

// Asks `question` on `input` with the answer made from `text` as the default.
template <typename Number>
Asked<Number> Ask(const char* question, const std::string& input, const std::string& text) {
  MemoryStreams streams(input);
  Console console(streams);
  ModulDos::NumberAnswer<Number> answer(text);
  bool more;
  if constexpr (std::is_same_v<Number, double>) {
    more = ModulDos::AskReal(console, question, answer);
  } else {
    more = ModulDos::AskInteger(console, question, answer);
  }
  return {more, std::string(answer.text()), answer.value(), streams.out};
}

Asked<double> AskReal(const std::string& input, const std::string& text) {
  return Ask<double>("R: ", input, text);
}

Asked<std::int32_t> AskInteger(const std::string& input, const std::string& text) {
  return Ask<std::int32_t>("I? ", input, text);
}

// An answer made from a text has the value of that text, read as a typed answer is.
TEST(NumberAnswer, HoldsTheValueOfItsText) {
  EXPECT_EQ(RealAnswer("51,47").value(), 51.47);
  EXPECT_EQ(RealAnswer("51,47").text(), "51,47");
  EXPECT_EQ(IntegerAnswer("$C").value(), 12);
}

TEST(AskReal, TakesACommaAsPointButShowsItAsTyped) {
  const Asked<double> run = AskReal("51,47\n", "1");
  EXPECT_TRUE(run.more);
  EXPECT_EQ(run.value, 51.47);
  EXPECT_EQ(run.text, "51,47");
}

// Enter keeps the answer and its value.
TEST(AskReal, EnterKeepsTheValueOfTheAnswer) {
  const Asked<double> kept = AskReal("\n", "51,47");
  EXPECT_TRUE(kept.more);
  EXPECT_EQ(kept.value, 51.47);
  EXPECT_EQ(kept.text, "51,47");
  EXPECT_EQ(kept.out, "R:  (51,47) ");
}

TEST(AskReal, RefusesWithBelAndTheRefusedTextAsDefault) {
  const Asked<double> run = AskReal("abc\n\n   \n7\n", "1");
  EXPECT_TRUE(run.more);
  EXPECT_EQ(run.value, 7);
  EXPECT_EQ(run.out, "R:  (1) \aR:  (abc) \aR:  (abc) \aR:  (   ) ");
}

TEST(AskReal, RefusesNumbersBeyondTheRangeOfADouble) {
  const Asked<double> run = AskReal("1e400\n" + std::string(400, '1') + "\n-2,5e-1\n", "0");
  EXPECT_EQ(run.value, -0.25);
  EXPECT_EQ(run.out.find("\aR:  (1e400) \a"), 8u);
}

TEST(AskReal, EndOfInputInTheMiddleOfARefusalEndsTheDialogue) {
  const Asked<double> run = AskReal("abc\n", "1");
  EXPECT_FALSE(run.more);
  EXPECT_EQ(run.out, "R:  (1) \aR:  (abc) \r\n");
}

// A default that is no number is refused at Enter as the same text typed would be, however the
// answer came by it.
TEST(AskRealAndAskInteger, RefuseEnterOnADefaultThatIsNoNumber) {
  const Asked<double> real = AskReal("\n2,5\n", "51.47x");
  EXPECT_EQ(real.value, 2.5);
  EXPECT_EQ(real.out, "R:  (51.47x) \aR:  (51.47x) ");
  const Asked<std::int32_t> integer = AskInteger("\n4\n", "1.0");
  EXPECT_EQ(integer.value, 4);
  EXPECT_EQ(integer.out, "I?  (1.0) \aI?  (1.0) ");
  const Asked<std::int32_t> empty = AskInteger("\n4\n", "");
  EXPECT_EQ(empty.value, 4);
  EXPECT_EQ(empty.out, "I? \aI? ");
}

TEST(AskInteger, EnterKeepsTheValueButNotARefusedText) {
  EXPECT_EQ(AskInteger("\n", "$C").value, 12);
  const Asked<std::int32_t> refused = AskInteger("x\n\n3\n", "$C");
  EXPECT_TRUE(refused.more);
  EXPECT_EQ(refused.value, 3);
  EXPECT_EQ(refused.out, "I?  ($C) \aI?  (x) \aI?  (x) ") << "Enter after a refusal refused";
}

TEST(AskInteger, KeepsCommasAndRefusesATrailingBlank) {
  const Asked<std::int32_t> run = AskInteger("1,5\n12 \n$C\n", "1");
  EXPECT_TRUE(run.more);
  EXPECT_EQ(run.value, 12);
  EXPECT_EQ(run.text, "$C");
  EXPECT_EQ(run.out, "I?  (1) \aI?  (1,5) \aI?  (12 ) ");
}

}  // namespace
