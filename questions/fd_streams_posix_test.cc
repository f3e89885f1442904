// Tests of the console on real POSIX descriptors: closed pipes, a full device, long writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "console.h"
#include "fd_streams.h"

namespace {

struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) == 0) read = fds[0], write = fds[1];
  }
  ~Pipe() {
    if (read >= 0) close(read);
    if (write >= 0) close(write);
  }
  void CloseRead() { close(read), read = -1; }
  void CloseWrite() { close(write), write = -1; }
  std::string Drain() {
    CloseWrite();
    std::string all;
    char block[4096];
    for (ssize_t n; (n = ::read(read, block, sizeof block)) > 0;)
      all.append(block, static_cast<std::size_t>(n));
    return all;
  }
};

TEST(FdStreams, AClosedReaderIsAFailedWrite) {
  signal(SIGPIPE, SIG_IGN);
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

TEST(FdStreams, AFullDeviceIsAFailedWrite) {
  const int full = open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  Pipe in, error;
  FdStreams streams(in.read, full, error.write);
  Console console(streams);
  std::string line;
  console.Write("Q? ");
  EXPECT_EQ(console.ReadLine(line), ReadResult::Failed);
  EXPECT_EQ(error.Drain(), "venus-au: cannot write standard output: No space left on device\n");
  close(full);
}

TEST(FdStreams, CompletesWritesLargerThanThePipe) {
  Pipe in, out, error;
  in.CloseWrite();
  const std::string big(1 << 20, 'q');
  std::string received;
  // The reader drains in the same thread between writes would deadlock; use a non-blocking
  // reader in a child instead.
  const pid_t child = fork();
  if (child == 0) {
    out.CloseWrite();
    std::string all;
    char block[65536];
    for (ssize_t n; (n = read(out.read, block, sizeof block)) > 0;)
      all.append(block, static_cast<std::size_t>(n));
    _exit(all == big + "\r\n" ? 0 : 1);
  }
  out.CloseRead();
  {
    FdStreams streams(in.read, out.write, error.write);
    Console console(streams);
    std::string line;
    console.Write(big);
    EXPECT_EQ(console.ReadLine(line), ReadResult::End);
  }
  out.CloseWrite();
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
