// Tests of the console on the platform's real descriptors: a reader that has gone, a full
// device, a write larger than a pipe holds, and every byte of a pipe as it is. One table for
// every platform; what differs, the pipe and its calls, is at the top.
#include "fd_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)
// An anonymous pipe as two C runtime descriptors in binary mode.
bool OpenPipe(int fds[2]) { return _pipe(fds, 1 << 16, _O_BINARY) == 0; }
void CloseFd(int fd) { _close(fd); }
long ReadFd(int fd, char* buffer, unsigned size) { return _read(fd, buffer, size); }
void WriteFd(int fd, const std::string& bytes) {
  _write(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
}
int OpenFullDevice() { return -1; }  // Windows has no device that is always full
#else
bool OpenPipe(int fds[2]) { return pipe(fds) == 0; }
void CloseFd(int fd) { close(fd); }
long ReadFd(int fd, char* buffer, unsigned size) { return read(fd, buffer, size); }
void WriteFd(int fd, const std::string& bytes) {
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    ADD_FAILURE() << "the test's own write fell short";
  }
}
int OpenFullDevice() { return open("/dev/full", O_WRONLY); }
#endif

struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (OpenPipe(fds)) read = fds[0], write = fds[1];
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() {
    if (read >= 0) CloseFd(read);
    read = -1;
  }
  void CloseWrite() {
    if (write >= 0) CloseFd(write);
    write = -1;
  }
  // Everything until the writer closes; `into` grows as it comes.
  void ReadAll(std::string& into) const {
    char block[65536];
    for (long n; (n = ReadFd(read, block, sizeof block)) > 0;)
      into.append(block, static_cast<std::size_t>(n));
  }
};

enum class Output {
  Pipe,        // a pipe that a second thread drains
  ClosedPipe,  // a pipe whose reader has gone
  FullDevice,  // /dev/full, where there is one
};

struct Case {
  const char* why;
  std::string input;  // all there is on standard input
  Output output;
  std::string written;   // before the first read
  std::string answers;   // each answer read, in brackets
  ReadResult last;       // what the read after them gave
  std::string received;  // on standard output, when it is a pipe
  std::string error;     // on standard error
  std::string kept;      // after `written`, a default that goes out from where it is
  std::string after;     // and what follows it
};

TEST(FdStreams, ReadAndWriteTheRealDescriptors) {
  PrepareProcessStreams();  // a reader that has gone is a failed write, not a signal
  const std::string big(1 << 20, 'q');
  const Case cases[] = {
      {"a reader that has gone is a failed write", "", Output::ClosedPipe, "Q? ", "",
       ReadResult::Failed, "", "venus-au: cannot write standard output: Broken pipe\n", "", ""},
      {"a full device is a failed write", "", Output::FullDevice, "Q? ", "", ReadResult::Failed, "",
       "venus-au: cannot write standard output: No space left on device\n", "", ""},
      {"a write larger than the pipe is completed", "", Output::Pipe, big, "", ReadResult::End,
       big + "\r\n", "", "", ""},
      {"byte 26 is an ordinary byte, even at the start of a line; line ends stay as sent",
       "a\r\n\x1a\nb\x1a\n\x1a", Output::Pipe, "\r\n", "[a][\x1a][b\x1a][\x1a]", ReadResult::End,
       "\r\n\r\n", "", "", ""},
      {"a huge default kept where it is goes out between its neighbours, larger than the pipe", "",
       Output::Pipe, "Q? (", "", ReadResult::End, "Q? (" + big + ") \r\n", "", big, ") "},
      {"and a reader that has gone fails that write", "", Output::ClosedPipe, "Q? (", "",
       ReadResult::Failed, "", "venus-au: cannot write standard output: Broken pipe\n", big, ") "},
      {"as a full device does", "", Output::FullDevice, "Q? (", "", ReadResult::Failed, "",
       "venus-au: cannot write standard output: No space left on device\n", big, ") "},
  };
  for (const Case& row : cases) {
    Pipe in, out, error;
    WriteFd(in.write, row.input);
    in.CloseWrite();
    int out_fd = out.write;
    std::string received, reported;
    std::thread reader;
    if (row.output == Output::ClosedPipe) out.CloseRead();
    if (row.output == Output::Pipe) reader = std::thread([&] { out.ReadAll(received); });
    if (row.output == Output::FullDevice && (out_fd = OpenFullDevice()) < 0) continue;
    std::string answers;
    ReadResult last = ReadResult::Line;
    {
      FdStreams streams(in.read, out_fd, error.write);
      Console console(streams);
      console.Write(row.written);
      console.WriteKept(row.kept);
      console.Write(row.after);
      for (std::string answer; (last = console.ReadAnswer(answer)) == ReadResult::Line;) {
        answers += "[" + answer + "]";
      }
    }
    if (row.output == Output::FullDevice) CloseFd(out_fd);
    out.CloseWrite();
    if (reader.joinable()) reader.join();
    error.CloseWrite();
    error.ReadAll(reported);
    EXPECT_EQ(answers, row.answers) << row.why;
    EXPECT_EQ(last, row.last) << row.why;
    if (row.output == Output::Pipe) {
      EXPECT_EQ(received, row.received) << row.why;
    }
    EXPECT_EQ(reported, row.error) << row.why;
  }
}

}  // namespace
