// The console the dialogue talks through: buffered output, whole input lines, failure reports.
#include "console.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t InputBlock = 64 * 1024;
// An output buffer that once held a huge default is let go rather than kept for the run.
constexpr std::size_t KeptOutputCapacity = 1024 * 1024;

std::string Report(std::string_view what, int error) {
  return "venus-au: cannot " + std::string(what) + ": " + std::strerror(error);
}

}  // namespace

Console::Console(ConsoleStreams& streams) : streams_(streams), input_(InputBlock) {}

void Console::Write(std::string_view bytes) {
  if (!failed_) output_.insert(output_.end(), bytes.begin(), bytes.end());
}

void Console::Write(std::initializer_list<std::string_view> pieces) {
  if (failed_) return;
  std::size_t size = output_.size();
  for (std::string_view piece : pieces) size += piece.size();
  output_.reserve(size);
  for (std::string_view piece : pieces) output_.insert(output_.end(), piece.begin(), piece.end());
}

void Console::Write(std::string_view bytes, const unsigned char (&code)[256]) {
  const std::size_t at = output_.size();
  Write(bytes);
  // Most texts are plain ASCII and stay as they are: look before converting.
  unsigned char high = 0;
  for (char c : bytes) high |= static_cast<unsigned char>(c);
  if (failed_ || high < 128) return;
  for (std::size_t i = at; i < output_.size(); ++i) {
    output_[i] = static_cast<char>(code[static_cast<unsigned char>(output_[i])]);
  }
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

bool Console::Flush() {
  if (failed_) return false;
  if (output_.empty()) return true;
  const int error = streams_.WriteOut({output_.data(), output_.size()});
  output_.clear();
  if (output_.capacity() > KeptOutputCapacity) std::vector<char>().swap(output_);
  if (error != 0) FailWrite(error);
  return !failed_;
}

ReadResult Console::ReadLine(std::string& line) {
  line.clear();
  if (!Flush()) return ReadResult::Failed;
  while (!TakeLine(line)) {
    if (at_end_) {
      if (line.empty()) return EndOfInput();
      break;
    }
    if (!Fill()) return ReadResult::Failed;
  }
  // A CR before the line feed belongs to the line end; any other is dropped as well.
  if (std::memchr(line.data(), '\r', line.size()) != nullptr) {
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
  }
  return ReadResult::Line;
}

// Moves the buffered bytes up to the next line feed into `line`; true if the line feed was there.
bool Console::TakeLine(std::string& line) {
  const char* begin = input_.data() + start_;
  const std::size_t size = end_ - start_;
  const char* feed = static_cast<const char*>(std::memchr(begin, '\n', size));
  const std::size_t taken = feed != nullptr ? static_cast<std::size_t>(feed - begin) : size;
  line.append(begin, taken);
  start_ += feed != nullptr ? taken + 1 : taken;
  return feed != nullptr;
}

bool Console::Fill() {
  start_ = end_ = 0;
  const int error = streams_.ReadIn(input_.data(), input_.size(), end_);
  if (error != 0) {
    end_ = 0;
    FailRead(error);
    return false;
  }
  at_end_ = end_ == 0;
  return true;
}

ReadResult Console::EndOfInput() {
  WriteLine();
  return Flush() ? ReadResult::End : ReadResult::Failed;
}

// A failed read is reported where the dialogue goes, standard output, unless that fails too. The
// question it interrupts is ended first, so that the report stands on a line of its own.
void Console::FailRead(int error) {
  failed_ = true;
  const std::string report = Report("read standard input", error);
  if (streams_.WriteOut("\r\n" + report + "\r\n") != 0) streams_.WriteError(report + "\n");
}

void Console::FailWrite(int error) {
  failed_ = true;
  streams_.WriteError(Report("write standard output", error) + "\n");
}

void Console::FailOutOfMemory() {
  std::vector<char>().swap(output_);
  if (!failed_) FailRead(ENOMEM);
}
