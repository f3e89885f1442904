// The fixed-point text of a result, rounded the way a person rounds on paper.
#include "format_fixed.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr double ScientificFrom = 0x1p120;

// 10^0 to 10^19, all below 2^64.
constexpr auto PowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// Writes the `count` last decimal digits of `value` to `to`, leading zeros included, two at a
// time.
void WriteDigits(std::uint32_t value, char* to, std::size_t count) {
  static constexpr char Pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  for (; count >= 2; count -= 2, value /= 100)
    std::memcpy(to + count - 2, Pairs + value % 100 * 2, 2);
  if (count == 1) to[0] = static_cast<char>('0' + value % 10);
}

// The same for a `count` of up to 18 digits, in 32-bit parts: the last 9 apart when there are
// more, the ones before them then below 10^9.
void WriteLongDigits(std::uint64_t value, char* to, std::size_t count) {
  constexpr std::uint32_t Billion = 1000000000;
  assert(count <= 18 && value < PowersOfTen[count]);
  if (count > 9) {
    WriteDigits(static_cast<std::uint32_t>(value % Billion), to + count - 9, 9);
    value /= Billion;
    count -= 9;
  }
  WriteDigits(static_cast<std::uint32_t>(value), to, count);
}

// ---- The fast way: the ordinary results, rounded straight from the binary value in integers.

using Wide = unsigned __int128;

// The number of decimal digits of `value`, 0 for 0: from the bit length, 1233 / 4096 being just
// below log10(2), and one comparison.
std::size_t DigitCount(std::uint64_t value) {
  const auto guess = static_cast<std::size_t>((64 - __builtin_clzll(value | 1)) * 1233 >> 12);
  return guess + (value >= PowersOfTen[guess] ? 1 : 0);
}

// An integer to be written with its last `decimals` digits after the point.
struct Rounded {
  std::uint64_t value;
  std::size_t count;  // of digits to write: at least decimals + 1, leading zeros included
};

// The magnitude times 10^decimals, x, rounded half away from zero straight from the binary
// value, when that is sure to agree with the 18-digit form rounded at `decimals`; false when it
// is not sure, and the exact way decides.
//
// Why it agrees. Let y be the 18-digit form times 10^decimals and u its last digit's weight, in
// units of 10^-decimals: u = 10^(L - 17), where L = P + decimals and P is the power of ten of
// the first digit (0 below 10). Rounding to 18 digits moves the value by at most half a digit,
// so |y - x| <= u / 2. Rounding at `decimals` takes floor(y + 1/2) as long as y keeps a digit
// beyond them (L <= 16), and floor(y + 1/2) == floor(x + 1/2) unless a half, k + 1/2, lies in
// [x - u/2, x + u/2]: unless the fraction f of x is within u/2 of 1/2. Two cases are left:
// - f == 1/2 exactly (149.25 at 1 decimal): the value ends at decimal decimals + 1, within its
//   first L + 2 <= 18 digits, so y == x, a tie, and it goes up like every f >= 1/2;
// - 0 < |f - 1/2| <= u/2: the 18-digit form may land on the tie or across it; not decided here.
// L itself: below 10, P + decimals is decimals and x < 10^(decimals + 1); from 10 on, x has
// L + 1 integer digits and more than decimals + 1. So L = max(decimals, digits of x's integer
// part - 1). Counting the digits of the rounded integer instead gives L or, after a carry to a
// power of ten, L + 1: a larger u, a stricter test, still sound.
//
// Covered: 0 <= decimals, L <= 16, and x with 1 to 63 fraction bits (2^-11 <= magnitude < 2^52),
// where m * 10^decimals < 2^53 * 10^16 < 2^107 and the test below stays under 2^62 * 10^17.
// Infinities and NaNs have the largest exponent and so are never taken.
bool RoundedDirectly(double magnitude, std::size_t decimals, Rounded& result) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int shift = 1075 - static_cast<int>(bits >> 52);  // fraction bits of m * 2^-shift
  if (shift < 1 || shift > 63 || decimals > 16) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const Wide scaled = Wide(m) * PowersOfTen[decimals];  // x * 2^shift
  const Wide whole = scaled >> shift;
  if (whole >= PowersOfTen[17]) return false;  // L > 16, and not to be cut to 64 bits
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const std::uint64_t fraction = static_cast<std::uint64_t>(scaled) & (2 * half - 1);
  const auto rounded = static_cast<std::uint64_t>(whole) + (fraction >= half ? 1u : 0u);
  const std::size_t count = std::max(decimals + 1, DigitCount(rounded));
  if (count > 17) return false;  // L > 16: the 18 digits end at or before the last decimal
  // |f - 1/2| > u/2, that is |f - 1/2| * 10^(17 - L) > 1/2, all in units of 2^-shift.
  const std::uint64_t off = fraction >= half ? fraction - half : half - fraction;
  if (off != 0 && Wide(off) * PowersOfTen[18 - count] <= half) return false;
  result = {rounded, count};
  return true;
}

