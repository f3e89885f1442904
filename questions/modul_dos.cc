// ModulDos, the upper half of the question kit: number questions that ask until they get one.
#include "modul_dos.h"

#include "kern_dos.h"

namespace ModulDos {
namespace {

// How each kind of number answer is read.
bool Read(std::string_view text, double& value) {
  return KernDos::ParseReal(text, value, /*comma_is_point=*/true);
}
bool Read(std::string_view text, std::int32_t& value) { return KernDos::ParseInteger(text, value); }

}  // namespace

template <typename Number>
NumberAnswer<Number>::NumberAnswer(std::string_view text)
    : text_(text), number_(Read(text_, value_)) {}

// Only a typed answer is read: Enter keeps the text, and with it whether it is a number and its
// value.
template <typename Number>
bool NumberAnswer<Number>::Ask(Console& console, std::string_view question) {
  while (KernDos::AskText(console, question, text_)) {
    if (!console.AnswerKept()) number_ = Read(text_, value_);
    if (number_) return true;
    console.Write(Alert);
  }
  return false;
}

template class NumberAnswer<double>;
template class NumberAnswer<std::int32_t>;

}  // namespace ModulDos
