// The console streams of venus-au-utf8: the dialogue's code page 850 bytes as UTF-8 and back.
#include "utf8_streams.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "cp850_table.h"

namespace {

constexpr char Unknown = '?';

// The UTF-8 form of each high byte: its length and up to three bytes.
struct Utf8Form {
  unsigned char size;
  char bytes[3];
};

constexpr std::array<Utf8Form, 128> MakeForms() {
  std::array<Utf8Form, 128> forms{};
  for (std::size_t i = 0; i < 128; ++i) {
    const unsigned code = Cp850HighHalf[i];
    if (code < 0x800) {
      forms[i] = {
          2, {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F)), 0}};
    } else {
      forms[i] = {
          3,
          {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
           static_cast<char>(0x80 | (code & 0x3F))}};
    }
  }
  return forms;
}
constexpr std::array<Utf8Form, 128> Forms = MakeForms();

// Code page 850 holds every character from U+00A0 to U+00FF: their bytes by code, from U+00A0.
constexpr std::array<unsigned char, 96> MakeLatin1() {
  std::array<unsigned char, 96> bytes{};
  for (std::size_t i = 0; i < 128; ++i) {
    if (Cp850HighHalf[i] >= 0xA0 && Cp850HighHalf[i] <= 0xFF) {
      bytes[Cp850HighHalf[i] - 0xA0] = static_cast<unsigned char>(0x80 + i);
    }
  }
  return bytes;
}
constexpr std::array<unsigned char, 96> Latin1 = MakeLatin1();

// The few characters beyond U+00FF that the code page holds (a dotless i, the florin, a double
// low line, box drawing and shades), by code, with their bytes.
struct Beyond {
  char16_t code;
  unsigned char byte;
};
constexpr std::size_t BeyondCount() {
  std::size_t n = 0;
  for (const char16_t code : Cp850HighHalf) n += code > 0xFF ? 1 : 0;
  return n;
}
constexpr std::array<Beyond, BeyondCount()> MakeBeyond() {
  std::array<Beyond, BeyondCount()> beyond{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < 128; ++i) {
    if (Cp850HighHalf[i] > 0xFF) {
      beyond[n++] = {Cp850HighHalf[i], static_cast<unsigned char>(0x80 + i)};
    }
  }
  // In order of code, for the search (an insertion sort, which a constant expression can run).
  for (std::size_t i = 1; i < n; ++i) {
    for (std::size_t j = i; j > 0 && beyond[j].code < beyond[j - 1].code; --j) {
      const Beyond swapped = beyond[j];
      beyond[j] = beyond[j - 1];
      beyond[j - 1] = swapped;
    }
  }
  return beyond;
}
constexpr std::array<Beyond, BeyondCount()> BeyondLatin1 = MakeBeyond();

// Which runs of 16 codes beyond U+00FF hold one of them, one bit a run, so that most characters
// the code page lacks (a long line of euro signs) are turned away at one look.
constexpr std::size_t BlockBits = 64;
constexpr std::size_t BlockWords = (BeyondLatin1.back().code >> 4) / BlockBits + 1;
constexpr std::array<std::uint64_t, BlockWords> MakeBlocks() {
  std::array<std::uint64_t, BlockWords> blocks{};
  for (const Beyond& entry : BeyondLatin1) {
    const std::size_t block = entry.code >> 4;
    blocks[block / BlockBits] |= std::uint64_t{1} << (block % BlockBits);
  }
  return blocks;
}
constexpr std::array<std::uint64_t, BlockWords> BeyondBlocks = MakeBlocks();

