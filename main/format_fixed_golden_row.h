// One row of FormatFixed's golden table, read the same way by the test of every build.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

struct GoldenRow {
  double value;
  int width;
  int decimals;
  std::string text;  // what FormatFixed must give
};

// Reads "<value> <width> <decimals> |<text>| <kind>". The value is a C99 hex float
// ("0x1.2a8p+7" is 149.25) or, for infinities and NaNs, "bits:" and the 16 hexadecimal digits
// of its bit pattern ("bits:7ff4000000000000" is a signalling NaN, which no text read by strtod
// gives back). False when the row is malformed.
inline bool ReadGoldenRow(const std::string& row, GoldenRow& read) {
  const char* const start = row.c_str();
  char* end = nullptr;
  if (row.compare(0, 5, "bits:") == 0) {
    const std::uint64_t bits = std::strtoull(start + 5, &end, 16);
    if (end != start + 5 + 16) return false;
    std::memcpy(&read.value, &bits, sizeof bits);
  } else {
    read.value = std::strtod(start, &end);
    if (end == start) return false;
  }
  const long width = std::strtol(end, &end, 10);
  const long decimals = std::strtol(end, &end, 10);
  const std::size_t open = row.find('|');
  const std::size_t close = open == std::string::npos ? open : row.find('|', open + 1);
  if (close == std::string::npos || end != start + open - 1 || *end != ' ') return false;
  read.width = static_cast<int>(width);
  read.decimals = static_cast<int>(decimals);
  read.text = row.substr(open + 1, close - open - 1);
  return true;
}
