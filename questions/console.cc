// The console the dialogue talks through: buffered output, whole input lines, failure reports.
#include "console.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t InputBlock = 64 * 1024;
constexpr std::size_t InitialOutput = 4 * 1024;
// An output buffer that once held a huge default is let go rather than kept for the run, and so
// is the room of a huge answer once a short one has replaced it.
constexpr std::size_t KeptOutputCapacity = 1024 * 1024;
constexpr std::size_t KeptAnswerCapacity = 1024 * 1024;
// The room of a long line readied for reads at a time, ahead of them.
constexpr std::size_t PreparedAhead = 1024 * 1024;

// The reason for a failure of reading or writing, in the same words on every build: each C
// library words these in its own way (out of memory is "Not enough space" on Windows and
// "Out of memory" in WebAssembly, an I/O error "I/O error" there), so the ones a console can
// meet are worded here; any other is the library's own.
std::string_view Reason(int error) {
  static constexpr struct {
    int error;
    const char* words;
  } Reasons[] = {{EPERM, "Operation not permitted"},
                 {EIO, "Input/output error"},
                 {ENXIO, "No such device or address"},
                 {EBADF, "Bad file descriptor"},
                 {ENOMEM, "Cannot allocate memory"},
                 {EACCES, "Permission denied"},
                 {EISDIR, "Is a directory"},
                 {EINVAL, "Invalid argument"},
                 {EFBIG, "File too large"},
                 {ENOSPC, "No space left on device"},
                 {EPIPE, "Broken pipe"}};
  for (const auto& reason : Reasons) {
    if (reason.error == error) return reason.words;
  }
  return std::strerror(error);
}

// A report line "\r\nvenus-au: cannot WHAT: REASON\r\n", made in place: reporting allocates
// nothing, as it may be running out of memory that is reported.
class ReportLine {
 public:
  ReportLine(std::string_view what, int error) {
    Add("\r\nvenus-au: cannot ");
    Add(what);
    Add(": ");
    Add(Reason(error).substr(0, 100));
    Add("\r\n");
  }
  // With the line ends of standard output, and as standard error takes it, ended by a line feed.
  std::string_view Framed() const { return {text_, size_}; }
  std::string_view Plain() {
    text_[size_ - 2] = '\n';
    return {text_ + 2, size_ - 3};
  }

 private:
  void Add(std::string_view part) {  // the parts are short: a reason is cut at 100 bytes
    const std::size_t taken = std::min(part.size(), sizeof text_ - size_);
    std::memcpy(text_ + size_, part.data(), taken);
    size_ += taken;
  }

  char text_[200];
  std::size_t size_ = 0;
};

// The last byte other than a CR of the `size` bytes at `bytes`, into `last`: false when there is
// none.
bool LastNotReturn(const char* bytes, std::size_t size, char& last) {
  for (std::size_t i = size; i-- > 0;) {
    if (bytes[i] != '\r') {
      last = bytes[i];
      return true;
    }
  }
  return false;
}

}  // namespace

std::string_view FailureReason(int error) { return Reason(error); }

// Making a console allocates nothing: the output buffer comes with the first write and the input
// block with the first read, both inside the dialogue, so that running out of memory at start-up
// happens where the dialogue reports it.
char Console::no_input_[1] = {};

Console::Console(ConsoleStreams& streams) : streams_(streams) {}

int ConsoleStreams::WriteOutPieces(const std::string_view* pieces, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (const int error = WriteOut(pieces[i])) return error;
  }
  return 0;
}

// Doubles the buffer, or makes it exactly large enough when that is more: a huge default is
// then held once, not twice over.
void Console::Grow(std::size_t size) {
  const std::size_t needed = output_size_ + size;
  const std::size_t capacity = std::max(needed, std::max(2 * output_capacity_, InitialOutput));
  std::unique_ptr<char[]> grown(new char[capacity]);
  if (output_size_ > 0) std::memcpy(grown.get(), output_.get(), output_size_);
  output_ = std::move(grown);
  output_capacity_ = capacity;
  if (capacity > KeptOutputCapacity) unusual_ = true;
}

bool Console::Flush() {
  // A failed console holds no output (Append takes none), so one test covers both.
  if (output_size_ == 0) return !failed_;
  if (unusual_) return FlushUnusual();
  const int error = streams_.WriteOut({output_.get(), output_size_});
  output_size_ = 0;
  if (error == 0) return true;
  FailWrite(error);
  return false;
}

