// The console the dialogue talks through: buffered output, whole input lines, failure reports.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "answer_text.h"

// The three byte streams behind a console. The program runs on file descriptors 0, 1 and 2;
// the tests run the whole dialogue on streams in memory.
class ConsoleStreams {
 public:
  virtual ~ConsoleStreams() = default;
  // Reads at most `size` bytes of standard input into `buffer` and sets `count`, which is 0 at
  // end of input. Returns 0, or the errno value of a read that failed.
  virtual int ReadIn(char* buffer, std::size_t size, std::size_t& count) = 0;
  // Writes all of `bytes` to standard output. Returns 0, or the errno value of the failure.
  virtual int WriteOut(std::string_view bytes) = 0;
  // Writes the `count` pieces at `pieces` one after the other, as WriteOut of them joined would
  // write them. This one writes each in turn; the descriptors gather them into one system call.
  virtual int WriteOutPieces(const std::string_view* pieces, std::size_t count);
  // Readies the `size` bytes of fresh memory at `room`, which reads are about to fill, where the
  // system can do that at once rather than a page at a time as the reads first write it. Only a
  // hint: this one does nothing.
  virtual void PrepareRoom(char* room, std::size_t size) {
    static_cast<void>(room);
    static_cast<void>(size);
  }
  // Writes `bytes` to standard error; there is nowhere left to report a failure of that.
  virtual void WriteError(std::string_view bytes) = 0;
};

// The reason for a failure of reading or writing, in the same words on every build: each C
// library words these in its own way (out of memory is "Not enough space" on Windows and "Out
// of memory" in WebAssembly, an I/O error "I/O error" there), so the ones a console can meet
// are worded here ("No space left on device" for ENOSPC); any other is the library's own.
std::string_view FailureReason(int error);

enum class ReadResult {
  Line,    // a line was read (the last one may lack its line feed)
  End,     // standard input is exhausted: the dialogue is over
  Failed,  // a read or write failed and was reported: the dialogue is over
};

// Output is collected and goes out in one write just before the next read, so a question costs
// one write however many pieces it was built from. Input is read in large blocks.
//
// A failed read is reported on standard output ("venus-au: cannot read standard input: ..."),
// a failed write on standard error ("venus-au: cannot write standard output: ..."); after either
// the console is dead: writes are dropped, reads fail, and ExitStatus() is 1.
class Console {
 public:
  explicit Console(ConsoleStreams& streams);

  // Appends `bytes` to what goes out before the next read.
  void Write(std::string_view bytes) {
    if (char* to = Append(bytes.size()); to != nullptr && !bytes.empty()) {
      std::memcpy(to, bytes.data(), bytes.size());
    }
  }
  // Room for `size` more bytes at the end of what goes out, for the caller to fill at once
  // before anything else is written; nullptr once the console has failed. A question and its
  // default are copied in so, without a call for every piece.
  char* Append(std::size_t size) {
    if (failed_) return nullptr;
    if (size > output_capacity_ - output_size_) Grow(size);
    char* to = output_.get() + output_size_;
    output_size_ += size;
    return to;
  }
  // Appends `bytes` that stay as they are, where they are, until the next read: the default of
  // the question about to be asked, after its question. From KeptFrom bytes on they go out from
  // there, not copied, so that a huge default costs no second copy of itself (one such run
  // between two reads, after some bytes written: any other is copied).
  void WriteKept(std::string_view bytes) {
    if (bytes.size() >= KeptFrom && kept_.data() == nullptr && output_size_ > 0) {
      kept_ = bytes;
      kept_at_ = output_size_;
      unusual_ = true;
    } else {
      Write(bytes);
    }
  }
  static constexpr std::size_t KeptFrom = 64 * 1024;
  // Appends `text` and the line end CR LF.
  void WriteLine(std::string_view text = {}) {
    if (char* to = Append(text.size() + 2)) {
      if (!text.empty()) std::memcpy(to, text.data(), text.size());
      to[text.size()] = '\r';
      to[text.size() + 1] = '\n';
    }
  }
  // Sends everything written so far. False once the console has failed.
  bool Flush();