// The fixed form of a Rounded at the end of a buffer of blanks that holds every such text and
// most fields.
struct LaidOut {
  char text[40];
  const char* first;  // of the text, which ends at End()

  const char* End() const { return text + sizeof text - 1; }
  std::size_t Length() const { return static_cast<std::size_t>(End() - first); }
};

// The digits are written in one run, then those before the point move one place to the left
// with the blanks before them, in one fixed 16-byte move: RoundedDirectly's at most 17 digits,
// at least one of them a decimal, leave at most 16 before the point.
void LayOut(bool negative, Rounded rounded, std::size_t decimals, LaidOut& laid) {
  assert(rounded.count <= 17 && decimals < rounded.count);
  std::memset(laid.text, ' ', sizeof laid.text);
  char* const last = laid.text + sizeof laid.text - 1;  // one past the text; 17 digits fit before
  char* to = last - rounded.count;
  WriteLongDigits(rounded.value, to, rounded.count);
  if (decimals > 0) {
    char* const first_decimal = last - decimals;
    std::memmove(first_decimal - 17, first_decimal - 16, 16);
    first_decimal[-1] = '.';
    --to;
  }
  if (negative) *--to = '-';
  laid.first = to;
}

// A field wider than the buffer: blanks, then the text. Rare, so out of the way.
[[gnu::cold, gnu::noinline]] void PlaceInWideField(const LaidOut& laid, std::size_t width,
                                                   char* field) {
  const std::size_t blanks = width - laid.Length();
  std::memset(field, ' ', blanks);
  std::memcpy(field + blanks, laid.first, laid.Length());
}

// The laid-out text right-aligned in the `width` bytes at `field`, which it fits: a field the
// buffer holds, as the result block's do, is copied with the blanks before the text.
void PlaceInField(const LaidOut& laid, std::size_t width, char* field) {
  if (width < sizeof laid.text) {
    std::memcpy(field, laid.End() - width, width);
  } else {
    PlaceInWideField(laid, width, field);
  }
}

// The laid-out text right-aligned in a field of `width`, or whole where it is wider: the string
// is made once.
std::string FixedFromInteger(bool negative, Rounded rounded, std::size_t decimals,
                             std::size_t width) {
  LaidOut laid;
  LayOut(negative, rounded, decimals, laid);
  std::string text(std::max(width, laid.Length()), ' ');
  PlaceInField(laid, text.size(), text.data());
  return text;
}

// ---- The exact way: the rest, from the exact decimal digits of the binary value.
//
// The value's decimal digits, all of them, worked out in integers, rounded half even to 18
// significant digits (17 decimals below 10), so this is the rule itself, worked in decimal
// digits: for tiny and huge magnitudes, for more than 16 decimals, and for values so near a tie
// that only the 18-digit form can say which way they go. It is slow, and no ordinary result
// takes it.

constexpr int SignificantDigits = 18;

