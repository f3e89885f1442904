// ModulDos, the upper half of the question kit: number questions that ask until they get one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console.h"

namespace ModulDos {

// The console alert that greets an answer that is not a number.
inline constexpr std::string_view Alert = "\a";

template <typename Number>
class NumberAnswer;
using RealAnswer = NumberAnswer<double>;
using IntegerAnswer = NumberAnswer<std::int32_t>;

// Asks `question` with the answer's text as the default until the answer is a real number, a
// comma counting as the decimal point, and keeps the text as typed with its value: "51,47" gives
// 51.47 and stays "51,47" as the next default. Each refusal rings BEL and asks again, the refused
// text now the default, so Enter is refused again. False when the dialogue is over: end of input
// or a failed read or write. Enter keeps a text that is a number with its value, which is not
// read again.
inline bool AskReal(Console& console, std::string_view question, RealAnswer& answer);

// The same for a signed 32-bit integer, read as KernDos::ParseInteger reads it; commas stay.
inline bool AskInteger(Console& console, std::string_view question, IntegerAnswer& answer);

// A number answer: its text, and the value read from that text. The two cannot disagree: the
// answer is made from a text alone, which is read then, and only its question changes it after.
//   RealAnswer("51,47")       text "51,47", value 51.47
//   IntegerAnswer("$C")       text "$C", value 12
//   RealAnswer("abc")         no number: Enter at its question is refused, as for a typed "abc"
template <typename Number>
class NumberAnswer {
 public:
  NumberAnswer() = default;  // no text, which is no number
  explicit NumberAnswer(std::string_view text);

  std::string_view text() const { return text_; }
  // The value of the text: of the one it was made from when that is a number, and of the answer
  // its question took when that gave true.
  Number value() const { return value_; }

 private:
  friend bool AskReal(Console& console, std::string_view question, RealAnswer& answer);
  friend bool AskInteger(Console& console, std::string_view question, IntegerAnswer& answer);
  // The question of both kinds: one loop, the kind choosing how a typed answer is read.
  bool Ask(Console& console, std::string_view question);

  AnswerText text_;
  Number value_ = 0;
  bool number_ = false;
};

// Both questions are the one loop of NumberAnswer::Ask, called straight from the dialogue.
inline bool AskReal(Console& console, std::string_view question, RealAnswer& answer) {
  return answer.Ask(console, question);
}
inline bool AskInteger(Console& console, std::string_view question, IntegerAnswer& answer) {
  return answer.Ask(console, question);
}

}  // namespace ModulDos
