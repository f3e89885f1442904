// ModulDos, the upper half of the question kit: number questions that ask until they get one.
#include "modul_dos.h"

#include "kern_dos.h"

namespace ModulDos {

// Enter at the first asking keeps the answer and so its value, which is not read again. Once an
// answer was refused, Enter keeps the refused text, which is read and refused once more.
bool AskReal(Console& console, std::string_view question, std::string& answer, double& value) {
  for (bool first = true; KernDos::AskText(console, question, answer); first = false) {
    if (first && console.AnswerKept()) return true;
    if (KernDos::ParseReal(answer, value, /*comma_is_point=*/true)) return true;
    console.Write(Alert);
  }
  return false;
}

bool AskInteger(Console& console, std::string_view question, std::string& answer,
                std::int32_t& value) {
  for (bool first = true; KernDos::AskText(console, question, answer); first = false) {
    if (first && console.AnswerKept()) return true;
    if (KernDos::ParseInteger(answer, value)) return true;
    console.Write(Alert);
  }
  return false;
}

}  // namespace ModulDos
