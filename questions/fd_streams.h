// The console streams on the process's own standard input, output and error.
#pragma once

#include "console.h"

// Streams on real file descriptors. Interrupted calls are retried and short writes completed.
// A closed pipe is a failed write only if SIGPIPE is ignored, which PrepareProcessStreams sees to.
// The platform's file (fd_streams_posix.cc or its Windows counterpart) implements it.
class FdStreams final : public ConsoleStreams {
 public:
  FdStreams(int in = 0, int out = 1, int error = 2) : in_(in), out_(out), error_(error) {}
  int ReadIn(char* buffer, std::size_t size, std::size_t& count) override;
  int WriteOut(std::string_view bytes) override;
  int WriteOutPieces(const std::string_view* pieces, std::size_t count) override;
  void PrepareRoom(char* room, std::size_t size) override;
  void WriteError(std::string_view bytes) override;

 private:
  int in_, out_, error_;
};

// Readies the process's own descriptors before the first FdStreams on them is used: a reader
// that goes away is a failed write to report, not a reason to die silently.
void PrepareProcessStreams();