// The byte of a character beyond ASCII, or '?' where the code page has none.
char ToCp850(unsigned code) {
  if (code >= 0xA0 && code <= 0xFF) return static_cast<char>(Latin1[code - 0xA0]);
  // Beyond U+00FF only the code page's own few are searched for, by halves, and only in the
  // runs of codes that hold one.
  const std::size_t block = code >> 4;
  if (block / BlockBits >= BlockWords ||
      (BeyondBlocks[block / BlockBits] >> (block % BlockBits) & 1) == 0) {
    return Unknown;
  }
  const auto* found =
      std::lower_bound(BeyondLatin1.begin(), BeyondLatin1.end(), code,
                       [](const Beyond& entry, unsigned wanted) { return entry.code < wanted; });
  return found != BeyondLatin1.end() && found->code == code ? static_cast<char>(found->byte)
                                                            : Unknown;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The range the second byte of a sequence must lie in, after its lead byte; the later bytes
// are plain continuations. This refuses overlong forms, surrogates and codes beyond U+10FFFF.
struct Lead {
  unsigned char length;  // 0 for a byte that cannot begin a sequence
  unsigned char low, high;
};

Lead LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::size_t Utf8Decoder::Convert(char* bytes, std::size_t size) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes);
  std::size_t read = 0, written = 0;
  held_size_ = 0;
  while (read < size) {
    const unsigned char byte = in[read];
    if (byte < 0x80) {
      bytes[written++] = static_cast<char>(byte);
      ++read;
      continue;
    }
    const Lead lead = LeadOf(byte);
    if (lead.length == 0) {
      bytes[written++] = Unknown;
      ++read;
      continue;
    }
    // How much of the sequence is valid: the lead byte, then bytes in range.
    std::size_t valid = 1;
    unsigned code = byte & (0xFFu >> (lead.length + 1));
    while (valid < lead.length && read + valid < size) {
      const unsigned char next = in[read + valid];
      const bool fits = valid == 1 ? next >= lead.low && next <= lead.high : IsContinuation(next);
      if (!fits) break;
      code = (code << 6) | (next & 0x3Fu);
      ++valid;
    }
    if (valid == lead.length) {
      bytes[written++] = ToCp850(code);
    } else if (read + valid == size) {  // cut off by the end of what came: wait for the rest
      std::memcpy(held_, bytes + read, valid);
      held_size_ = valid;
    } else {  // broken by the byte after it, which is read afresh
      bytes[written++] = Unknown;
    }
    read += valid;
  }
  return written;
}

std::size_t Utf8Decoder::Resume(char* to) {
  std::memcpy(to, held_, held_size_);
  return held_size_;
}

std::size_t Utf8Decoder::Finish(char* to) {
  if (held_size_ == 0) return 0;
  held_size_ = 0;
  *to = Unknown;
  return 1;
}

// A read that brings only part of a character converts to nothing; it is read on, since a
// count of 0 would mean the end of input.
int Utf8Streams::ReadIn(char* buffer, std::size_t size, std::size_t& count) {
  count = 0;
  while (count == 0) {
    if (ended_) {
      count = decoder_.Finish(buffer);
      return 0;
    }
    const std::size_t held = decoder_.Resume(buffer);
    std::size_t got = 0;
    if (const int error = inner_.ReadIn(buffer + held, size - held, got)) {
      count = 0;
      return error;
    }
    if (got == 0) {  // what is held stays held, for Finish
      ended_ = true;
      continue;
    }
    count = decoder_.Convert(buffer, held + got);
  }
  return 0;
}

namespace {

// Whether every byte is ASCII, eight at a time: a huge default mostly is.
bool IsAscii(std::string_view bytes) {
  constexpr std::uint64_t HighBits = 0x8080808080808080u;
  std::size_t at = 0;
  for (; bytes.size() - at >= 8; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if ((word & HighBits) != 0) return false;
  }
  for (; at < bytes.size(); ++at) {
    if (static_cast<unsigned char>(bytes[at]) >= 0x80) return false;
  }
  return true;
}

}  // namespace

int Utf8Streams::WriteOutPieces(const std::string_view* pieces, std::size_t count) {
  bool ascii = true;
  for (std::size_t i = 0; i < count && ascii; ++i) ascii = IsAscii(pieces[i]);
  if (ascii) return count == 1 ? inner_.WriteOut(pieces[0]) : inner_.WriteOutPieces(pieces, count);
  // The pieces as one run of bytes: the buffer is filled up to its last three bytes, room for any
  // one character, and written whenever it is that full.
  std::size_t used = 0;
  for (std::size_t i = 0; i < count; ++i) {
    for (const char c : pieces[i]) {
      if (used + 3 > OutputRoom) {
        if (const int error = inner_.WriteOut({output_, used})) return error;
        used = 0;
      }
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        output_[used++] = c;
      } else {
        const Utf8Form& form = Forms[byte - 0x80];
        std::memcpy(output_ + used, form.bytes, form.size);
        used += form.size;
      }
    }
  }
  return used == 0 ? 0 : inner_.WriteOut({output_, used});
}
