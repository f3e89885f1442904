// The fixed-point text of a result, rounded the way a person rounds on paper.
#include "format_fixed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

constexpr double kScientificFrom = 0x1p120;
constexpr int kSignificantDigits = 18;

// A decimal number as its digits and the count of them that stand before the point.
struct Decimal {
  std::string digits;
  int point;
};

// The magnitude with 18 significant digits, or 17 decimals below 10.
Decimal EighteenDigits(double magnitude) {
  char text[64];
  if (magnitude < 10) {
    const auto end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed,
                                   kSignificantDigits - 1)
                         .ptr;
    const std::string_view fixed(text, static_cast<std::size_t>(end - text));
    const std::size_t point = fixed.find('.');
    std::string digits(fixed.substr(0, point));
    digits.append(fixed.substr(point + 1));
    return {digits, static_cast<int>(point)};
  }
  // d.ddddddddddddddddde+XX: the exponent puts the point after digit XX + 1.
  const auto end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                                 kSignificantDigits - 1)
                       .ptr;
  const std::string_view scientific(text, static_cast<std::size_t>(end - text));
  const std::size_t e = scientific.find('e');
  std::string digits(1, scientific[0]);
  digits.append(scientific.substr(2, e - 2));
  const char* exponent = scientific.data() + e + 1;
  if (*exponent == '+') ++exponent;  // from_chars takes a minus sign only
  int power = 0;
  std::from_chars(exponent, scientific.data() + scientific.size(), power);
  return {digits, power + 1};
}

// Keeps `kept` digits, rounding by the first dropped digit, half up; a carry out of the first
// digit adds a digit before the point.
void RoundTo(Decimal& number, std::size_t kept) {
  if (kept >= number.digits.size()) {
    number.digits.resize(kept, '0');
    return;
  }
  const bool up = number.digits[kept] >= '5';
  number.digits.resize(kept);
  for (std::size_t i = kept; up && i-- > 0;) {
    if (number.digits[i] != '9') {
      ++number.digits[i];
      return;
    }
    number.digits[i] = '0';
  }
  if (up) {
    number.digits.insert(0, 1, '1');
    ++number.point;
  }
}

std::string Fixed(bool negative, double magnitude, int decimals) {
  Decimal number = EighteenDigits(magnitude);
  RoundTo(number, static_cast<std::size_t>(number.point + decimals));
  const std::size_t point = static_cast<std::size_t>(number.point);
  std::string text = negative ? "-" : "";
  text.append(point == 0 ? "0" : number.digits.substr(0, point));
  if (decimals > 0) text.append(".").append(number.digits.substr(point));
  return text;
}

std::string Scientific(bool negative, double magnitude) {
  Decimal number = EighteenDigits(magnitude);
  RoundTo(number, 2);
  const int exponent = number.point - 1;
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, std::abs(exponent)).ptr;
  std::string power(digits, end);
  std::string text = negative ? "-" : " ";
  text.append(1, number.digits[0]).append(".").append(1, number.digits[1]);
  text.append(exponent < 0 ? "E-" : "E+").append(4 - std::min<std::size_t>(power.size(), 4), '0');
  return text.append(power);
}

std::string Special(double value) {
  char text[8];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

std::string FormatFixed(double value, int width, int decimals) {
  const double magnitude = std::fabs(value);
  const bool negative = std::signbit(value);
  std::string text = !std::isfinite(value) ? Special(value)
                     : magnitude >= kScientificFrom
                         ? Scientific(negative, magnitude)
                         : Fixed(negative, magnitude, decimals < 0 ? 0 : decimals);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}
