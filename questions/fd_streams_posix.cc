// The console streams on POSIX file descriptors 0, 1 and 2.
#include <errno.h>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#if !defined(__wasi__)  // WebAssembly has no signals, nor pages to map
#include <sys/mman.h>

#include <csignal>
#endif

#include "fd_streams.h"

namespace {

// A descriptor left non-blocking by another program says EAGAIN when nothing can be moved yet:
// wait until it can, so that the session goes on as it would on a blocking one. Returns 0, or
// the errno value of a failed wait.
int AwaitReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  while (poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// The rest of `bytes` after a write that took `written` of them (-1 if it failed): short
// writes are completed, interrupted ones retried, a full non-blocking pipe waited for. Kept out
// of line, so that the one write of the common case needs no frame for these loops.
[[gnu::noinline]] int WriteRest(int fd, std::string_view bytes, ssize_t written) {
  for (;; written = write(fd, bytes.data(), bytes.size())) {
    if (written < 0) {
      if (errno == EINTR) continue;
      if (!WouldBlock(errno)) return errno;
      if (const int error = AwaitReady(fd, POLLOUT)) return error;
      continue;
    }
    if (written == 0) return EIO;  // no progress would loop for ever
    bytes.remove_prefix(static_cast<std::size_t>(written));
    if (bytes.empty()) return 0;
  }
}

// Nearly always one write takes everything; the rest is the exception.
int WriteAll(int fd, std::string_view bytes) {
  if (bytes.empty()) return 0;
  const ssize_t written = write(fd, bytes.data(), bytes.size());
  if (written == static_cast<ssize_t>(bytes.size())) return 0;
  return WriteRest(fd, bytes, written);
}

// The pieces gathered into one write (a few of them: more go out in turn); what a short write
// leaves is written piece by piece, as WriteAll does.
int WriteAllPieces(int fd, const std::string_view* pieces, std::size_t count) {
  constexpr std::size_t MostPieces = 8;
  iovec vectors[MostPieces];
  std::size_t gathered = 0, total = 0;
  for (std::size_t i = 0; i < count && count <= MostPieces; ++i) {
    if (pieces[i].empty()) continue;
    vectors[gathered++] = {const_cast<char*>(pieces[i].data()), pieces[i].size()};
    total += pieces[i].size();
  }
  ssize_t written = gathered == 0 ? 0 : writev(fd, vectors, static_cast<int>(gathered));
  if (written == static_cast<ssize_t>(total) && count <= MostPieces) return 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view piece = pieces[i];
    if (written > 0) {  // what the gathered write took of this piece
      const std::size_t taken = std::min(piece.size(), static_cast<std::size_t>(written));
      piece.remove_prefix(taken);
      written -= static_cast<ssize_t>(taken);
    }
    if (piece.empty()) continue;
    // A failed gathered write (-1, its errno kept) is taken up as a failed write of the piece.
    const int error = written < 0 ? WriteRest(fd, piece, written) : WriteAll(fd, piece);
    if (error != 0) return error;
    written = 0;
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
    if (errno == EINTR) continue;
    if (!WouldBlock(errno)) return errno;
    if (const int error = AwaitReady(in_, POLLIN)) return error;
  }
}

int FdStreams::WriteOut(std::string_view bytes) { return WriteAll(out_, bytes); }

int FdStreams::WriteOutPieces(const std::string_view* pieces, std::size_t count) {
  return WriteAllPieces(out_, pieces, count);
}

void FdStreams::WriteError(std::string_view bytes) { WriteAll(error_, bytes); }

// Linux (5.14 on) maps the pages of a range in one call, where writing them would fault once for
// each: a fifth of the cost of a huge answer. Its whole pages only: the first one may already
// hold bytes of the answer, and the last may hold something else, which populating would leave
// alone anyway. Elsewhere, and where the kernel is older, nothing is done.
void FdStreams::PrepareRoom(char* room, std::size_t size) {
#if defined(MADV_POPULATE_WRITE)
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(room) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(room) + size) / page * page;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  static_cast<void>(room);
  static_cast<void>(size);
#endif
}

// A reader that goes away (SIGPIPE) or a file that reaches its size limit (SIGXFSZ) would kill
// the process without a word; ignored, each is a failed write that is reported.
void PrepareProcessStreams() {
#if !defined(__wasi__)
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}
