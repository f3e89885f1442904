// The fixed-point text of a result, rounded the way a person rounds on paper.
#include "format_fixed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr double ScientificFrom = 0x1p120;
constexpr int SignificantDigits = 18;

// A decimal number as its leading digits, the rest zeros, and where its point stands.
struct Decimal {
  char digits[SignificantDigits + 1];
  std::size_t count;  // of digits; those beyond are zeros
  int point;          // digits before the point

  char At(std::size_t i) const { return i < count ? digits[i] : '0'; }
};

// The magnitude with 18 significant digits, or 17 decimals below 10.
Decimal EighteenDigits(double magnitude) {
  char text[64];
  const bool small = magnitude < 10;
  const auto end = small ? std::to_chars(text, text + sizeof text, magnitude,
                                         std::chars_format::fixed, SignificantDigits - 1)
                         : std::to_chars(text, text + sizeof text, magnitude,
                                         std::chars_format::scientific, SignificantDigits - 1);
  const std::string_view form(text, static_cast<std::size_t>(end.ptr - text));
  Decimal number{};
  for (char c : form.substr(0, small ? form.size() : form.find('e'))) {
    if (c != '.' && number.count <= SignificantDigits) number.digits[number.count++] = c;
  }
  if (small) {  // d.ddddddddddddddddd, or 10.00000000000000000 after rounding
    number.point = static_cast<int>(form.find('.'));
  } else {  // d.ddddddddddddddddde+XX: the point stands after digit XX + 1
    const char* exponent = form.data() + form.find('e') + 1;
    if (*exponent == '+') ++exponent;  // from_chars takes a minus sign only
    int power = 0;
    std::from_chars(exponent, form.data() + form.size(), power);
    number.point = power + 1;
  }
  return number;
}

// Keeps the first `kept` digits, rounding by the first dropped digit, half up; a carry out of the
// first digit adds a digit before the point.
void RoundTo(Decimal& number, std::size_t kept) {
  if (kept >= number.count) return;
  const bool up = number.digits[kept] >= '5';
  number.count = kept;
  for (std::size_t i = kept; up && i-- > 0;) {
    if (number.digits[i] != '9') {
      ++number.digits[i];
      return;
    }
    number.digits[i] = '0';
  }
  if (up) {
    std::memmove(number.digits + 1, number.digits, kept);
    number.digits[0] = '1';
    number.count = kept + 1;
    ++number.point;
  }
}

std::string Fixed(bool negative, double magnitude, int decimals) {
  Decimal number = EighteenDigits(magnitude);
  const auto fraction = static_cast<std::size_t>(decimals);
  RoundTo(number, static_cast<std::size_t>(number.point) + fraction);
  const auto point = static_cast<std::size_t>(number.point);  // one more after a carry
  std::string text;
  text.reserve(point + fraction + 2);
  if (negative) text.push_back('-');
  for (std::size_t i = 0; i < point; ++i) text.push_back(number.At(i));
  if (fraction > 0) text.push_back('.');
  for (std::size_t i = point; i < point + fraction; ++i) text.push_back(number.At(i));
  return text;
}

std::string Scientific(bool negative, double magnitude) {
  Decimal number = EighteenDigits(magnitude);
  RoundTo(number, 2);
  const int exponent = number.point - 1;
  char power[8];
  const auto end = std::to_chars(power, power + sizeof power, std::abs(exponent)).ptr;
  const std::size_t digits = static_cast<std::size_t>(end - power);
  std::string text = negative ? "-" : " ";
  text.append(1, number.At(0)).append(".").append(1, number.At(1));
  text.append(exponent < 0 ? "E-" : "E+").append(digits < 4 ? 4 - digits : 0, '0');
  return text.append(power, digits);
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
                     : magnitude >= ScientificFrom
                         ? Scientific(negative, magnitude)
                         : Fixed(negative, magnitude, decimals < 0 ? 0 : decimals);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}
