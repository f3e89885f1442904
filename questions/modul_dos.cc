// ModulDos, the upper half of the question kit: number questions that ask until they get one.
#include "modul_dos.h"

#include <algorithm>
#include <cstring>

#include "kern_dos.h"

namespace ModulDos {
namespace {

// Reads a copy of the answer with its commas as points; the answer itself keeps its commas.
// Out of line, so that the common answer without a comma needs no frame for the copy.
[[gnu::noinline]] bool ParseWithPoints(const std::string& answer, double& value) {
  std::string points = answer;
  std::replace(points.begin(), points.end(), ',', '.');
  return KernDos::ParseReal(points, value);
}

// Reads the answer with its commas taken as points. Only an answer that has one is copied, so a
// huge answer is not doubled for nothing.
bool ParseRealAnswer(const std::string& answer, double& value) {
  if (std::memchr(answer.data(), ',', answer.size()) == nullptr) {
    return KernDos::ParseReal(answer, value);
  }
  return ParseWithPoints(answer, value);
}

}  // namespace

bool AskReal(Console& console, std::string_view question, std::string& answer, double& value) {
  while (KernDos::AskText(console, question, answer)) {
    if (ParseRealAnswer(answer, value)) return true;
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
