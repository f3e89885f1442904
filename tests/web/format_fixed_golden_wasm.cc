// FormatFixed against the golden table inside the WebAssembly build, whose libc++ makes the
// digits: the table on standard input, each differing row on standard output, status 1 if any.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "format_fixed.h"

namespace {

// Checks one row "<hex float> <width> <decimals> |<text>| <kind>"; false if it is malformed.
bool CheckRow(const std::string& row, int& differing) {
  char* end = nullptr;
  const double value = std::strtod(row.c_str(), &end);
  const long width = std::strtol(end, &end, 10);
  const long decimals = std::strtol(end, &end, 10);
  const std::size_t open = row.find('|');
  const std::size_t close = open == std::string::npos ? open : row.find('|', open + 1);
  if (close == std::string::npos || end != row.c_str() + open - 1) return false;
  const std::string expected = row.substr(open + 1, close - open - 1);
  const std::string got = FormatFixed(value, static_cast<int>(width), static_cast<int>(decimals));
  if (got != expected) {
    std::printf("|%s| for %s\n", got.c_str(), row.c_str());
    ++differing;
  }
  return true;
}

}  // namespace

int main() {
  char buffer[512];
  int rows = 0, differing = 0;
  while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
    std::string row(buffer, std::strcspn(buffer, "\n"));
    if (row.empty() || row[0] == '#') continue;
    if (!CheckRow(row, differing)) {
      std::printf("malformed: %s\n", row.c_str());
      return 1;
    }
    ++rows;
  }
  std::printf("%d rows, %d differing\n", rows, differing);
  return rows > 0 && differing == 0 ? 0 : 1;
}
