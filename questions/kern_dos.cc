// KernDos, the lower half of the question kit: console letters, number conversions, and the
// text and letter questions.
#include "kern_dos.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KernDos {
namespace {

constexpr std::uint64_t LargestMagnitude = 2147483648u;  // of -2147483648
constexpr std::size_t MostHexDigits = 8;
// 10^309 is beyond every double: more significant digits than this always overflow.
constexpr std::size_t MostRealDigits = 309;

// Every byte as the console shows it: the identity but for seven German letters.
struct ConsoleLetterTable {
  unsigned char code[256];
  constexpr ConsoleLetterTable() : code() {
    for (int byte = 0; byte < 256; ++byte) code[byte] = static_cast<unsigned char>(byte);
    code[0xC4] = 0x8E;  // Ä
    code[0xD6] = 0x99;  // Ö
    code[0xDC] = 0x9A;  // Ü
    code[0xDF] = 0xE1;  // ß
    code[0xE4] = 0x84;  // ä
    code[0xF6] = 0x94;  // ö
    code[0xFC] = 0x81;  // ü
  }
  constexpr unsigned char operator[](unsigned char byte) const { return code[byte]; }
};
constexpr ConsoleLetterTable ConsoleLetters;

// Copies " (" `answer` ") " to `to`.
void CopyDefault(std::string_view answer, char* to) {
  to[0] = ' ';
  to[1] = '(';
  CopyAnswer(to + 2, answer);
  to[answer.size() + 2] = ')';
  to[answer.size() + 3] = ' ';
}

// A default that is empty, shown not at all, or huge, shown from where it is between the
// question with " (" and ") ".
[[gnu::noinline]] void WriteQuestionOtherwise(Console& console, std::string_view question,
                                              std::string_view answer) {
  if (char* to = console.Append(question.size() + (answer.empty() ? 0 : 2))) {
    std::memcpy(to, question.data(), question.size());
    if (!answer.empty()) std::memcpy(to + question.size(), " (", 2);
  }
  if (answer.empty()) return;
  console.WriteKept(answer);
  console.Write(") ");
}

// Writes `question`, and " (" `answer` ") " after it when `answer` is not empty, in one piece.
void WriteQuestion(Console& console, std::string_view question, std::string_view answer) {
  // Both the empty and the huge default in one test: the size less one wraps round for 0.
  if (answer.size() - 1 >= Console::KeptFrom - 1) {
    return WriteQuestionOtherwise(console, question, answer);
  }
  if (char* to = console.Append(question.size() + answer.size() + 4)) {
    std::memcpy(to, question.data(), question.size());
    CopyDefault(answer, to + question.size());
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `text` without its first `count` bytes, `count` being at most its size: no check, no throw.
std::string_view Rest(std::string_view text, std::size_t count) {
  return {text.data() + count, text.size() - count};
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of the run of `byte` at the start of `text`, eight bytes at a time: a long answer
// may hold millions of blanks or leading zeros.
std::size_t SpanOf(std::string_view text, char byte) {
  const std::uint64_t eight = 0x0101010101010101u * static_cast<unsigned char>(byte);
  std::size_t n = 0;
  for (std::uint64_t word; text.size() - n >= sizeof word; n += sizeof word) {
    std::memcpy(&word, text.data() + n, sizeof word);
    if (word != eight) break;
  }
  while (n < text.size() && text[n] == byte) ++n;
  return n;
}

// `text` from its first byte after the leading blanks (byte 32 only: a tab is no blank).
std::string_view SkipBlanks(std::string_view text) { return Rest(text, SpanOf(text, ' ')); }

// The length of a hexadecimal prefix at the start of `text`, 0 if there is none.
std::size_t HexPrefix(std::string_view text) {
  if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) return 1;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 2;
  return 0;
}

// Leading zeros are free; the first digit beyond the eighth significant one settles a failure
// with the value 0, whatever follows, so the rest of a long answer is not read.
bool ParseHexadecimal(std::string_view text, std::int32_t& value) {
  const std::size_t zeros = SpanOf(text, '0');
  std::uint32_t pattern = 0;
  std::size_t digits = zeros;
  for (int digit; digits < text.size() && (digit = HexDigit(text[digits])) >= 0; ++digits) {
    if (digits - zeros == MostHexDigits) {
      value = 0;
      return false;
    }
    pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
  }
  value = static_cast<std::int32_t>(pattern);
  return digits > 0 && digits == text.size();
}

// Leading zeros are free; a magnitude beyond 2147483648 settles a failure with the value 0,
// whatever follows, so the rest of a long answer is not read.
bool ParseDecimal(std::string_view text, bool negative, std::int32_t& value) {
  std::size_t digits = SpanOf(text, '0');
  std::uint64_t magnitude = 0;
  for (; digits < text.size() && IsDigit(text[digits]); ++digits) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[digits] - '0');
    if (magnitude > LargestMagnitude) {
      value = 0;
      return false;
    }
  }
  const std::uint64_t largest = negative ? LargestMagnitude : LargestMagnitude - 1;
  if (digits > 0 && digits == text.size() && magnitude <= largest) {
    value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                               : static_cast<std::int64_t>(magnitude));
    return true;
  }
  value = magnitude < LargestMagnitude ? static_cast<std::int32_t>(magnitude) : 0;
  return false;
}