// The output with a run kept where it is, the three pieces in one write, or from a buffer that
// grew huge, which is let go after it. Only a huge default or a huge output comes this way.
[[gnu::noinline]] bool Console::FlushUnusual() {
  const std::string_view pieces[] = {
      {output_.get(), kept_at_}, kept_, {output_.get() + kept_at_, output_size_ - kept_at_}};
  const int error = kept_.data() != nullptr ? streams_.WriteOutPieces(pieces, 3)
                                            : streams_.WriteOut({output_.get(), output_size_});
  kept_ = {};
  output_size_ = 0;
  unusual_ = false;
  if (output_capacity_ > KeptOutputCapacity) {
    output_.reset();
    output_capacity_ = 0;
  }
  if (error == 0) return true;
  FailWrite(error);
  return false;
}

ReadResult Console::ReadAnswer(AnswerText& answer) {
  const std::string_view found = NextLine<true>();
  if (found.data() == nullptr) return Ended();
  answer_kept_ = found.empty();
  if (answer_kept_) return ReadResult::Line;
  if (found.data() == spill_.data()) {
    answer.swap(spill_);  // a line gathered across reads is not copied again
    if (spill_.capacity() > KeptAnswerCapacity) spill_.Release();
  } else {
    // Most answers are as long as the ones they replace (a letter, a time, the contact): copied
    // over them in place. A short one replacing a huge one lets the huge room go.
    if (answer.capacity() > KeptAnswerCapacity) answer.Release();
    answer.Replace(found);
  }
  return ReadResult::Line;
}

ReadResult Console::ReadAnswer(char& letter) {
  const std::string_view found = NextLine<false>();
  if (found.data() == nullptr) return Ended();
  answer_kept_ = found.empty();
  if (!answer_kept_) letter = found.back();
  return ReadResult::Line;
}

// Flushes, then finds the next line: in the input buffer when the line feed is there already,
// viewed there until the next read, or else gathered into spill_ across reads (KeepText), or,
// for a letter, read through with only its last byte kept. A view without data (not an empty
// one) when there is no line: at end of input, or after a failure. It comes back in two
// registers, so that the questions need no room on the stack for it.
template <bool KeepText>
std::string_view Console::NextLine() {
  if (!Flush()) return {};
  char* begin = input_ + start_;
  const void* feed = std::memchr(begin, '\n', end_ - start_);
  if (feed == nullptr) return KeepText ? GatherLine() : SkipLine();
  auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - begin);
  start_ += length + 1;
  // A CR before the line feed belongs to the line end; any other is dropped as well. Where the
  // next one stands is known, so a line without one is not searched for it.
  if (next_return_ < start_) length = DropReturns(begin, length);
  return {begin, length};
}

// The CRs of the line of `length` bytes at `begin` dropped in place, and the next one found: its
// new length. Out of the way of the common line, which has none.
[[gnu::noinline]] std::size_t Console::DropReturns(char* begin, std::size_t length) {
  length = static_cast<std::size_t>(std::remove(begin, begin + length, '\r') - begin);
  FindReturn();
  return length;
}

// A line that needs a fresh read: gathered into spill_ block by block, each part known to hold a
// CR or not. Once per block of input at most, so out of line.
[[gnu::noinline]] std::string_view Console::GatherLine() {
  bool returns = next_return_ < end_;
  spill_.Replace({input_ + start_, end_ - start_});
  prepared_ = spill_.size();
  start_ = end_;
  for (;;) {
    if (at_end_) {
      if (spill_.empty()) return EndOfInput();
      break;
    }
    bool fed = false;
    if (spill_.size() < InputBlock) {
      // The most lines that cross a block's end are short: through the input block, as all others.
      if (!Fill()) return {};
      fed = TakeLine(spill_);
      if (next_return_ < start_) {  // the part just taken holds a CR
        returns = true;
        FindReturn();
      }
    } else if (!ReadOn(fed, returns)) {
      return {};
    }
    if (fed) break;
  }
  if (returns) {
    char* const bytes = spill_.data();
    spill_.Truncate(
        static_cast<std::size_t>(std::remove(bytes, bytes + spill_.size(), '\r') - bytes));
  }
  return spill_;
}

