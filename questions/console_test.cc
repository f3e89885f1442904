// Tests of the console: lines across reads, one write per read, end of input, failures.
#include "console.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "memory_streams.h"

namespace {

std::vector<std::string> ReadAll(MemoryStreams& streams) {
  Console console(streams);
  std::vector<std::string> lines;
  std::string line;
  while (console.ReadLine(line) == ReadResult::kLine) lines.push_back(line);
  return lines;
}

TEST(Console, SplitsLinesWhereverTheReadsCutThem) {
  const std::string input = "one\r\ntwo\n\nth\rree\r\n\r\n\rlast";
  const std::vector<std::string> expected = {"one", "two", "", "three", "", "last"};
  for (std::size_t limit : {1u, 2u, 3u, 7u, 100u}) {
    MemoryStreams streams(input);
    streams.read_limit = limit;
    EXPECT_EQ(ReadAll(streams), expected) << limit;
  }
}

TEST(Console, ReadsALongLineInBlocks) {
  MemoryStreams streams(std::string(1 << 20, 'a') + "\nb\n");
  EXPECT_EQ(ReadAll(streams), (std::vector<std::string>{std::string(1 << 20, 'a'), "b"}));
  EXPECT_LT(streams.reads, 40) << "read in blocks, not byte by byte";
}

TEST(Console, WritesOnceBeforeEachReadAndNotAtAllWhenIdle) {
  MemoryStreams streams("a\nb\n");
  Console console(streams);
  std::string line;
  console.Write("x");
  console.Write("\a");
  console.WriteLine("y");
  EXPECT_EQ(streams.writes, 0);
  EXPECT_EQ(console.ReadLine(line), ReadResult::kLine);
  EXPECT_EQ(streams.writes, 1);
  EXPECT_EQ(console.ReadLine(line), ReadResult::kLine);
  EXPECT_EQ(streams.writes, 1) << "nothing to write";
  EXPECT_EQ(streams.out, "x\ay\r\n");
}

TEST(Console, EndOfInputWritesOneLineEndAndStaysEnded) {
  MemoryStreams streams("a");
  Console console(streams);
  std::string line;
  console.Write("Q? ");
  EXPECT_EQ(console.ReadLine(line), ReadResult::kLine);
  EXPECT_EQ(line, "a");
  console.Write("Q? ");
  EXPECT_EQ(console.ReadLine(line), ReadResult::kEnd);
  EXPECT_EQ(streams.out, "Q? Q? \r\n");
  EXPECT_EQ(console.ExitStatus(), 0);
  EXPECT_EQ(streams.reads, 2) << "end of input is not read twice";
}

TEST(Console, AFailedReadIsReportedOnStandardOutput) {
  MemoryStreams streams("a\nb");
  streams.read_error = EIO;
  streams.read_error_at = 2;
  std::string line;
  Console console(streams);
  EXPECT_EQ(console.ReadLine(line), ReadResult::kLine);
  console.Write("Q? ");
  EXPECT_EQ(console.ReadLine(line), ReadResult::kFailed);
  EXPECT_EQ(streams.out, "Q? \r\nvenus-au: cannot read standard input: Input/output error\r\n");
  EXPECT_EQ(console.ExitStatus(), 1);
  console.Write("more");
  EXPECT_EQ(console.ReadLine(line), ReadResult::kFailed);
  EXPECT_EQ(streams.out, "Q? \r\nvenus-au: cannot read standard input: Input/output error\r\n")
      << "a dead console writes nothing more";
}

TEST(Console, AFailedWriteIsReportedOnStandardError) {
  MemoryStreams streams("a\n");
  streams.write_error = ENOSPC;
  std::string line;
  Console console(streams);
  console.Write("Q? ");
  EXPECT_EQ(console.ReadLine(line), ReadResult::kFailed);
  EXPECT_EQ(streams.error, "venus-au: cannot write standard output: No space left on device\n");
  EXPECT_EQ(console.ExitStatus(), 1);
}

TEST(Console, AReadFailureThatCannotBeWrittenGoesToStandardError) {
  MemoryStreams streams("");
  streams.read_error = EISDIR;
  streams.write_error = ENOSPC;
  std::string line;
  Console console(streams);
  EXPECT_EQ(console.ReadLine(line), ReadResult::kFailed);
  EXPECT_EQ(streams.error, "venus-au: cannot read standard input: Is a directory\n");
}

// The same on real file descriptors.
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
  EXPECT_EQ(console.ReadLine(line), ReadResult::kFailed);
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
  EXPECT_EQ(console.ReadLine(line), ReadResult::kFailed);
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
    EXPECT_EQ(console.ReadLine(line), ReadResult::kEnd);
  }
  out.CloseWrite();
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
