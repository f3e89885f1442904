// The floor under venus-au: replays the recorded output of a session, one write per chunk, and
// reads a line of standard input through a 64 KiB buffer between two chunks. Nothing else.
// Usage: floor CHUNKS < input > output
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

char block[64 * 1024];
std::size_t start = 0, end = 0;

// Consumes one line of standard input; false at its end.
bool SkipLine() {
  for (;;) {
    if (start < end) {
      const void* feed = std::memchr(block + start, '\n', end - start);
      if (feed != nullptr) {
        start = static_cast<std::size_t>(static_cast<const char*>(feed) - block) + 1;
        return true;
      }
    }
    const ssize_t got = read(0, block, sizeof block);
    if (got <= 0) return false;
    start = 0;
    end = static_cast<std::size_t>(got);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) return 2;
  std::vector<char> chunks(static_cast<std::size_t>(info.st_size));
  if (read(fd, chunks.data(), chunks.size()) != static_cast<ssize_t>(chunks.size())) return 2;
  std::size_t at = 0;
  bool more = true;
  while (at + 4 <= chunks.size()) {
    std::uint32_t size;
    std::memcpy(&size, chunks.data() + at, 4);
    at += 4;
    if (write(1, chunks.data() + at, size) != static_cast<ssize_t>(size)) return 1;
    at += size;
    if (more) more = SkipLine();
  }
  return 0;
}
