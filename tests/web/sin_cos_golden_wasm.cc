// Trig::SinCosOf against its golden table inside the WebAssembly build: the table on standard
// input, each differing row on standard output, status 1 if any.
#include <cstdio>
#include <cstring>
#include <string>

#include "sin_cos_golden.h"

int main() {
  char buffer[512];
  long arguments = 0;
  int rows = 0, differing = 0;
  while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
    const std::string row(buffer, std::strcspn(buffer, "\n"));
    if (row.empty() || row[0] == '#') continue;
    ++rows;
    const std::string complaint = Trig::Golden::CheckRow(row, arguments);
    if (!complaint.empty()) {
      std::printf("%s\n", complaint.c_str());
      ++differing;
    }
  }
  std::printf("%d rows, %ld arguments, %d differing\n", rows, arguments, differing);
  return rows > 0 && differing == 0 ? 0 : 1;
}