  // Flushes, then reads one line, the answer to a question: every byte up to the line feed,
  // which is not part of it, and no carriage return. A last line without a line feed still
  // counts. A non-empty line replaces `answer`, an empty one (Enter) leaves it as it was. At end
  // of input one line end is written (the user's Enter never came) and End is returned.
  //
  // A line whose line feed is in the input buffer already is copied into `answer` straight from
  // it. Every other line needs a fresh read and is gathered in the console's own buffer first,
  // and handed over without a copy; at a terminal, where each read brings one line, that is
  // every answer. Beyond its first block of input a line is read straight into that buffer. So
  // an answer is copied once at most on its way from the input to the next default shown, which
  // WriteKept does not copy either.
  // The room of a huge answer (over 1 MiB) is given back when a shorter one replaces it, so that
  // a run does not keep it to its end.
  ReadResult ReadAnswer(AnswerText& answer);
  // The same for an answer kept in a std::string, which the line is copied into.
  ReadResult ReadAnswer(std::string& answer) {
    AnswerText line;
    const ReadResult result = ReadAnswer(line);
    if (result == ReadResult::Line && !answer_kept_) answer.assign(line.data(), line.size());
    return result;
  }
  // The same for a letter question, whose answer is the LAST byte of the line: "s" gives 's',
  // "south" 'h'. Enter leaves `letter` as it was. Nothing of the line is kept but that byte, so a
  // huge line takes no memory.
  ReadResult ReadAnswer(char& letter);
  // After either ReadAnswer gave a Line: whether that line was empty, Enter, which left the
  // answer as it was.
  bool AnswerKept() const { return answer_kept_; }

  // Ends the console as a failed read does, with the report "venus-au: cannot read standard
  // input: Cannot allocate memory", for the caller that ran out of memory. Output not yet sent
  // is dropped unsent: it may be the huge text that used the memory up.
  void FailOutOfMemory();

  // 0 while everything went well (end of input included), 1 after a failed read or write.
  int ExitStatus() const { return failed_ ? 1 : 0; }

 private:
  void Grow(std::size_t size);
  bool FlushUnusual();
  template <bool KeepText>
  std::string_view NextLine();
  std::string_view GatherLine();
  std::string_view SkipLine();
  std::size_t DropReturns(char* begin, std::size_t length);
  bool TakeLine(AnswerText& line);
  bool ReadOn(bool& fed, bool& returns);
  bool Fill();
  void FindReturn();
  std::string_view EndOfInput();
  // What ended the dialogue when no line came: a failure, or else the end of input.
  ReadResult Ended() const { return failed_ ? ReadResult::Failed : ReadResult::End; }
  void FailRead(int error);
  void FailWrite(int error);

  ConsoleStreams& streams_;
  // Output waiting for the next read is output_[0, output_size_); appending is a plain copy.
  std::unique_ptr<char[]> output_;
  std::size_t output_size_ = 0;
  std::size_t output_capacity_ = 0;
  // A run of bytes that goes out from where it is (WriteKept), after output_[0, kept_at_).
  std::string_view kept_;
  std::size_t kept_at_ = 0;
  bool unusual_ = false;  // a run kept, or a buffer grown beyond what is kept: Flush's other way
  // The input block, made at the first read; until then input_ points at no_input_.
  std::unique_ptr<char[]> input_block_;
  char* input_ = no_input_;
  static char no_input_[1];
  std::size_t start_ = 0;  // unread input is input_[start_, end_)
  std::size_t end_ = 0;
  std::size_t next_return_ = 0;  // the first CR in input_[start_, end_), or end_
  AnswerText spill_;          // a line that needed a fresh read, gathered before it is handed over
  std::size_t prepared_ = 0;  // the bytes of spill_'s room readied for reads (PrepareRoom)
  char last_byte_ = 0;        // of a letter's line that needed a fresh read, other than a CR
  bool answer_kept_ = false;
  bool at_end_ = false;
  bool failed_ = false;
};