// A long line goes on by reads straight into its room in spill_, a block's worth each, so that
// it is not copied at all on its way in, and what follows its line feed fits the input block,
// where it goes. `fed` when the line feed came, and `returns` when a CR did.
bool Console::ReadOn(bool& fed, bool& returns) {
  char* const room = spill_.MakeRoom(InputBlock);
  if (spill_.size() + InputBlock > prepared_) {  // the next stretch of room, readied at once
    const std::size_t from = std::max(prepared_, spill_.size());
    prepared_ = std::min(spill_.capacity(), from + PreparedAhead);
    streams_.PrepareRoom(spill_.data() + from, prepared_ - from);
  }
  std::size_t got = 0;
  if (const int error = streams_.ReadIn(room, InputBlock, got)) {
    FailRead(error);
    return false;
  }
  at_end_ = got == 0;
  const char* const feed = static_cast<const char*>(std::memchr(room, '\n', got));
  const std::size_t taken = feed != nullptr ? static_cast<std::size_t>(feed - room) : got;
  returns = returns || std::memchr(room, '\r', taken) != nullptr;
  spill_.Extend(taken);
  fed = feed != nullptr;
  if (fed) {  // the input block was made by the reads that began the line
    end_ = got - taken - 1;
    std::memcpy(input_, feed + 1, end_);
    start_ = 0;
    FindReturn();
  }
  return true;
}

// A letter's line that needs a fresh read: read through block by block, keeping only its last
// byte other than a CR, so that a huge answer to a letter question is neither gathered nor
// copied. The view is that byte, or empty when the line holds only CRs. Out of line, as
// GatherLine.
[[gnu::noinline]] std::string_view Console::SkipLine() {
  bool read = start_ < end_;  // some of the line: at end of input, even CRs alone make a line
  bool kept = LastNotReturn(input_ + start_, end_ - start_, last_byte_);
  start_ = end_;
  for (;;) {
    if (at_end_) {
      if (!read) return EndOfInput();
      break;
    }
    if (!Fill()) return {};
    const char* const feed = static_cast<const char*>(std::memchr(input_, '\n', end_));
    const std::size_t part = feed != nullptr ? static_cast<std::size_t>(feed - input_) : end_;
    read = read || part > 0;
    kept = LastNotReturn(input_, part, last_byte_) || kept;
    start_ = feed != nullptr ? part + 1 : part;
    if (next_return_ < start_) FindReturn();
    if (feed != nullptr) break;
  }
  return {&last_byte_, kept ? 1u : 0u};
}

// Moves the buffered bytes up to the next line feed into `line`; true if the line feed was there.
bool Console::TakeLine(AnswerText& line) {
  const char* begin = input_ + start_;
  const std::size_t size = end_ - start_;
  const char* feed = static_cast<const char*>(std::memchr(begin, '\n', size));
  const std::size_t taken = feed != nullptr ? static_cast<std::size_t>(feed - begin) : size;
  line.Append({begin, taken});
  start_ += feed != nullptr ? taken + 1 : taken;
  return feed != nullptr;
}

bool Console::Fill() {
  start_ = end_ = 0;
  if (!input_block_) {
    input_block_.reset(new char[InputBlock]);
    input_ = input_block_.get();
  }
  const int error = streams_.ReadIn(input_, InputBlock, end_);
  if (error != 0) {
    end_ = 0;
    FailRead(error);
    return false;
  }
  at_end_ = end_ == 0;
  FindReturn();
  return true;
}

// Finds the first CR of the unread input.
void Console::FindReturn() {
  const char* begin = input_ + start_;
  const void* found = std::memchr(begin, '\r', end_ - start_);
  next_return_ = found != nullptr
                     ? start_ + static_cast<std::size_t>(static_cast<const char*>(found) - begin)
                     : end_;
}

// At end of input the question is ended with the line end that the user's Enter never brought.
std::string_view Console::EndOfInput() {
  WriteLine();
  Flush();
  return {};
}

// A failed read is reported where the dialogue goes, standard output, unless that fails too. The
// question it interrupts is ended first, so that the report stands on a line of its own.
// Failures are rare and out of the way of the common path.
[[gnu::cold, gnu::noinline]] void Console::FailRead(int error) {
  failed_ = true;
  ReportLine report("read standard input", error);
  if (streams_.WriteOut(report.Framed()) != 0) streams_.WriteError(report.Plain());
}

[[gnu::cold, gnu::noinline]] void Console::FailWrite(int error) {
  failed_ = true;
  streams_.WriteError(ReportLine("write standard output", error).Plain());
}

void Console::FailOutOfMemory() {
  output_.reset();
  output_size_ = output_capacity_ = 0;
  kept_ = {};
  unusual_ = false;
  if (!failed_) FailRead(ENOMEM);
}