// The pieces of a real number as far as its form holds.
struct RealForm {
  bool negative = false;
  std::string_view integer;   // integer digits
  char point = '.';           // the decimal point: "." or, where a comma counts as one, ","
  std::string_view fraction;  // fraction digits
  std::string_view exponent;  // its sign and digits
  std::string_view number;    // from the first digit or point to the end of the exponent
  bool whole = false;         // the form fills the text
};

// The end of the run of decimal digits from `at`, up to `end`, many at a time, since a long
// answer may hold millions of them: sixteen where the processor has SSE2 (a byte less '0' is at
// most 9 exactly when it is a digit), eight elsewhere (a byte below '0' sets its top bit once
// '0' is taken away, one above '9' once 0x46 is added).
const char* SkipDigits(const char* at, const char* end) {
#if defined(__SSE2__)
  const __m128i zeros = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
  for (; end - at >= 16; at += 16) {
    const __m128i less = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), zeros);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(less, nine), less)) != 0xFFFF) break;
  }
#endif
  constexpr std::uint64_t Zeros = 0x3030303030303030u, AboveNine = 0x4646464646464646u;
  constexpr std::uint64_t TopBits = 0x8080808080808080u;
  for (std::uint64_t word; end - at >= static_cast<std::ptrdiff_t>(sizeof word);
       at += sizeof word) {
    std::memcpy(&word, at, sizeof word);
    if (((word - Zeros) | (word + AboveNine)) & TopBits) break;
  }
  while (at != end && IsDigit(*at)) ++at;
  return at;
}

std::string_view Between(const char* begin, const char* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}

RealForm ReadRealForm(std::string_view text, bool comma_is_point) {
  RealForm form;
  const char* at = text.data();
  const char* const end = at + text.size();
  if (at != end && (*at == '+' || *at == '-')) form.negative = *at++ == '-';
  if (at == end) return form;  // a lone sign, or nothing at all
  const char* const start = at;
  at = SkipDigits(at, end);
  form.integer = Between(start, at);
  if (at != end && (*at == '.' || (*at == ',' && comma_is_point))) {
    form.point = *at;
    const char* const fraction = ++at;
    at = SkipDigits(at, end);
    form.fraction = Between(fraction, at);
  }
  if (at != end && (*at == 'e' || *at == 'E')) {
    const char* const exponent = ++at;
    if (at != end && (*at == '+' || *at == '-')) ++at;
    const char* const digits = at;
    at = SkipDigits(at, end);
    if (at == digits) return form;  // an exponent needs a digit
    form.exponent = Between(exponent, at);
  }
  form.number = Between(start, at);
  form.whole = at == end;
  return form;
}

