// The console streams of venus-au-utf8: the dialogue's code page 850 bytes as UTF-8 and back.
#pragma once

#include <cstddef>
#include <string_view>

#include "console.h"

// UTF-8 to code page 850, one character to one byte, for input that comes in pieces.
//   "s\xC3\xBC" "d"           -> "s\x81" "d" (sü d, cut anywhere, even inside the ü)
//   "51,47\xC2\xB0"           -> "51,47\xF8" (the degree sign is in the code page)
//   "\xE2\x82\xAC" (€)        -> "?"  (a character the code page lacks is one question mark)
//   "\xFF", "\xC3" "x"        -> "?", "?x"  (a byte that cannot stand there is one question mark;
//                                  each broken sequence as long as it was valid is one, so the
//                                  bytes after it stay where they are)
//   "\xC3" then end of input  -> "?"
// The result is never longer than what went in, so the conversion runs in place.
class Utf8Decoder {
 public:
  // Converts the `size` bytes at `bytes` in place; returns how many bytes of code page 850 are
  // now at `bytes`. A character cut off at the end is held back, to be completed by the next
  // call: it comes first in the bytes handed to that call (see Resume).
  std::size_t Convert(char* bytes, std::size_t size);
  // Copies the held-back bytes (at most 3) to `to` and returns their number; they are to be
  // converted again, with what follows, by the next Convert, and stay held until then (or until
  // Finish, at the end of input).
  std::size_t Resume(char* to);
  // At the end of input: writes "?" to `to` for a held-back incomplete character and returns 1,
  // or returns 0 when nothing is held back.
  std::size_t Finish(char* to);

 private:
  char held_[3] = {};
  std::size_t held_size_ = 0;
};

// Puts `inner` (the real descriptors, or streams in memory under test) behind the conversion:
// what the dialogue writes goes out as UTF-8, what is typed in UTF-8 reaches it as code page
// 850. Out, every byte is the character it stands for in that code page: ASCII, BEL, CR and LF
// are themselves; 0x84 "ä" becomes C3 A4, 0xE1 "ß" C3 9F, 0xF8 "°" C2 B0, and 0xB0 "░"
// E2 96 91. Every one of the 256 bytes has a form of its own, so nothing is lost. Output of ASCII
// alone is handed on as it is; other output is converted through a buffer of its own, so that a
// question still costs one write and a huge default no memory beyond that buffer. Failures of
// `inner` are passed on unchanged, to be reported as the console reports them; the reports
// themselves are ASCII.
class Utf8Streams final : public ConsoleStreams {
 public:
  explicit Utf8Streams(ConsoleStreams& inner) : inner_(inner) {}
  // `size` must be at least 4, room for a held-back character and one byte more.
  int ReadIn(char* buffer, std::size_t size, std::size_t& count) override;
  int WriteOut(std::string_view bytes) override { return WriteOutPieces(&bytes, 1); }
  int WriteOutPieces(const std::string_view* pieces, std::size_t count) override;
  void PrepareRoom(char* room, std::size_t size) override { inner_.PrepareRoom(room, size); }
  void WriteError(std::string_view bytes) override { inner_.WriteError(bytes); }

 private:
  static constexpr std::size_t OutputRoom = 64 * 1024;
  ConsoleStreams& inner_;
  Utf8Decoder decoder_;
  bool ended_ = false;
  char output_[OutputRoom];
};
