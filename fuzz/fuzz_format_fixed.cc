// FormatFixed on any double: 8 bytes of the input are the value, the next two the width and the
// decimals, each a signed byte (-128..127: a negative count is 0, and 17 decimals or more, which
// only the exact way takes, are in reach as well as the fast way's 0 to 16).
//
// Checked for every infinity and NaN: "inf" or "nan" after "-" when the sign bit is set,
// right-aligned. Checked for every finite value:
// - the field: the text is never cut (at least `width` bytes), blanks only to fill the field;
// - the form: below 2^120 an optional "-", the integer digits without a leading zero, and "."
//   with exactly `decimals` digits when decimals are asked for; from 2^120 on " d.dE+dddd" or
//   "-d.dE+dddd";
// - the sign: "-" exactly when the sign bit is set, negative zero included;
// - the value: the text read back with strtod lies within half a unit of its last digit of the
//   value, plus the 18-digit rounding (a relative 1e-17) and the rounding of the reading back;
// - the digits: exactly those of the rule, worked from snprintf's 18-digit form ("%.17f" below
//   10, "%.17e" from 10 on) rounded by the first dropped digit, half away from zero;
// - in a field (FormatFixedInField): the same text when it says the text fits, and not a byte
//   written when it does not.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "format_fixed.h"
#include "fuzz_check.h"
#include "number_forms.h"
#include "number_oracle.h"

