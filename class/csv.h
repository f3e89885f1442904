// The lines and fields of a spreadsheet's text: CSV or tab-separated, in UTF-8 or what Windows
// saves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ClassCsv {

// The input as lines of UTF-8, the first being line 1:
// - a byte-order mark is dropped: UTF-8's (EF BB BF), as a spreadsheet's "CSV UTF-8" begins;
//   UTF-16's (FF FE little-endian, FE FF big-endian), as its "Unicode text" does, and then the
//   whole input is UTF-16, an unpaired surrogate or an odd last byte becoming U+FFFD;
// - lines end in LF, CR LF or CR alone (an old Mac's); a last line needs no line end, and the
//   end of a last line makes no empty line after it;
// - a line that is not UTF-8 is read as Windows-1252, as a plain "CSV" of a Western Windows is
//   saved, so "Z\xFCrich" and "Z\xC3\xBCrich" both give "Zürich" (the five bytes Windows-1252
//   leaves undefined become U+FFFD).
//   "\xEF\xBB\xBFplace;time\r\nZ\xFCrich;05:19:51" gives {"place;time", "Zürich;05:19:51"}
//   "a\rb\n\nc\r\n" gives {"a", "b", "", "c"}; "" gives {}
std::vector<std::string> InputLines(std::string_view input);

// Whether `text` is well-formed UTF-8: no overlong form, no surrogate, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text);

// The field delimiter that the header line uses: a tab if it holds one, else a semicolon (what
// a spreadsheet saves where the comma is the decimal point), else a comma.
char DelimiterOf(std::string_view header);

// How a field was written.
enum class Quoting {
  Plain,           // not quoted
  Quoted,          // "...", a doubled quote inside it one quote
  Unclosed,        // a quote that the line ends in: the field is the rest of the line
  TextAfterQuote,  // "..." and more before the delimiter: the field is all of it, as written
};

struct Field {
  std::string text;
  Quoting quoting = Quoting::Plain;
};

// The fields of a line. A field is quoted when its first character other than a blank (or a
// tab, unless that is the delimiter) is a double quote; the blanks around a quoted field are
// not part of it, those around a plain one are. A field cannot run over a line end. An empty
// line is one empty field.
//   SplitFields("Paris, 48.86 ,\"Lisbon, PT\",\"say \"\"hi\"\"\"", ',') gives
//     {"Paris", " 48.86 ", "Lisbon, PT" Quoted, "say \"hi\"" Quoted}
//   SplitFields("a\t\"b", '\t') gives {"a", "\"b" Unclosed}
//   SplitFields("\"51.47\" N,7", ',') gives {"\"51.47\" N" TextAfterQuote, "7"}
std::vector<Field> SplitFields(std::string_view line, char delimiter);

}  // namespace ClassCsv
