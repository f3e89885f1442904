// ShortestText on any finite double: 8 bytes of the input are the value. Checked:
// - the form: a number of JSON, "-" exactly when the sign bit is set;
// - the value: KernDos::ParseReal, and strtod in the "C" locale, read it back as the same bits;
// - the digits: as many as the fewest that read back, worked from the exact digits that
//   snprintf gives ("%.766e" holds every digit of every double): of the two texts of that many
//   digits around the value, the nearer (a tie to the even one) where it reads back, else the
//   other; a whole number written out has every exact digit instead;
// - the bytes: those of std::to_chars(value), the C++ library's own shortest text.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "kern_dos.h"
#include "number_forms.h"
#include "number_oracle.h"
#include "shortest_text.h"

namespace {

// "-"? ("0" | [1-9][0-9]*) ("." [0-9]+)? ([eE] [+-]? [0-9]+)?
bool JsonNumberForm(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  const std::size_t e = text.find_first_of("eE");
  std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::string_view integer = mantissa.substr(0, point);
  if (!forms::AllDigits(integer) || (integer.size() > 1 && integer[0] == '0')) return false;
  if (point != std::string_view::npos && !forms::AllDigits(mantissa.substr(point + 1))) {
    return false;
  }
  if (e == std::string_view::npos) return true;
  std::string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
  return forms::AllDigits(exponent);
}

// A decimal number as its significant digits, without leading or trailing zeros, and the count
// of them before the point.
struct Digits {
  std::string digits;
  int point = 0;
};

// The digits of a text of the JSON form, or of snprintf's "%e".
Digits DigitsOf(std::string_view text) {
  if (text[0] == '-') text.remove_prefix(1);
  const std::size_t e = text.find_first_of("eE");
  const int exponent =
      e == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(e + 1)).c_str());
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  std::string all(mantissa.substr(0, point));
  const auto before = static_cast<int>(all.size());
  if (point != std::string_view::npos) all += mantissa.substr(point + 1);
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return {};
  const std::size_t last = all.find_last_not_of('0');
  return {all.substr(first, last - first + 1), before - static_cast<int>(first) + exponent};
}

// The exact digits from the C library.
Digits ExactOf(double magnitude) {
  static char text[800];
  std::snprintf(text, sizeof text, "%.766e", magnitude);
  return DigitsOf(text);
}

// The first `count` exact digits, cut off or one unit of the last digit above that.
Digits Cut(const Digits& exact, std::size_t count, bool up) {
  Digits cut{exact.digits.substr(0, count), exact.point};
  cut.digits.resize(count, '0');
  if (up) {
    std::size_t i = count;
    while (i-- > 0 && cut.digits[i] == '9') cut.digits[i] = '0';
    if (i < count) {
      ++cut.digits[i];
    } else {
      cut.digits.insert(0, 1, '1');
      ++cut.point;
    }
  }
  const std::size_t last = cut.digits.find_last_not_of('0');
  cut.digits.resize(last == std::string::npos ? 0 : last + 1);
  return cut;
}

bool ReadsBack(const Digits& number, double magnitude) {
  const std::string text = "0." + number.digits + "e" + std::to_string(number.point);
  char* end = nullptr;
  return strtod_l(text.c_str(), &end, oracle::CLocale()) == magnitude;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin(data, size);
  double value = 0;
  std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
  if (!std::isfinite(value)) return 0;
  const std::string text = ShortestText(value);
#define WHAT "ShortestText(%a = %.17g) gives %s"
#define FORMAT_ARGUMENTS value, value, fuzz::Quote(text).c_str()

  FUZZ_CHECK(JsonNumberForm(text), "not a JSON number: " WHAT, FORMAT_ARGUMENTS);
  FUZZ_CHECK((text[0] == '-') == std::signbit(value), WHAT, FORMAT_ARGUMENTS);

  double back = 0;
  FUZZ_CHECK(KernDos::ParseReal(text, back) && fuzz::SameBits(back, value),
             "ParseReal reads back %a: " WHAT, back, FORMAT_ARGUMENTS);
  char* end = nullptr;
  back = strtod_l(text.c_str(), &end, oracle::CLocale());
  FUZZ_CHECK(*end == '\0' && fuzz::SameBits(back, value), "strtod reads back %a: " WHAT, back,
             FORMAT_ARGUMENTS);

  const double magnitude = std::fabs(value);
  if (magnitude != 0) {
    const Digits exact = ExactOf(magnitude);
    const Digits written = DigitsOf(text);
    // The fewest digits that read back, and the one of them nearest the value.
    Digits shortest;
    for (std::size_t count = 1; count <= 17 && shortest.digits.empty(); ++count) {
      if (exact.digits.size() <= count) {
        shortest = exact;
        break;
      }
      const char dropped = exact.digits[count];
      const bool tie = dropped == '5' && exact.digits.size() == count + 1;
      const bool odd = (exact.digits[count - 1] - '0') % 2 != 0;
      const bool up = dropped > '5' || (dropped == '5' && (!tie || odd));
      if (ReadsBack(Cut(exact, count, up), magnitude)) {
        shortest = Cut(exact, count, up);
      } else if (ReadsBack(Cut(exact, count, !up), magnitude)) {
        shortest = Cut(exact, count, !up);
      }
    }
    FUZZ_CHECK(!shortest.digits.empty(), "no 17 digits read back: " WHAT, FORMAT_ARGUMENTS);
    const bool whole_written_out = text.find_first_of(".e") == std::string::npos;
    const Digits& expected = whole_written_out ? exact : shortest;
    FUZZ_CHECK(written.digits == expected.digits && written.point == expected.point,
               "the digits %s at %d, expected %s at %d: " WHAT, written.digits.c_str(),
               written.point, expected.digits.c_str(), expected.point, FORMAT_ARGUMENTS);
    FUZZ_CHECK(!whole_written_out || exact.point >= static_cast<int>(exact.digits.size()),
               "written out, yet not a whole number: " WHAT, FORMAT_ARGUMENTS);
  }

  char library[64];
  const auto written = std::to_chars(library, library + sizeof library, value);
  const std::string from_library(library, written.ptr);
  FUZZ_CHECK(written.ec == std::errc() && text == from_library, "std::to_chars gives %s: " WHAT,
             fuzz::Quote(from_library).c_str(), FORMAT_ARGUMENTS);
#undef FORMAT_ARGUMENTS
#undef WHAT
  return 0;
}