namespace {

constexpr double ScientificFrom = 0x1p120;

// Adds one to the decimal digits of `digits`; true when the carry runs out of the first one.
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// The magnitude's digits from snprintf: the significant digits and the count of them before the
// point.
struct Digits {
  std::string digits;
  int point;
};

Digits EighteenDigits(double magnitude) {
  char text[512];
  Digits form;
  if (magnitude < 10) {
    std::snprintf(text, sizeof text, "%.17f", magnitude);
    const char* point = std::strchr(text, '.');
    const auto before = static_cast<std::size_t>(point - text);
    form.point = static_cast<int>(before);
    form.digits = std::string(text, before) + (point + 1);
  } else {
    std::snprintf(text, sizeof text, "%.17e", magnitude);
    const char* e = std::strchr(text, 'e');
    form.digits =
        std::string(1, text[0]) + std::string(text + 2, static_cast<std::size_t>(e - text - 2));
    form.point = std::atoi(e + 1) + 1;
  }
  return form;
}

// The text the rule gives, without the blanks of the field.
std::string ExpectedText(double value, int decimals) {
  const double magnitude = std::fabs(value);
  const bool negative = std::signbit(value);
  Digits form = EighteenDigits(magnitude);
  if (magnitude >= ScientificFrom) {
    std::string kept = form.digits.substr(0, 2);
    int power = form.point - 1;
    if (form.digits[2] >= '5' && Increment(kept)) {
      kept = "10";
      ++power;
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%04d", power < 0 ? '-' : '+', std::abs(power));
    return std::string(negative ? "-" : " ") + kept[0] + "." + kept[1] + exponent;
  }
  const auto wanted = static_cast<std::size_t>(form.point + std::max(decimals, 0));
  std::string kept = form.digits.substr(0, wanted);
  kept.resize(wanted, '0');
  if (form.digits.size() > wanted && form.digits[wanted] >= '5' && Increment(kept)) {
    kept.insert(0, 1, '1');
    ++form.point;
  }
  const auto point = static_cast<std::size_t>(form.point);
  std::string text = negative ? "-" : "";
  text += kept.substr(0, point);
  if (decimals > 0) text += "." + kept.substr(point);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin(data, size);
  std::uint8_t bytes[10] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  double value = 0;
  std::memcpy(&value, bytes, sizeof value);
  const int width = static_cast<std::int8_t>(bytes[8]);
  const int decimals = static_cast<std::int8_t>(bytes[9]);
  const auto field = static_cast<std::size_t>(std::max(width, 0));
  const int shown = std::max(decimals, 0);  // the decimals written

  const std::string text = FormatFixed(value, width, decimals);
#define WHAT "FormatFixed(%a, %d, %d) gives %s"
#define FORMAT_ARGUMENTS value, width, decimals, fuzz::Quote(text).c_str()

  // The field: blanks to fill it, never cut.
  const std::size_t blanks = text.find_first_not_of(' ');
  FUZZ_CHECK(text.size() >= field, WHAT, FORMAT_ARGUMENTS);
  FUZZ_CHECK(blanks != std::string::npos, WHAT, FORMAT_ARGUMENTS);

  if (!std::isfinite(value)) {
    const std::string_view core = std::string_view(text).substr(blanks);
    FUZZ_CHECK(text.size() == std::max(field, core.size()), WHAT, FORMAT_ARGUMENTS);
    const std::string_view name = std::isinf(value) ? "inf" : "nan";
    FUZZ_CHECK(core == (std::signbit(value) ? "-" + std::string(name) : std::string(name)), WHAT,
               FORMAT_ARGUMENTS);
    return 0;
  }

  const bool scientific = std::fabs(value) >= ScientificFrom;
  std::string_view core = text;
  if (scientific) {
    FUZZ_CHECK(text.size() >= 10, WHAT, FORMAT_ARGUMENTS);
    core.remove_prefix(text.size() - 10);
    FUZZ_CHECK(forms::ScientificForm(core), "not the scientific form: " WHAT, FORMAT_ARGUMENTS);
    FUZZ_CHECK(text.find_first_not_of(' ') >= text.size() - 10, WHAT, FORMAT_ARGUMENTS);
  } else {
    core.remove_prefix(blanks);
    FUZZ_CHECK(forms::FixedForm(core, shown), WHAT, FORMAT_ARGUMENTS);
  }
  FUZZ_CHECK(text.size() == std::max(field, core.size()), WHAT, FORMAT_ARGUMENTS);
  FUZZ_CHECK((core[0] == '-') == std::signbit(value), WHAT, FORMAT_ARGUMENTS);

  // The value read back.
  const std::string number(core);
  char* end = nullptr;
  std::string readable = number;
  if (scientific) readable[0] = readable[0] == '-' ? '-' : '+';
  const double back = strtod_l(readable.c_str(), &end, oracle::CLocale());
  FUZZ_CHECK(end == readable.c_str() + readable.size(), WHAT, FORMAT_ARGUMENTS);
  long double unit = std::pow(10.0L, -shown);
  if (scientific) unit = std::pow(10.0L, std::atoi(number.c_str() + 6) - 1);
  const long double magnitude = std::fabs(static_cast<long double>(value));
  const long double slack = 0.5L * unit * (1 + 1e-15L) +
                            1e-17L * (magnitude > 1 ? magnitude : 1.0L) +
                            std::fabs(static_cast<long double>(std::nextafter(back, 0.0)) - back);
  const long double error = std::fabs(static_cast<long double>(back) - value);
  FUZZ_CHECK(error <= slack, "FormatFixed(%.17g, %d, %d) gives %s, %Lg away (at most %Lg)", value,
             width, decimals, fuzz::Quote(text).c_str(), error, slack);

  // The digits of the rule.
  const std::string expected = ExpectedText(value, decimals);
  const std::string in_field =
      std::string(expected.size() < field ? field - expected.size() : 0, ' ') + expected;
  FUZZ_CHECK(text == in_field, "FormatFixed(%.17g = %a, %d, %d) gives %s, expected %s", value,
             value, width, decimals, fuzz::Quote(text).c_str(), fuzz::Quote(in_field).c_str());

  // In a field: the same text where it fits the field, and the field untouched otherwise.
  char cells[128];
  std::memset(cells, '#', sizeof cells);
  if (FormatFixedInField(value, width, decimals, cells)) {
    FUZZ_CHECK(width >= 0 && text == std::string(cells, field), "in a field: " WHAT,
               FORMAT_ARGUMENTS);
  } else {
    FUZZ_CHECK(std::string(cells, sizeof cells) == std::string(sizeof cells, '#'),
               "the field was written, yet not filled: " WHAT, FORMAT_ARGUMENTS);
  }
#undef FORMAT_ARGUMENTS
#undef WHAT
  return 0;
}
