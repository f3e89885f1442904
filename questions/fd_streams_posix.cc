// The console streams on POSIX file descriptors 0, 1 and 2.
#include <errno.h>
#include <unistd.h>

#if !defined(__wasi__)
#include <csignal>
#endif

#include "fd_streams.h"

namespace {

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;  // no progress would loop for ever
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

int FdStreams::ReadIn(char* buffer, std::size_t size, std::size_t& count) {
  for (;;) {
    const ssize_t got = read(in_, buffer, size);
    if (got >= 0) {
      count = static_cast<std::size_t>(got);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int FdStreams::WriteOut(std::string_view bytes) { return WriteAll(out_, bytes); }

void FdStreams::WriteError(std::string_view bytes) { WriteAll(error_, bytes); }

// WASI has no signals: a closed pipe there is an error from write() alone.
void PrepareProcessStreams() {
#if !defined(__wasi__)
  std::signal(SIGPIPE, SIG_IGN);
#endif
}
