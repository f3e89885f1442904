// The floor under venus-au: replays the recorded output of a session, one write per chunk, and
// reads a line of standard input through a 64 KiB buffer between two chunks. Nothing else.
// Usage: floor CHUNKS < input > output
//
// The recording is mapped, not read: its pages come from the page cache as the replay reaches
// them, so the floor pays for no copy of the recording, only for the writes that venus-au makes
// too. A recording of 200 000 typed passes is 170 MB; read into memory first, it would be a
// quarter of the floor's time. Replay a recording made just before, as compare.py does: one that
// has lain in the page cache for long may be held in small pages by then, and mapping it costs
// some 2 000 page faults more, a few per cent of the floor's time.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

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
  const auto length = static_cast<std::size_t>(info.st_size);
  if (length == 0) return 0;
  void* mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapped == MAP_FAILED) return 2;
  madvise(mapped, length, MADV_SEQUENTIAL);  // read ahead, and drop what was replayed
  const char* const chunks = static_cast<const char*>(mapped);
  std::size_t at = 0;
  bool more = true;
  while (at + 4 <= length) {
    std::uint32_t size;
    std::memcpy(&size, chunks + at, 4);
    at += 4;
    if (size > length - at) return 2;
    if (write(1, chunks + at, size) != static_cast<ssize_t>(size)) return 1;
    at += size;
    if (more) more = SkipLine();
  }
  return 0;
}
