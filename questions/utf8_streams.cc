// The console streams of venus-au-utf8: the dialogue's code page 850 bytes as UTF-8 and back.
#include "utf8_streams.h"

#include <array>
#include <cstring>

namespace {

// The characters of bytes 0x80 to 0xFF in code page 850; below 0x80 it is ASCII.
constexpr char16_t HighHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // 0xB0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // 0xC8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // 0xD0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // 0xD8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // 0xE0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // 0xE8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // 0xF0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

constexpr char Unknown = '?';

// The UTF-8 form of each high byte: its length and up to three bytes.
struct Utf8Form {
  unsigned char size;
  char bytes[3];
};

constexpr std::array<Utf8Form, 128> MakeForms() {
  std::array<Utf8Form, 128> forms{};
  for (std::size_t i = 0; i < 128; ++i) {
    const unsigned code = HighHalf[i];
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
    if (HighHalf[i] >= 0xA0 && HighHalf[i] <= 0xFF) {
      bytes[HighHalf[i] - 0xA0] = static_cast<unsigned char>(0x80 + i);
    }
  }
  return bytes;
}
constexpr std::array<unsigned char, 96> Latin1 = MakeLatin1();

// The byte of a character beyond ASCII, or '?' where the code page has none.
char ToCp850(unsigned code) {
  if (code >= 0xA0 && code <= 0xFF) return static_cast<char>(Latin1[code - 0xA0]);
  // Beyond U+00FF the code page holds three characters on their own and the box drawing and
  // shades from U+2500 to U+25A0; only those are looked for, so that a text of characters it
  // lacks (a long line of euro signs) is not searched for each of them.
  if (code == 0x0131 || code == 0x0192 || code == 0x2017 || (code >= 0x2500 && code <= 0x25A0)) {
    for (std::size_t i = 0; i < 128; ++i) {
      if (HighHalf[i] == code) return static_cast<char>(0x80 + i);
    }
  }
  return Unknown;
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

int Utf8Streams::WriteOut(std::string_view bytes) {
  std::size_t plain = 0;
  while (plain < bytes.size() && static_cast<unsigned char>(bytes[plain]) < 0x80) ++plain;
  if (plain == bytes.size()) return inner_.WriteOut(bytes);
  // Each piece fills the buffer up to the last three bytes, room for any one character.
  while (!bytes.empty()) {
    std::size_t used = 0, taken = 0;
    for (; taken < bytes.size() && used + 3 <= OutputRoom; ++taken) {
      const auto byte = static_cast<unsigned char>(bytes[taken]);
      if (byte < 0x80) {
        output_[used++] = static_cast<char>(byte);
      } else {
        const Utf8Form& form = Forms[byte - 0x80];
        std::memcpy(output_ + used, form.bytes, form.size);
        used += form.size;
      }
    }
    if (const int error = inner_.WriteOut({output_, used})) return error;
    bytes.remove_prefix(taken);
  }
  return 0;
}
