// FormatFixed against the golden table inside the WebAssembly build, whose libc++ makes the
// digits: the table on standard input, each differing row on standard output, status 1 if any.
#include <cstdio>
#include <cstring>
#include <string>

#include "format_fixed.h"
#include "format_fixed_golden_row.h"

int main() {
  char buffer[512];
  int rows = 0, differing = 0;
  while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
    const std::string line(buffer, std::strcspn(buffer, "\n"));
    if (line.empty() || line[0] == '#') continue;
    GoldenRow row;
    if (!ReadGoldenRow(line, row)) {
      std::printf("malformed: %s\n", line.c_str());
      return 1;
    }
    ++rows;
    const std::string got = FormatFixed(row.value, row.width, row.decimals);
    if (got != row.text) {
      std::printf("|%s| for %s\n", got.c_str(), line.c_str());
      ++differing;
    }
  }
  std::printf("%d rows, %d differing\n", rows, differing);
  return rows > 0 && differing == 0 ? 0 : 1;
}