// Reads a number already known to have the form digits[.digits][e[sign]digits], the point being
// `point`, as the nearest double, the same on every platform. False when it lies beyond the range
// of a double ("1e400", "1.7976931348623159e308"), which the reader gives as an infinity; a
// number too small for a double is 0 or the subnormal nearest to it ("1e-400" gives 0).
bool ReadDouble(std::string_view number, char point, double& value) {
  const auto result = fast_float::from_chars_advanced(
      number.data(), number.data() + number.size(), value,
      fast_float::parse_options(fast_float::chars_format::general, point));
  return result.ec == std::errc() && std::isfinite(value);
}

// The integer and fraction digits read as one whole number; 0 beyond the range of a double.
double RunTogether(std::string_view integer, std::string_view fraction) {
  std::string digits;
  const std::size_t zeros = SpanOf(integer, '0');
  if (zeros < integer.size()) {
    integer.remove_prefix(zeros);
  } else {
    integer = {};
    fraction.remove_prefix(SpanOf(fraction, '0'));
  }
  if (integer.size() + fraction.size() > MostRealDigits) return 0;
  digits.append(integer).append(fraction);
  double value = 0;
  return ReadDouble(digits, '.', value) ? value : 0;
}

// The power of ten of the first significant digit, which tells a number too large for a double
// from one too small; false when every digit is a zero. Huge exponents saturate far beyond any
// count of digits a line can hold, and their further digits are not read.
bool LeadingPower(const RealForm& form, std::int64_t& leading) {
  constexpr std::int64_t Far = 1'000'000'000'000'000;
  const std::size_t zeros = SpanOf(form.integer, '0');
  const std::size_t fraction_zeros = zeros < form.integer.size() ? 0 : SpanOf(form.fraction, '0');
  if (zeros == form.integer.size() && fraction_zeros == form.fraction.size()) return false;
  std::int64_t power = 0;
  std::string_view exponent = form.exponent;
  const bool negative = !exponent.empty() && exponent[0] == '-';
  if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.remove_prefix(1);
  for (std::size_t i = 0; i < exponent.size() && power < Far; ++i) {
    power = power * 10 + (exponent[i] - '0');
  }
  if (negative) power = -power;
  leading = zeros < form.integer.size()
                ? power + static_cast<std::int64_t>(form.integer.size() - zeros) - 1
                : power - static_cast<std::int64_t>(fraction_zeros) - 1;
  return true;
}

