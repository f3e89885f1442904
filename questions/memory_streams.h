// Console streams in memory, so that the whole dialogue runs in-process under test.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console.h"

class MemoryStreams final : public ConsoleStreams {
 public:
  explicit MemoryStreams(std::string input) : input_(std::move(input)) {}

  int ReadIn(char* buffer, std::size_t size, std::size_t& count) override;
  int WriteOut(std::string_view bytes) override;
  // One write of the pieces joined, as the descriptors make it.
  int WriteOutPieces(const std::string_view* pieces, std::size_t count) override;
  void WriteError(std::string_view bytes) override;

  std::string out;    // everything written to standard output
  std::string error;  // everything written to standard error
  int writes = 0;     // WriteOut calls, failed ones included
  int reads = 0;      // ReadIn calls

  // Like a person at a terminal: each read hands over one line at most and echoes it to `out`,
  // its line feed as CR LF, so that `out` shows what the screen shows.
  bool terminal = false;
  // At most this many bytes per read, to cut lines across reads.
  std::size_t read_limit = static_cast<std::size_t>(-1);
  // Once `read_error_at` bytes have been handed over, reads fail with `read_error`.
  int read_error = 0;
  std::size_t read_error_at = 0;
  // Writes fail with `write_error` once `out` would grow beyond `write_room` bytes.
  int write_error = 0;
  std::size_t write_room = 0;

 private:
  std::string input_;
  std::size_t position_ = 0;
};
