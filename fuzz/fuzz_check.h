// The checks of the fuzz targets: a broken property prints the input and what went wrong, then
// aborts, so that libFuzzer keeps the input as a crash artifact and the run fails.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

// The input of the run under way, for the report of a failed check.
inline std::string_view& CurrentInput() {
  static std::string_view input;
  return input;
}

// Starts a run: remembers its input.
inline std::string_view Begin(const std::uint8_t* data, std::size_t size) {
  CurrentInput() = std::string_view(reinterpret_cast<const char*>(data), size);
  return CurrentInput();
}

// `bytes` as a C string literal: printable ASCII as it is, every other byte as a three-digit
// octal escape (which, unlike \x, cannot swallow the digits after it).
inline std::string Quote(std::string_view bytes) {
  std::string text = "\"";
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      text += '\\';
      text += c;
    } else if (byte >= 32 && byte < 127) {
      text += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      text += escape;
    }
  }
  return text + "\"";
}

[[noreturn]] __attribute__((format(printf, 4, 5))) inline void Fail(const char* file, int line,
                                                                    const char* condition,
                                                                    const char* format, ...) {
  std::fprintf(stderr, "\n==== %s:%d: property broken: %s\n", file, line, condition);
  std::fprintf(stderr, "==== input (%zu bytes): %s\n==== ", CurrentInput().size(),
               Quote(CurrentInput()).c_str());
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fprintf(stderr, "\n");
  std::fflush(stderr);
  std::abort();
}

// Equal to the bit, so that the sign of zero counts.
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace fuzz

// FUZZ_CHECK(condition, printf-format, arguments...): aborts with the input when `condition`
// does not hold.
#define FUZZ_CHECK(condition, ...)                                               \
  do {                                                                           \
    if (!(condition)) ::fuzz::Fail(__FILE__, __LINE__, #condition, __VA_ARGS__); \
  } while (0)
