// The console streams on the Windows C runtime's descriptors 0, 1 and 2.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <climits>
#include <cstdint>

#include "fd_streams.h"

namespace {

// The C runtime counts in unsigned int; larger blocks go in several calls.
constexpr std::size_t MostPerCall = INT_MAX;
constexpr char CtrlZ = 26;

// A console, not a pipe, a file or the NUL device (which _isatty also calls a character device).
bool IsConsole(int fd) {
  const std::intptr_t handle = _get_osfhandle(fd);
  DWORD mode = 0;
  return handle != -1 && GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) != 0;
}

// What has been read so far from a console. Standard input is the only console input a process
// reads, so one record serves.
struct ConsoleInput {
  bool at_line_start = true;
  bool ended = false;  // a line began with Ctrl-Z: nothing more is read
};
ConsoleInput console_input;

// Ctrl-Z at the start of a console line ends the input, as Ctrl-D does on a POSIX terminal:
// keeps the bytes before that line and reports nothing after it.
std::size_t CutAtCtrlZLine(const char* bytes, std::size_t count, ConsoleInput& state) {
  for (std::size_t i = 0; i < count; ++i) {
    if (state.at_line_start && bytes[i] == CtrlZ) {
      state.ended = true;
      return i;
    }
    state.at_line_start = bytes[i] == '\n';
  }
  return count;
}

// A pipe whose reader has gone reports ERROR_NO_DATA (ERROR_PIPE_NOT_CONNECTED under wine),
// which the C runtime calls EINVAL; it is POSIX's EPIPE and is reported as that.
int WriteFailure() {
  const DWORD error = GetLastError();
  if (errno == EINVAL && (error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED))
    return EPIPE;
  return errno;
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const unsigned part =
        static_cast<unsigned>(bytes.size() < MostPerCall ? bytes.size() : MostPerCall);
    const int written = _write(fd, bytes.data(), part);
    if (written < 0) return WriteFailure();
    if (written == 0) return EIO;  // no progress would loop for ever
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

int FdStreams::ReadIn(char* buffer, std::size_t size, std::size_t& count) {
  const bool console = IsConsole(in_);
  if (console && console_input.ended) {
    count = 0;
    return 0;
  }
  const unsigned part = static_cast<unsigned>(size < MostPerCall ? size : MostPerCall);
  const int got = _read(in_, buffer, part);
  if (got < 0) return errno;  // a pipe whose writer has gone is a read of 0 bytes
  count = static_cast<std::size_t>(got);
  if (console) count = CutAtCtrlZLine(buffer, count, console_input);
  return 0;
}

int FdStreams::WriteOut(std::string_view bytes) { return WriteAll(out_, bytes); }

// The C runtime has no gathered write: the pieces go out in turn.
int FdStreams::WriteOutPieces(const std::string_view* pieces, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (const int error = WriteAll(out_, pieces[i])) return error;
  }
  return 0;
}

void FdStreams::WriteError(std::string_view bytes) { WriteAll(error_, bytes); }

// Windows commits pages as they are first written; nothing to ready.
void FdStreams::PrepareRoom(char*, std::size_t) {}

// Binary mode on all three: no CR added before LF, no byte 26 taken as end of file.
void PrepareProcessStreams() {
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
}