// A nonnegative integer in 32-bit limbs, least significant first, as large as the exact decimal
// digits of a double need: m * 2^e below 2^1024, or m * 5^1074 below 2^2547 (for m * 2^-1074,
// which is m * 5^1074 / 10^1074).
class ExactInteger {
 public:
  explicit ExactInteger(std::uint64_t value)
      : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)},
        size_(value >> 32 != 0 ? 2 : 1) {}

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      carry += std::uint64_t{limbs_[i]} * factor;
      limbs_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void MultiplyByPowerOfFive(int power) {
    constexpr std::uint32_t FiveToThe13 = 1220703125;
    for (; power >= 13; power -= 13) MultiplyBy(FiveToThe13);
    std::uint32_t rest = 1;
    for (; power > 0; --power) rest *= 5;
    MultiplyBy(rest);
  }

  void ShiftLeft(int bits) {
    const auto limbs = static_cast<std::size_t>(bits / 32);
    const int rest = bits % 32;
    std::uint32_t spill = 0;
    if (rest != 0) {
      for (std::size_t i = 0; i < size_; ++i) {
        const std::uint32_t limb = limbs_[i];
        limbs_[i] = limb << rest | spill;
        spill = limb >> (32 - rest);
      }
      if (spill != 0) limbs_[size_++] = spill;
    }
    std::memmove(limbs_ + limbs, limbs_, size_ * sizeof limbs_[0]);
    std::memset(limbs_, 0, limbs * sizeof limbs_[0]);
    size_ += limbs;
  }

  // Writes the decimal digits to `to`, the first one not a zero (none for 0), and returns their
  // number: nine at a time, from the remainders of division by 10^9.
  std::size_t WriteDecimal(char* to) {
    constexpr std::uint32_t Billion = 1000000000;
    std::uint32_t groups[MostGroups];
    std::size_t count = 0;
    while (size_ > 0) {
      std::uint64_t remainder = 0;
      for (std::size_t i = size_; i-- > 0;) {
        const std::uint64_t part = remainder << 32 | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(part / Billion);
        remainder = part % Billion;
      }
      groups[count++] = static_cast<std::uint32_t>(remainder);
      while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    }
    if (count == 0) return 0;
    const std::size_t first = DigitCount(groups[count - 1]);
    WriteDigits(groups[count - 1], to, first);
    for (std::size_t i = count - 1; i-- > 0;)
      WriteDigits(groups[i], to + first + 9 * (count - 2 - i), 9);
    return first + 9 * (count - 1);
  }

  static constexpr std::size_t MostDigits = 768;  // m * 5^1074 is below 10^767
  static_assert(MostExactDigits < MostDigits);

 private:
  static constexpr std::size_t MostLimbs = 2547 / 32 + 2;
  static constexpr std::size_t MostGroups = MostDigits / 9 + 1;
  std::uint32_t limbs_[MostLimbs];
  std::size_t size_;
};

// A decimal number as its leading digits, the rest zeros, and where its point stands.
struct Decimal {
  char digits[SignificantDigits + 1];
  std::size_t count;  // of digits; those beyond are zeros
  int point;          // digits before the point

  char At(std::size_t i) const { return i < count ? digits[i] : '0'; }
};

