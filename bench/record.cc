// Runs the dialogue on standard input and writes each chunk of output it sends between two
// reads to standard output as a 4-byte length and the bytes, for the floor program to replay.
// Usage: record [--one-byte] < input > chunks
// With --one-byte each chunk keeps only its first byte: the same writes and reads for the floor,
// from a recording a fraction of the size, to show that its size costs the floor nothing.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console.h"
#include "dialogue.h"
#include "fd_streams.h"

namespace {

class RecordingStreams final : public ConsoleStreams {
 public:
  explicit RecordingStreams(bool one_byte) : one_byte_(one_byte) {}
  int ReadIn(char* buffer, std::size_t size, std::size_t& count) override {
    return input_.ReadIn(buffer, size, count);
  }
  int WriteOut(std::string_view bytes) override {
    if (one_byte_) bytes = bytes.substr(0, 1);
    const auto size = static_cast<std::uint32_t>(bytes.size());
    chunks.append(reinterpret_cast<const char*>(&size), sizeof size).append(bytes);
    return 0;
  }
  // A question with a huge default comes in pieces, and goes out in one write: one chunk.
  int WriteOutPieces(const std::string_view* pieces, std::size_t count) override {
    std::string joined;
    for (std::size_t i = 0; i < count; ++i) joined.append(pieces[i]);
    return WriteOut(joined);
  }
  void WriteError(std::string_view bytes) override { input_.WriteError(bytes); }

  std::string chunks;

 private:
  bool one_byte_;
  FdStreams input_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool one_byte = argc == 2 && std::strcmp(argv[1], "--one-byte") == 0;
  if (argc > 2 || (argc == 2 && !one_byte)) return 2;
  RecordingStreams streams(one_byte);
  Console console(streams);
  const int status = RunDialogue(console);
  std::fwrite(streams.chunks.data(), 1, streams.chunks.size(), stdout);
  return status;
}
