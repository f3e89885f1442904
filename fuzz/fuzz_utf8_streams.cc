// The UTF-8 layer of venus-au-utf8: typed bytes read through it in pieces of any size, and code
// page 850 written through it and read back.
//
// Checks: the console lines are the same however the reads cut the input, never longer than
// what was typed (one byte for each character or broken sequence), the same as the bytes read
// whole; and any code page 850 text written out as UTF-8 reads back as itself.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "memory_streams.h"
#include "utf8_streams.h"

namespace {

std::vector<std::string> Lines(const std::string& typed, std::size_t read_limit) {
  MemoryStreams inner(typed);
  inner.read_limit = read_limit;
  Utf8Streams streams(inner);
  Console console(streams);
  std::vector<std::string> lines;
  // Read as the dialogue reads; cleared before each read, an empty line stays empty.
  for (std::string line; console.ReadAnswer(line) == ReadResult::Line; line.clear()) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 4096) return 0;
  const std::string_view input = fuzz::Begin(data, size);
  const std::size_t limit = 1 + data[0] % 8;
  const std::string typed(input.substr(1));

  const std::vector<std::string> whole = Lines(typed, static_cast<std::size_t>(-1));
  const std::vector<std::string> cut = Lines(typed, limit);
  FUZZ_CHECK(whole == cut, "reads of %zu bytes give other lines than one read", limit);
  std::size_t converted = 0;
  for (const std::string& line : whole) converted += line.size();
  FUZZ_CHECK(converted <= typed.size(), "%zu bytes typed became %zu", typed.size(), converted);

  MemoryStreams written("");
  Utf8Streams out(written);
  FUZZ_CHECK(out.WriteOut(typed) == 0, "a write in memory failed");
  Utf8Decoder decoder;
  std::string back = written.out;
  back.resize(decoder.Convert(back.data(), back.size()));
  FUZZ_CHECK(back == typed, "code page 850 written as UTF-8 reads back otherwise");
  return 0;
}
