// The lines and fields of a spreadsheet's text: CSV or tab-separated, in UTF-8 or what Windows
// saves.
#include "csv.h"

#include <cstddef>
#include <cstdint>

#include "cp1252_table.h"

namespace ClassCsv {

namespace {

// Turns raw input bytes into fields of UTF-8 text. InputLines decodes the whole input if it begins
// with a UTF-16 mark, cuts it into lines and converts each line that is not UTF-8; DelimiterOf
// picks the delimiter from the header, for SplitFields to cut lines with. Bad input is not refused
// here: broken UTF-16 becomes this replacement character, and a fault in the quoting is marked on
// its field for the caller to judge.
constexpr char32_t Replacement = 0xFFFD;

// Expects a code that is no surrogate and at most 0x10FFFF, and does not check it. 0xE4 takes two
// bytes, 0xC0 | 3 and 0x80 | 0x24, which is C3 A4.
void AppendUtf8(std::string& text, char32_t code) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (code < 0x80) {
    text += byte(code);
  } else if (code < 0x800) {
    text += byte(0xC0 | (code >> 6));
    text += byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += byte(0xE0 | (code >> 12));
    text += byte(0x80 | ((code >> 6) & 0x3F));
    text += byte(0x80 | (code & 0x3F));
  } else {
    text += byte(0xF0 | (code >> 18));
    text += byte(0x80 | ((code >> 12) & 0x3F));
    text += byte(0x80 | ((code >> 6) & 0x3F));
    text += byte(0x80 | (code & 0x3F));
  }
}

std::string FromWindows1252(std::string_view line) {
  std::string text;
  text.reserve(line.size() + line.size() / 2);
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      // From 0xA0 on, a byte equals its Unicode code; only the 32 from 0x80 to 0x9F need the
      // table.
      AppendUtf8(text, byte < 0xA0 ? Cp1252Controls[byte - 0x80] : char32_t{byte});
    }
  }
  return text;
}

// The whole input after a UTF-16 byte-order mark, as UTF-8.
std::string FromUtf16(std::string_view bytes, bool big_endian) {
  std::string text;
  text.reserve(bytes.size());
  const auto unit = [&](std::size_t at) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char32_t>(big_endian ? first << 8 | second : second << 8 | first);
  };
  std::size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    const char32_t code = unit(at);
    // at + 3 must lie inside too, or the second half of the pair would be read past the end.
    if (code >= 0xD800 && code < 0xDC00 && at + 3 < bytes.size()) {
      const char32_t low = unit(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The step below and the loop's own
        // together pass all four bytes.
        AppendUtf8(text, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
        at += 2;
        continue;
      }
    }
    AppendUtf8(text, code >= 0xD800 && code < 0xE000 ? Replacement : code);
  }
  // An odd number of bytes leaves half a unit, which becomes one replacement character.
  if (at < bytes.size()) AppendUtf8(text, Replacement);
  return text;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

}  // namespace

bool IsUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    // The length of the sequence and the range its second byte must lie in: this refuses
    // overlong forms, surrogates and codes beyond U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      // ED A0 would begin U+D800, the first surrogate.
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - at < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[at + k]);
      if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return false;
    }
    at += length;
  }
  return true;
}

std::vector<std::string> InputLines(std::string_view input) {
  // Declared outside the block below because `input` becomes a view of it and is read to the end.
  std::string utf16;
  if (StartsWith(input, "\xFF\xFE") || StartsWith(input, "\xFE\xFF")) {
    utf16 = FromUtf16(input.substr(2), input[0] == '\xFE');
    input = utf16;
  } else if (StartsWith(input, "\xEF\xBB\xBF")) {
    input.remove_prefix(3);
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find_first_of("\r\n", start);
    if (end == input.npos) end = input.size();
    const std::string_view line = input.substr(start, end - start);
    // Decided line by line, so one line in Windows-1252 leaves the UTF-8 of the others alone.
    lines.push_back(IsUtf8(line) ? std::string(line) : FromWindows1252(line));
    start = end + 1;
    // CR LF ends one line, not two, while empty lines are kept, so that an index still leads to
    // the line number: "a\r\n\r\nb" gives "a", "" and "b".
    if (end + 1 < input.size() && input[end] == '\r' && input[end + 1] == '\n') ++start;
  }
  return lines;
}

char DelimiterOf(std::string_view header) {
  if (header.find('\t') != header.npos) return '\t';
  // Tried before the comma, so a header that holds both is split at its semicolons.
  if (header.find(';') != header.npos) return ';';
  return ',';
}

// Gives at least one field, an empty one for an empty line; "a," at a comma gives two, the second
// empty.
std::vector<Field> SplitFields(std::string_view line, char delimiter) {
  const auto blank = [delimiter](char c) { return c == ' ' || (c == '\t' && delimiter != '\t'); };
  std::vector<Field> fields;
  std::size_t at = 0;
  for (;;) {
    Field field;
    std::size_t first = at;  // the field's first character other than a blank
    while (first < line.size() && blank(line[first])) ++first;
    if (first < line.size() && line[first] == '"') {
      field.quoting = Quoting::Quoted;
      std::size_t k = first + 1;
      for (;; ++k) {
        // The line ended inside the quotes. Everything from the opening quote on becomes this
        // field's text, later delimiters included, so it is the last field.
        if (k >= line.size()) {
          field.quoting = Quoting::Unclosed;
          field.text = std::string(line.substr(first));
          fields.push_back(std::move(field));
          return fields;
        }
        if (line[k] != '"') {
          field.text += line[k];
        } else if (k + 1 < line.size() && line[k + 1] == '"') {
          field.text += '"';
          ++k;
        } else {
          break;
        }
      }
      at = k + 1;
      while (at < line.size() && blank(line[at])) ++at;
      if (at < line.size() && line[at] != delimiter) {
        field.quoting = Quoting::TextAfterQuote;
        at = line.find(delimiter, at);
        if (at == line.npos) at = line.size();
        // The text as written replaces the unquoted one: "a"b,c gives the field "a"b with its
        // quotes, then c.
        field.text = std::string(line.substr(first, at - first));
      }
    } else {
      // Starts at `at`, not at `first`: blanks around an unquoted field stay in its text.
      const std::size_t start = at;
      at = line.find(delimiter, at);
      if (at == line.npos) at = line.size();
      field.text = std::string(line.substr(start, at - start));
    }
    fields.push_back(std::move(field));
    if (at >= line.size()) return fields;
    ++at;  // past the delimiter
  }
}

}  // namespace ClassCsv
