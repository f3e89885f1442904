// Runs the dialogue on standard input and writes each chunk of output it sends between two
// reads to standard output as a 4-byte length and the bytes, for the floor program to replay.
#include <cstdint>
#include <cstdio>
#include <string>

#include "console.h"
#include "dialogue.h"
#include "fd_streams.h"

namespace {

class RecordingStreams final : public ConsoleStreams {
 public:
  int ReadIn(char* buffer, std::size_t size, std::size_t& count) override {
    return input_.ReadIn(buffer, size, count);
  }
  int WriteOut(std::string_view bytes) override {
    const auto size = static_cast<std::uint32_t>(bytes.size());
    chunks.append(reinterpret_cast<const char*>(&size), sizeof size).append(bytes);
    return 0;
  }
  void WriteError(std::string_view bytes) override { input_.WriteError(bytes); }

  std::string chunks;

 private:
  FdStreams input_;
};

}  // namespace

int main() {
  RecordingStreams streams;
  Console console(streams);
  const int status = RunDialogue(console);
  std::fwrite(streams.chunks.data(), 1, streams.chunks.size(), stdout);
  return status;
}