// The finite `magnitude` with 18 significant digits, or 17 decimals below 10, rounded half even:
// the first digit is the first significant one, or below 10 the units (a zero below 1), and
// after a carry out of the first digit a 1 stands before it (10.00000000000000000).
Decimal EighteenDigits(double magnitude) {
  char exact[ExactInteger::MostDigits];
  int point = 1;
  const auto count = static_cast<std::ptrdiff_t>(ExactDigits(magnitude, exact, point));
  const bool small = magnitude < 10;
  const std::ptrdiff_t first = small ? point - 1 : 0;  // of the 18 in the exact digits
  const auto digit = [&](std::ptrdiff_t i) { return i >= 0 && i < count ? exact[i] : '0'; };
  Decimal number{};
  number.count = SignificantDigits;
  number.point = small ? 1 : point;
  for (int i = 0; i < SignificantDigits; ++i) number.digits[i] = digit(first + i);
  const std::ptrdiff_t next = first + SignificantDigits;
  bool beyond = false;  // a digit other than 0 after the next one
  for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(next + 1, 0); i < count && !beyond; ++i) {
    beyond = exact[i] != '0';
  }
  const bool odd = (number.digits[SignificantDigits - 1] - '0') % 2 != 0;
  if (digit(next) > '5' || (digit(next) == '5' && (beyond || odd))) {
    int i = SignificantDigits;
    while (i-- > 0 && number.digits[i] == '9') number.digits[i] = '0';
    if (i >= 0) {
      ++number.digits[i];
    } else {  // 99...9 became 100...0: one digit more before the point
      number.digits[0] = '1';
      number.digits[SignificantDigits] = '0';
      number.count += small ? 1 : 0;
      ++number.point;
    }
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

// The fixed form from the 18-digit form, already right-aligned in a field of `width`: the text
// is made once.
std::string Fixed(bool negative, double magnitude, std::size_t fraction, std::size_t width) {
  Decimal number = EighteenDigits(magnitude);
  RoundTo(number, static_cast<std::size_t>(number.point) + fraction);
  const auto point = static_cast<std::size_t>(number.point);  // one more after a carry
  const std::size_t length = (negative ? 1 : 0) + point + (fraction > 0 ? 1 + fraction : 0);
  std::string text(std::max(length, width), ' ');
  char* to = &text[text.size() - length];
  if (negative) *to++ = '-';
  for (std::size_t i = 0; i < point; ++i) *to++ = number.At(i);
  if (fraction > 0) *to++ = '.';
  for (std::size_t i = point; i < point + fraction; ++i) *to++ = number.At(i);
  return text;
}

// " d.dE+dddd" or "-d.dE+dddd" for a finite magnitude of 2^120 (1.3E+0036) or more, whose
// exponent, 36 to 308, always takes the plus sign and four digits.
std::string Scientific(bool negative, double magnitude) {
  Decimal number = EighteenDigits(magnitude);
  RoundTo(number, 2);
  const int exponent = number.point - 1;
  assert(exponent >= 36 && exponent <= 308);
  char text[] = " d.dE+dddd";
  if (negative) text[0] = '-';
  text[1] = number.At(0);
  text[3] = number.At(1);
  WriteDigits(static_cast<std::uint32_t>(exponent), text + 6, 4);
  return text;
}

}  // namespace

std::size_t ExactDigits(double magnitude, char* digits, int& point) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) m |= std::uint64_t{1} << 52;
  const int exponent = (biased != 0 ? biased : 1) - 1075;  // magnitude = m * 2^exponent
  ExactInteger number(m);
  if (exponent >= 0) {
    number.ShiftLeft(exponent);
  } else {
    number.MultiplyByPowerOfFive(-exponent);  // m * 5^-exponent, the point -exponent digits left
  }
  std::size_t count = number.WriteDecimal(digits);
  point = static_cast<int>(count) + std::min(exponent, 0);
  while (count > 0 && digits[count - 1] == '0') --count;  // 0.5 is 5 * 10^52 / 10^53
  return count;
}

bool FormatFixedInField(double value, int width, int decimals, char* field) {
  Rounded rounded;
  if (width < 0 || decimals < 0 ||
      !RoundedDirectly(std::fabs(value), static_cast<std::size_t>(decimals), rounded)) {
    return false;
  }
  LaidOut laid;
  LayOut(std::signbit(value), rounded, static_cast<std::size_t>(decimals), laid);
  const auto field_width = static_cast<std::size_t>(width);
  if (laid.Length() > field_width) return false;
  PlaceInField(laid, field_width, field);
  return true;
}

std::string FormatFixed(double value, int width, int decimals) {
  const double magnitude = std::fabs(value);
  const bool negative = std::signbit(value);
  const std::size_t fraction = decimals < 0 ? 0 : static_cast<std::size_t>(decimals);
  const std::size_t field = width < 0 ? 0 : static_cast<std::size_t>(width);
  Rounded rounded;
  if (RoundedDirectly(magnitude, fraction, rounded)) {
    return FixedFromInteger(negative, rounded, fraction, field);
  }
  if (magnitude < ScientificFrom) return Fixed(negative, magnitude, fraction, field);
  // From here on huge, infinite or not a number. Infinities and NaNs are named here rather than
  // by the library, so that every build and every NaN, signalling ones and any payload, give
  // the same text: the sign bit's "-", then "inf" or "nan".
  std::string text = std::isfinite(magnitude) ? Scientific(negative, magnitude)
                                              : std::string(negative ? "-" : "") +
                                                    (std::isnan(magnitude) ? "nan" : "inf");
  if (text.size() < field) text.insert(0, field - text.size(), ' ');
  return text;
}
