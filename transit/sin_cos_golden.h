// Trig::SinCosOf against the rows of its golden table (sin_cos_golden.py), the same on every build.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sin_cos.h"

namespace Trig::Golden {

inline std::uint64_t BitsOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// The arguments of a binade row as sin_cos_golden.py draws them: splitmix64 from the seed
// 0x5eed0000 + e + 1100, the mantissa bits and the sign from each draw.
inline std::uint64_t SplitMix(std::uint64_t& state) {
  state += 0x9e3779b97f4a7c15;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

inline double Argument(int e, std::uint64_t& state) {
  const std::uint64_t draw = SplitMix(state);
  std::uint64_t mantissa = draw & 0x000fffffffffffff;
  const std::uint64_t field = e == -1023 ? 0 : static_cast<std::uint64_t>(e + 1023);
  if (field == 0 && mantissa == 0) mantissa = 1;
  const std::uint64_t bits = (draw >> 63) << 63 | field << 52 | mantissa;
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

inline std::uint64_t Fold(std::uint64_t checksum, double value) {
  return (checksum ^ BitsOf(value)) * 0x100000001b3;
}

inline std::string Hex(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

// Checks one row, "x <argument> <sin> <cos> <kind>" or "binade <e> <count> <checksum>", and adds
// the arguments it covers to `arguments`. Returns what differs, "" when the row holds.
inline std::string CheckRow(const std::string& row, long& arguments) {
  const char* text = row.c_str();
  char* end = nullptr;
  if (row.compare(0, 2, "x ") == 0) {
    const double x = std::strtod(text + 2, &end);
    const double sin = std::strtod(end, &end);
    const double cos = std::strtod(end, &end);
    if (*end != ' ') return "malformed: " + row;
    const SinCos got = SinCosOf(x);
    ++arguments;
    if (BitsOf(got.sin) == BitsOf(sin) && BitsOf(got.cos) == BitsOf(cos)) return "";
    return row + ": got " + Hex(got.sin) + " " + Hex(got.cos);
  }
  if (row.compare(0, 7, "binade ") == 0) {
    const long e = std::strtol(text + 7, &end, 10);
    const long count = std::strtol(end, &end, 10);
    const std::uint64_t expected = std::strtoull(end, &end, 16);
    if (*end != '\0' || e < -1023 || e > 1023 || count <= 0) return "malformed: " + row;
    std::uint64_t state = 0x5eed0000 + static_cast<std::uint64_t>(e + 1100);
    std::uint64_t checksum = 0xcbf29ce484222325;
    for (long i = 0; i < count; ++i) {
      const SinCos got = SinCosOf(Argument(static_cast<int>(e), state));
      checksum = Fold(Fold(checksum, got.sin), got.cos);
    }
    arguments += count;
    return checksum == expected ? "" : row + ": the checksum differs";
  }
  return "malformed: " + row;
}

}  // namespace Trig::Golden
