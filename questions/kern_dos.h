// KernDos, the lower half of the question kit: console letters, number conversions, and the
// text and letter questions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console.h"

namespace KernDos {

// A copy of the Windows-1252 `text` with every byte as the DOS console (code page 850, and 437
// alike) shows it: "n\xF6rdlich" gives "n\x94rdlich". Seven German letters move; every other
// byte, other accented letters included, stays:
//   Ä 0xC4 -> 0x8E   Ö 0xD6 -> 0x99   Ü 0xDC -> 0x9A   ß 0xDF -> 0xE1
//   ä 0xE4 -> 0x84   ö 0xF6 -> 0x94   ü 0xFC -> 0x81
std::string ToConsoleText(std::string_view text);

// Reads a whole signed 32-bit integer. Leading blanks (byte 32 only) are skipped, then exactly
// one of these forms must fill the rest:
//   "42", "+42", "-42"             decimal, -2147483648 .. 2147483647
//   "$1F", "x1F", "X1F", "0x1F"    hexadecimal, at most 8 significant digits, read as the
//   "0X1F"                         32-bit pattern: "$FFFFFFFF" gives -1, "$000000001" gives 1
// Refused: "", "   ", "+", "$", "0x", "+ 3", "-x3", "12 ", "1.5", "1e3", "2147483648".
// Returns whether the text is an integer. `value` is always written: on failure it is the
// magnitude of the digits read before the byte that broke the form, without sign: "12a" gives
// 12, "-12a" 12, "a5" 0, "$1G" 1, "" 0. Hexadecimal digits count as their 32-bit pattern, as on
// success: "$FFFFFFFFG" gives -1. A decimal magnitude beyond 2147483647, or more than 8
// significant hexadecimal digits, gives 0, so "99999999999" gives 0.
bool ParseInteger(std::string_view text, std::int32_t& value);

// Reads a whole real number: leading blanks (byte 32 only), an optional sign, integer digits,
// optionally "." and fraction digits, optionally "e" or "E", a sign and at least one digit.
//   "7" 7, "-0.5" -0.5, "1.5E+3" 1500, "5." 5, ".5" 0.5, "." 0, "e5" 0, "-." -0.0, "1e-400" 0
// The value is the double nearest to the decimal number. Refused: "", "  ", "-", "51.5 ",
// "1,5", "5e", "INF", "NAN", and numbers beyond the range of a double such as "1e400".
// Returns whether the text is a number. `value` is always written: on failure it is the integer
// and fraction digits read before the byte that broke the form, run together, with no sign and
// no exponent: "12.5x" gives 125, "51.5 " 515, "1,5" 1, "-1.5x" 15, "5e3x" 5, "1e400" 1; digits
// that run together beyond the range of a double give 0.
//
// With `comma_is_point`, as a number question reads its answer, every comma is read as a point,
// so that the text is read as its copy with points would be: "51,47" gives 51.47, "1,5e3" 1500,
// ",5" 0.5; "1,5.3" and "1.5,3" are refused with 15.
bool ParseReal(std::string_view text, double& value, bool comma_is_point = false);

// Asks `question` followed by " (" `answer` ") " when `answer` is not empty, and reads one line.
// A non-empty line becomes the answer, an empty one keeps it, so Enter accepts the default shown.
// False when the dialogue is over: end of input or a failed read or write. The question goes out
// as it is: the caller gives it in console letters, converted once (ToConsoleText) rather than
// at every question; the default goes out as typed.
bool AskText(Console& console, std::string_view question, AnswerText& answer);
// The same for an answer kept in a std::string.
inline bool AskText(Console& console, std::string_view question, std::string& answer) {
  AnswerText text(answer);
  const bool more = AskText(console, question, text);
  answer.assign(text.data(), text.size());
  return more;
}

// Asks `question` with `letter` as its default; the letter becomes the LAST byte of the answer:
// "s" gives 's', "south" gives 'h'. False when the dialogue is over.
bool AskLetter(Console& console, std::string_view question, char& letter);

}  // namespace KernDos
