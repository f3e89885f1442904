// Tests of the console on real Windows descriptors: closed pipes, long writes, byte 26 in a
// pipe. Ctrl-Z at a console is tested on the whole program (windows_console.py).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <string>
#include <thread>

#include "console.h"
#include "fd_streams.h"

namespace {

// An anonymous pipe as two C runtime descriptors in binary mode.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (_pipe(fds, 1 << 16, _O_BINARY) == 0) read = fds[0], write = fds[1];
  }
  ~Pipe() {
    if (read >= 0) _close(read);
    if (write >= 0) _close(write);
  }
  void CloseRead() { _close(read), read = -1; }
  void CloseWrite() { _close(write), write = -1; }
  std::string Drain() {
    CloseWrite();
    std::string all;
    char block[65536];
    for (int n; (n = _read(read, block, sizeof block)) > 0;)
      all.append(block, static_cast<std::size_t>(n));
    return all;
  }
  void Put(const std::string& bytes) {
    _write(write, bytes.data(), static_cast<unsigned>(bytes.size()));
  }
};

TEST(FdStreams, AClosedReaderIsAFailedWriteReportedAsOnPosix) {
  Pipe in, out, error;
  in.CloseWrite();
  out.CloseRead();
  FdStreams streams(in.read, out.write, error.write);
  Console console(streams);
  std::string line;
  console.Write("Q? ");
  EXPECT_EQ(console.ReadLine(line), ReadResult::Failed);
  EXPECT_EQ(error.Drain(), "venus-au: cannot write standard output: Broken pipe\n");
}

TEST(FdStreams, CompletesWritesLargerThanThePipe) {
  Pipe in, out, error;
  in.CloseWrite();
  const std::string big(1 << 20, 'q');
  std::string received;
  std::thread reader([&] {
    char block[65536];
    for (int n; (n = _read(out.read, block, sizeof block)) > 0;)
      received.append(block, static_cast<std::size_t>(n));
  });
  {
    FdStreams streams(in.read, out.write, error.write);
    Console console(streams);
    std::string line;
    console.Write(big);
    EXPECT_EQ(console.ReadLine(line), ReadResult::End);
  }
  out.CloseWrite();
  reader.join();
  EXPECT_EQ(received, big + "\r\n");
}

// Byte 26 in a pipe is an ordinary byte, even at the start of a line; line ends stay as sent.
TEST(FdStreams, PipesCarryEveryByteAsItIs) {
  Pipe in, out, error;
  in.Put("a\r\n\x1a\nb\x1a\n\x1a");
  in.CloseWrite();
  FdStreams streams(in.read, out.write, error.write);
  Console console(streams);
  std::string line, lines;
  console.Write("\r\n");
  while (console.ReadLine(line) == ReadResult::Line) lines += "[" + line + "]";
  EXPECT_EQ(lines, "[a][\x1a][b\x1a][\x1a]");
  EXPECT_EQ(out.Drain(), "\r\n\r\n");
}

}  // namespace
