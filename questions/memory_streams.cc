// Console streams in memory, so that the whole dialogue runs in-process under test.
#include "memory_streams.h"

#include <algorithm>
#include <cstring>

int MemoryStreams::ReadIn(char* buffer, std::size_t size, std::size_t& count) {
  ++reads;
  count = 0;
  if (read_error != 0 && position_ >= read_error_at) return read_error;
  std::string_view rest = std::string_view(input_).substr(position_);
  if (read_error != 0) rest = rest.substr(0, read_error_at - position_);
  std::size_t take = std::min({size, read_limit, rest.size()});
  if (terminal) {
    const std::size_t feed = rest.substr(0, take).find('\n');
    if (feed != std::string_view::npos) take = feed + 1;
  }
  std::memcpy(buffer, rest.data(), take);
  position_ += take;
  count = take;
  if (terminal) {
    const bool ends_line = take > 0 && rest[take - 1] == '\n';
    out.append(rest.data(), ends_line ? take - 1 : take);
    if (ends_line) out.append("\r\n");
  }
  return 0;
}

int MemoryStreams::WriteOut(std::string_view bytes) {
  ++writes;
  if (write_error != 0 && out.size() + bytes.size() > write_room) {
    out.append(bytes.substr(0, write_room > out.size() ? write_room - out.size() : 0));
    return write_error;
  }
  out.append(bytes);
  return 0;
}

void MemoryStreams::WriteError(std::string_view bytes) { error.append(bytes); }

int MemoryStreams::WriteOutPieces(const std::string_view* pieces, std::size_t count) {
  std::string joined;
  for (std::size_t i = 0; i < count; ++i) joined.append(pieces[i]);
  return WriteOut(joined);
}
