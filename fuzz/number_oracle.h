// Independent readings of the answers, for the fuzz targets to hold the program against.
//
// The forms are checked by small state machines written afresh from the rules of the answers,
// and the values come from the C library (strtoll, strtoull, strtoul, strtod in the "C" locale),
// never from the program's own conversions.
#pragma once

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace oracle {

// The "C" locale, so that strtod reads "." whatever the environment says.
inline locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

struct Integer {
  bool ok;
  std::int32_t value;
};

struct Real {
  bool ok;
  double value;
};

// The largest magnitude a failed integer reading may report; beyond it the value is 0.
inline constexpr unsigned long long LargestFailedMagnitude = 2147483647;

// The magnitude of a run of decimal digits, 0 when it is empty or beyond 2147483647.
inline std::int32_t DecimalMagnitude(const std::string& digits) {
  if (digits.empty()) return 0;
  errno = 0;
  const unsigned long long magnitude = strtoull(digits.c_str(), nullptr, 10);
  if (errno == ERANGE || magnitude > LargestFailedMagnitude) return 0;
  return static_cast<std::int32_t>(magnitude);
}

// Hexadecimal digits without their leading zeros.
inline std::string_view Significant(std::string_view hex) {
  const std::size_t first = hex.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : hex.substr(first);
}

// The integer answer. States of the scan:
//   blanks    before anything but byte-32 blanks
//   signed    after "+" or "-": only decimal digits may follow
//   zero      a first "0", which may still turn out to open "0x"
//   decimal   decimal digits
//   prefix    after "$", "x", "X", "0x" or "0X": a hexadecimal digit must follow
//   hex       hexadecimal digits
inline Integer ReadInteger(std::string_view text) {
  enum class State { Blanks, Signed, Zero, Decimal, Prefix, Hex };
  State state = State::Blanks;
  bool minus = false;
  bool broken = false;
  bool hexadecimal = false;
  std::string digits;
  for (const char c : text) {
    const bool decimal_digit = c >= '0' && c <= '9';
    const bool hex_digit = decimal_digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    switch (state) {
      case State::Blanks:
        if (c == ' ') {
        } else if (c == '+' || c == '-') {
          minus = c == '-';
          state = State::Signed;
        } else if (c == '0') {
          digits += c;
          state = State::Zero;
        } else if (decimal_digit) {
          digits += c;
          state = State::Decimal;
        } else if (c == '$' || c == 'x' || c == 'X') {
          hexadecimal = true;
          state = State::Prefix;
        } else {
          broken = true;
        }
        break;
      case State::Signed:
      case State::Decimal:
        if (decimal_digit) {
          digits += c;
          state = State::Decimal;
        } else {
          broken = true;
        }
        break;
      case State::Zero:
        if (c == 'x' || c == 'X') {
          digits.clear();  // the "0" belongs to the prefix
          hexadecimal = true;
          state = State::Prefix;
        } else if (decimal_digit) {
          digits += c;
          state = State::Decimal;
        } else {
          broken = true;
        }
        break;
      case State::Prefix:
      case State::Hex:
        if (hex_digit) {
          digits += c;
          state = State::Hex;
        } else {
          broken = true;
        }
        break;
    }
    if (broken) break;
  }

  if (hexadecimal) {
    const std::string_view significant = Significant(digits);
    if (significant.size() > 8) return {false, 0};
    const unsigned long pattern =
        significant.empty() ? 0ul : strtoul(std::string(significant).c_str(), nullptr, 16);
    // Up to eight digits read count as their 32-bit pattern, failed or not.
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
    return {!broken && state == State::Hex, value};
  }

  if (!broken && (state == State::Zero || state == State::Decimal)) {
    const std::string signed_digits = (minus ? "-" : "") + digits;
    errno = 0;
    const long long number = strtoll(signed_digits.c_str(), nullptr, 10);
    if (errno != ERANGE && number >= INT32_MIN && number <= INT32_MAX) {
      return {true, static_cast<std::int32_t>(number)};
    }
  }
  return {false, DecimalMagnitude(digits)};
}

// A decimal number for strtod, the magnitude run together from `digits`; 0 when it is empty or
// beyond the range of a double.
inline double RunTogether(const std::string& digits) {
  if (digits.empty()) return 0;
  errno = 0;
  const double value = strtod_l(digits.c_str(), nullptr, CLocale());
  if (errno == ERANGE && std::isinf(value)) return 0;
  return value;
}

// The real answer. States of the scan:
//   blanks     byte-32 blanks so far
//   sign       after "+" or "-"
//   integer    integer digits
//   fraction   after the point, fraction digits
//   mark       after "e" or "E": a sign or a digit must follow
//   exp_sign   after the exponent's sign: a digit must follow
//   exponent   exponent digits
// Accepted at the end: integer, fraction and exponent; "." and "e5" have no digit and are 0.
inline Real ReadReal(std::string_view text) {
  enum class State { Blanks, Sign, IntegerDigits, Fraction, Mark, ExpSign, Exponent };
  State state = State::Blanks;
  bool minus = false;
  bool broken = false;
  std::string integer, fraction, exponent;
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    const bool mark = c == 'e' || c == 'E';
    State next = state;
    switch (state) {
      case State::Blanks:
        if (c == ' ') {
          next = State::Blanks;
          break;
        }
        if (c == '+' || c == '-') {
          minus = c == '-';
          next = State::Sign;
          break;
        }
        [[fallthrough]];
      case State::Sign:
      case State::IntegerDigits:
        if (digit) {
          integer += c;
          next = State::IntegerDigits;
        } else if (c == '.') {
          next = State::Fraction;
        } else if (mark) {
          next = State::Mark;
        } else {
          broken = true;
        }
        break;
      case State::Fraction:
        if (digit) {
          fraction += c;
        } else if (mark) {
          next = State::Mark;
        } else {
          broken = true;
        }
        break;
      case State::Mark:
        if (c == '+' || c == '-') {
          exponent += c;
          next = State::ExpSign;
        } else if (digit) {
          exponent += c;
          next = State::Exponent;
        } else {
          broken = true;
        }
        break;
      case State::ExpSign:
      case State::Exponent:
        if (digit) {
          exponent += c;
          next = State::Exponent;
        } else {
          broken = true;
        }
        break;
    }
    if (broken) break;
    state = next;
  }

  const bool whole = !broken && (state == State::IntegerDigits || state == State::Fraction ||
                                 state == State::Exponent);
  if (!whole) return {false, RunTogether(integer + fraction)};
  if (integer.empty() && fraction.empty()) return {true, minus ? -0.0 : 0.0};

  std::string number = minus ? "-" : "+";
  number += integer.empty() ? "0" : integer;
  number += '.';
  number += fraction;
  if (!exponent.empty()) number += "e" + exponent;
  errno = 0;
  char* end = nullptr;
  const double value = strtod_l(number.c_str(), &end, CLocale());
  if (end != number.c_str() + number.size()) std::abort();  // the scan above let a wrong form by
  if (errno == ERANGE && std::isinf(value)) return {false, RunTogether(integer + fraction)};
  return {true, value};  // an underflow is 0, or the subnormal strtod chose
}

// The three fields of a contact time: the text before the first colon, the text between it and
// the next colon, and the rest; a field without its colon is empty.
struct TimeFields {
  std::string_view hours, minutes, seconds;
};

inline TimeFields SplitTime(std::string_view text) {
  TimeFields fields{{}, {}, text};
  std::size_t colons = 0;
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size() && colons < 2; ++i) {
    if (text[i] != ':') continue;
    (colons == 0 ? fields.hours : fields.minutes) = text.substr(from, i - from);
    from = i + 1;
    ++colons;
  }
  fields.seconds = text.substr(from);
  return fields;
}

// hours * 3600 + minutes * 60 + seconds, the first two terms added first.
inline double Seconds(std::int32_t hours, std::int32_t minutes, double seconds) {
  const double whole = static_cast<double>(hours) * 3600.0 + static_cast<double>(minutes) * 60.0;
  return whole + seconds;
}

// The contact time of an answer, every field valued as its reading gives it, failed or not.
inline double ContactTime(std::string_view text) {
  const TimeFields fields = SplitTime(text);
  return Seconds(ReadInteger(fields.hours).value, ReadInteger(fields.minutes).value,
                 ReadReal(fields.seconds).value);
}

}  // namespace oracle
