// ModulDos, the upper half of the question kit: number questions that ask until they get one.
#include "modul_dos.h"

#include "kern_dos.h"

namespace ModulDos {

bool AskReal(Console& console, std::string_view question, std::string& answer, double& value) {
  while (KernDos::AskText(console, question, answer)) {
    if (KernDos::ParseReal(answer, value, /*comma_is_point=*/true)) return true;
    console.Write(Alert);
  }
  return false;
}

bool AskInteger(Console& console, std::string_view question, std::string& answer,
                std::int32_t& value) {
  while (KernDos::AskText(console, question, answer)) {
    if (KernDos::ParseInteger(answer, value)) return true;
    console.Write(Alert);
  }
  return false;
}

}  // namespace ModulDos
