// The shortest text of a double that reads back as the same double, the same on every build.
#include "shortest_text.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "format_fixed.h"
#include "kern_dos.h"

namespace {

// 17 significant digits, rounded to nearest, always read back as the same double.
constexpr std::size_t MostDigits = 17;

// A positive decimal number: 0.digits times 10^point.
struct Decimal {
  char digits[MostDigits];
  std::size_t count;
  int point;
};

// Writes the decimal digits of an exponent's magnitude below 1000, at least `least` of them, to
// `to`; returns the end.
char* WriteExponent(int magnitude, char* to, int least) {
  assert(magnitude >= 0 && magnitude < 1000);
  const int count = magnitude >= 100 ? 3 : magnitude >= 10 || least > 1 ? 2 : 1;
  for (int i = count; i-- > 0; magnitude /= 10) to[i] = static_cast<char>('0' + magnitude % 10);
  return to + count;
}

// Whether the number, in the form "0.123e-45", reads back as `magnitude`.
bool ReadsBackAs(const Decimal& number, double magnitude) {
  char text[2 + MostDigits + 5] = {'0', '.'};
  char* end = std::copy(number.digits, number.digits + number.count, text + 2);
  *end++ = 'e';
  *end++ = number.point < 0 ? '-' : '+';
  end = WriteExponent(std::abs(number.point), end, 1);
  double back = 0;
  return KernDos::ParseReal(std::string_view(text, static_cast<std::size_t>(end - text)), back) &&
         back == magnitude;
}

// The first `count` of the exact digits, cut off there (zeros after the last exact one).
Decimal CutOff(std::string_view exact, int point, std::size_t count) {
  Decimal number{};
  number.count = count;
  number.point = point;
  for (std::size_t i = 0; i < count; ++i) number.digits[i] = i < exact.size() ? exact[i] : '0';
  return number;
}

// The number one unit of its last digit larger; after 99...9 the digits are 10...0 with the
// point one place further on.
Decimal NextUp(Decimal number) {
  std::size_t i = number.count;
  while (i-- > 0 && number.digits[i] == '9') number.digits[i] = '0';
  if (i < number.count) {
    ++number.digits[i];
  } else {
    number.digits[0] = '1';
    ++number.point;
  }
  return number;
}

// Whether the exact digits cut off after `count` are nearer the next number up: the first digit
// dropped above 5, or 5 and another not 0 after it, or a tie and an odd last digit kept.
bool NearerUp(std::string_view exact, std::size_t count) {
  const char dropped = exact[count];
  if (dropped != '5') return dropped > '5';
  return exact.size() > count + 1 || (exact[count - 1] - '0') % 2 != 0;
}

// Of the texts of `count` digits, the one that reads back as the positive `magnitude`, whose
// exact digits and point are given: the exact value itself when it has no more digits, else of
// the two just below and just above it the nearer, or the other. Every text that reads back lies
// between the doubles halfway to the next ones below and above, and so does the magnitude: so
// when any of `count` digits does, one of these two does. False when none does.
bool ReadsBackWith(double magnitude, std::string_view exact, int point, std::size_t count,
                   Decimal& found) {
  const Decimal below = CutOff(exact, point, count);
  if (exact.size() <= count) {
    found = below;
    return true;
  }
  const Decimal above = NextUp(below);
  const bool up = NearerUp(exact, count);
  for (const Decimal* tried : {up ? &above : &below, up ? &below : &above}) {
    if (ReadsBackAs(*tried, magnitude)) {
      found = *tried;
      return true;
    }
  }
  return false;
}

// The fewest digits that read back as the positive `magnitude`. That some text of `count` digits
// does holds on for every larger count (one more digit on the same side of the magnitude lies
// between it and the shorter text), and 17 always do: so the count is found by halving, 17 and
// then at most five others tried.
Decimal Shortest(double magnitude, std::string_view exact, int point) {
  Decimal found{};
  std::size_t none = 0, some = MostDigits;  // no text of `none` digits reads back, one of `some`
  [[maybe_unused]] const bool read = ReadsBackWith(magnitude, exact, point, some, found);
  assert(read);
  while (some - none > 1) {
    const std::size_t count = (none + some) / 2;
    Decimal shorter{};
    if (ReadsBackWith(magnitude, exact, point, count, shorter)) {
      some = count;
      found = shorter;
    } else {
      none = count;
    }
  }
  return found;
}

// The digits without the zeros at their end, which a carry leaves (0.1299 to 0.130).
std::string_view Significant(const Decimal& number) {
  std::size_t count = number.count;
  while (count > 1 && number.digits[count - 1] == '0') --count;
  return {number.digits, count};
}

// The lengths of the two forms of 0.digits times 10^point, without the sign.
std::size_t PlainLength(std::size_t count, int point) {
  if (point <= 0) return 2 + static_cast<std::size_t>(-point) + count;  // "0.00123"
  const auto whole = static_cast<std::size_t>(point);
  return whole >= count ? whole : count + 1;  // "12300" or "12.3"
}
std::size_t ExponentLength(std::size_t count, int point) {
  const int exponent = point - 1;
  return count + (count > 1 ? 1 : 0) + 2 + (exponent <= -100 || exponent >= 100 ? 3 : 2);
}

// The plain form of a number that is not whole: "12.3", "0.00123".
void AppendPlain(std::string& text, std::string_view digits, int point) {
  if (point > 0) {
    const auto whole = static_cast<std::size_t>(point);
    text.append(digits.substr(0, whole));
    text += '.';
    text.append(digits.substr(whole));
  } else {
    text += "0.";
    text.append(static_cast<std::size_t>(-point), '0');
    text.append(digits);
  }
}

// "1.23e+45", "1e-07".
void AppendWithExponent(std::string& text, std::string_view digits, int point) {
  text += digits[0];
  if (digits.size() > 1) {
    text += '.';
    text.append(digits.substr(1));
  }
  const int exponent = point - 1;
  text += exponent < 0 ? "e-" : "e+";
  char written[3];
  text.append(written, WriteExponent(std::abs(exponent), written, 2));
}

}  // namespace

std::string ShortestText(double value) {
  assert(std::isfinite(value));
  std::string text = std::signbit(value) ? "-" : "";
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return text + "0";
  char exact[MostExactDigits];
  int point = 0;
  const std::size_t exact_count = ExactDigits(magnitude, exact, point);
  const Decimal number = Shortest(magnitude, std::string_view(exact, exact_count), point);
  const std::string_view digits = Significant(number);
  if (ExponentLength(digits.size(), number.point) < PlainLength(digits.size(), number.point)) {
    AppendWithExponent(text, digits, number.point);
  } else if (number.point >= static_cast<int>(digits.size())) {
    // A whole number: its own digits, then zeros to the units. No carry led here, to a power
    // of ten: those written out are exact.
    assert(point == number.point);
    text.append(exact, exact_count);
    text.append(static_cast<std::size_t>(point) - exact_count, '0');
  } else {
    AppendPlain(text, digits, number.point);
  }
  return text;
}