// The common answer to a number question, a plain decimal such as "51.47", "-7" or "0.5": an
// optional sign, digits and at most one point (or comma, with `comma_is_point`), nothing else. With
// at most 19 digits making an integer up to 2^53, and so at most 19 of them after the point, the
// integer and the power of ten are exact doubles, so their one correctly rounded quotient is the
// nearest double, the very value the general reading gives: "51.47" is 5147 / 100. False for every
// other text, which the general reading then takes, refusals included.
bool ReadPlainDecimal(std::string_view text, bool comma_is_point, double& value) {
  constexpr std::size_t MostDigits = 19;
  static constexpr double PowersOfTen[MostDigits + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                         1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                         1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  constexpr std::uint64_t LargestExact = std::uint64_t{1} << 53;
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (at != end && (*at == '-' || *at == '+')) ++at;
  if (static_cast<std::size_t>(end - at) > MostDigits + 1) return false;  // digits and a point
  const char* const first = at;
  const char* point = nullptr;
  std::uint64_t digits = 0;
  for (; at != end; ++at) {
    if (const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'}; digit <= 9) {
      digits = digits * 10 + digit;
    } else if ((*at == '.' || (*at == ',' && comma_is_point)) && point == nullptr) {
      point = at;
    } else {
      return false;
    }
  }
  const auto count = static_cast<std::size_t>(end - first) - (point != nullptr);
  const auto decimals = point == nullptr ? 0 : static_cast<std::size_t>(end - point - 1);
  if (count == 0 || count > MostDigits || digits > LargestExact) return false;
  // The decimals are some of the count digits, so within the table.
  const double magnitude = static_cast<double>(digits) / PowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

// The common answer to the contact question and the fields of a time, "3", "05" or "-12": an
// optional sign and one to nine decimal digits, nothing else, which is always in range. False
// for every other text, which the general reading then takes.
bool ReadPlainInteger(std::string_view text, std::int32_t& value) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (at != end && (*at == '-' || *at == '+')) ++at;
  if (at == end || end - at > 9) return false;
  std::int32_t magnitude = 0;
  for (; at != end; ++at) {
    if (!IsDigit(*at)) return false;
    magnitude = magnitude * 10 + (*at - '0');
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

// The general readings, for every text the plain ones leave. Kept out of line, so that the
// plain readings of the common answers need no frame for them.
[[gnu::noinline]] bool ReadGeneralInteger(std::string_view text, std::int32_t& value) {
  text = SkipBlanks(text);
  if (const std::size_t prefix = HexPrefix(text)) {
    return ParseHexadecimal(Rest(text, prefix), value);
  }
  const bool sign = !text.empty() && (text[0] == '+' || text[0] == '-');
  return ParseDecimal(Rest(text, sign), sign && text[0] == '-', value);
}

[[gnu::noinline]] bool ReadGeneralReal(std::string_view text, bool comma_is_point, double& value) {
  // Doubles run from about 4.9e-324 to 1.8e308: a first significant digit at 10^309 or beyond
  // is too large, one at 10^-325 or below rounds to 0, and neither needs its digits read.
  constexpr std::int64_t TooLarge = 309, TooSmall = -325;
  const RealForm form = ReadRealForm(SkipBlanks(text), comma_is_point);
  if (!form.whole) {
    value = RunTogether(form.integer, form.fraction);
    return false;
  }
  std::int64_t leading = 0;
  if (!LeadingPower(form, leading)) {  // no digit but zeros, or none at all (".", "e5")
    value = form.negative ? -0.0 : 0.0;
    return true;
  }
  double magnitude = 0;
  if (leading >= TooLarge) {
    value = RunTogether(form.integer, form.fraction);
    return false;
  }
  if (leading > TooSmall) {
    // Leading zeros say nothing: the reader is given the number from its last one before the
    // first other digit or the point, so that "0000051.47" is read as "51.47".
    const std::size_t zeros = SpanOf(form.integer, '0');
    const std::size_t skipped = zeros < form.integer.size() || zeros == 0 ? zeros : zeros - 1;
    if (!ReadDouble(Rest(form.number, skipped), form.point, magnitude)) {
      // Beyond the range of a double by less than a digit: not a number this program can use.
      value = RunTogether(form.integer, form.fraction);
      return false;
    }
  }
  value = form.negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

std::string ToConsoleText(std::string_view text) {
  std::string console(text);
  for (char& c : console) c = static_cast<char>(ConsoleLetters[static_cast<unsigned char>(c)]);
  return console;
}

bool ParseInteger(std::string_view text, std::int32_t& value) {
  return ReadPlainInteger(text, value) || ReadGeneralInteger(text, value);
}

bool ParseReal(std::string_view text, double& value, bool comma_is_point) {
  return ReadPlainDecimal(text, comma_is_point, value) ||
         ReadGeneralReal(text, comma_is_point, value);
}

bool AskText(Console& console, std::string_view question, AnswerText& answer) {
  WriteQuestion(console, question, answer);
  return console.ReadAnswer(answer) == ReadResult::Line;
}

bool AskLetter(Console& console, std::string_view question, char& letter) {
  WriteQuestion(console, question, {&letter, 1});
  return console.ReadAnswer(letter) == ReadResult::Line;
}

}  // namespace KernDos
