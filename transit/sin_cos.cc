// Sine and cosine of the program's own: a fast path of doubles, an exact path of fixed point.
#include "sin_cos.h"

#include <cstdint>
#include <cstring>

#include "sin_cos_tables.h"

namespace Trig {
namespace {

using std::uint32_t;
using std::uint64_t;
namespace T = Tables;

constexpr uint64_t SignBit = 0x8000000000000000;
constexpr uint64_t ExponentBits = 0x7ff0000000000000;
constexpr uint64_t MantissaBits = 0x000fffffffffffff;
constexpr uint64_t QuietBit = 0x0008000000000000;
constexpr uint64_t Tiny = 0x3e40000000000000;  // 2^-27: below it sin x rounds to x, cos x to 1
constexpr double ModerateLimit = 1.6e6;        // k pi/2 by parts is exact for k below 2^20
constexpr double Shifter = 0x1.8p52;           // adding and taking it off rounds to an integer
// The fast path's sums lie within this share of their size of the exact value (about 2^-68.5
// at worst by the count of roundings, 2^-70 as measured); a sum this close to a rounding boundary
// goes exact.
constexpr double Bound = 0x1p-67;

uint64_t BitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

double FromBits(uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

double PowerOfTwo(int exponent) { return FromBits(static_cast<uint64_t>(exponent + 1023) << 52); }

// ---- The exact path: numbers in [0, 2) with 320 fraction bits. ----

constexpr int Limbs = 11;  // limb i weighs 2^(32 (i - 10)): limb 10 holds the integer part
constexpr int FractionBits = 320;

struct Fixed {
  uint32_t limb[Limbs];
};

// The product, its bits below 2^-320 dropped.
Fixed Multiply(const Fixed& a, const Fixed& b) {
  uint32_t product[2 * Limbs] = {};
  for (int i = 0; i < Limbs; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < Limbs; ++j) {
      const uint64_t t = uint64_t{a.limb[i]} * b.limb[j] + product[i + j] + carry;
      product[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    product[i + Limbs] = static_cast<uint32_t>(carry);
  }
  Fixed result;
  std::memcpy(result.limb, product + Limbs - 1, sizeof result.limb);
  return result;
}

void DivideBy(Fixed& a, uint32_t divisor) {
  uint64_t rest = 0;
  for (int i = Limbs - 1; i >= 0; --i) {
    const uint64_t t = rest << 32 | a.limb[i];
    a.limb[i] = static_cast<uint32_t>(t / divisor);
    rest = t % divisor;
  }
}

void Add(Fixed& a, const Fixed& b) {
  uint64_t carry = 0;
  for (int i = 0; i < Limbs; ++i) {
    const uint64_t t = uint64_t{a.limb[i]} + b.limb[i] + carry;
    a.limb[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
}

// a - b for a >= b, or (the limbs of a zero integer part) 2^320 - b for a zero a.
void Subtract(Fixed& a, const Fixed& b) {
  uint64_t borrow = 0;
  for (int i = 0; i < Limbs; ++i) {
    const uint64_t t = uint64_t{a.limb[i]} - b.limb[i] - borrow;
    a.limb[i] = static_cast<uint32_t>(t);
    borrow = t >> 63;
  }
}

bool IsZero(const Fixed& a) {
  for (uint32_t limb : a.limb) {
    if (limb != 0) return false;
  }
  return true;
}

// The 64 bits of limbs[0, count) from bit `low` up (bit 0 is the lowest of limbs[0]); bits
// outside the limbs read as zeros.
uint64_t Window(const uint32_t* limbs, int count, int low) {
  const auto limb = [limbs, count](int i) -> uint64_t {
    return i >= 0 && i < count ? limbs[i] : 0;
  };
  const int word = low >= 0 ? low / 32 : -((31 - low) / 32);
  const int shift = low - 32 * word;
  const uint64_t bottom = limb(word) | limb(word + 1) << 32;
  return shift == 0 ? bottom : bottom >> shift | limb(word + 2) << (64 - shift);
}

// The index of the highest bit set in a nonzero a.
int LeadingBit(const Fixed& a) {
  int i = Limbs - 1;
  while (a.limb[i] == 0) --i;
  return 32 * i + 31 - __builtin_clz(a.limb[i]);
}

bool AnyBitBelow(const Fixed& a, int bit) {
  for (int i = 0; i < Limbs && 32 * i < bit; ++i) {
    const uint32_t kept = bit - 32 * i >= 32 ? a.limb[i] : a.limb[i] & ((1u << (bit - 32 * i)) - 1);
    if (kept != 0) return true;
  }
  return false;
}

// The double nearest to a nonzero a of 2^-1000 or more, ties to even.
double Nearest(const Fixed& a) {
  const int top = LeadingBit(a);
  const uint64_t window = Window(a.limb, Limbs, top - 63);
  uint64_t mantissa = window >> 11;
  int exponent = top - FractionBits;
  const bool half = (window >> 10 & 1) != 0;
  const bool beyond = (window & 0x3ff) != 0 || AnyBitBelow(a, top - 63);
  if (half && (beyond || (mantissa & 1) != 0)) ++mantissa;
  if (mantissa >> 53 != 0) {
    mantissa >>= 1;
    ++exponent;
  }
  return FromBits(static_cast<uint64_t>(exponent + 1023) << 52 | (mantissa & MantissaBits));
}

// A nonzero a as high + low, its first 53 bits and the next 53, both cut off.
void Split(const Fixed& a, double& high, double& low) {
  constexpr uint64_t Bits53 = (uint64_t{1} << 53) - 1;
  const int top = LeadingBit(a);
  const int exponent = top - FractionBits;
  high = static_cast<double>(Window(a.limb, Limbs, top - 52) & Bits53) * PowerOfTwo(exponent - 52);
  low = static_cast<double>(Window(a.limb, Limbs, top - 105) & Bits53) * PowerOfTwo(exponent - 105);
}

// A double x of 2^-27 up to 1, exactly.
Fixed FixedOf(double x) {
  const uint64_t bits = BitsOf(x);
  const uint64_t mantissa = (bits & MantissaBits) | (MantissaBits + 1);
  const int low = static_cast<int>(bits >> 52) - 1075 + FractionBits;  // where its last bit goes
  const int word = low / 32;
  const int shift = low % 32;
  Fixed a = {};
  a.limb[word] = static_cast<uint32_t>(mantissa << shift);
  a.limb[word + 1] = static_cast<uint32_t>(mantissa << shift >> 32);
  a.limb[word + 2] = shift == 0 ? 0 : static_cast<uint32_t>(mantissa >> (64 - shift));
  return a;
}

// x = k pi/2 + r for x of pi/4 or more, given by its bits: |r| in fixed point, r < 0 or not,
// and k mod 4. x = m 2^e, and x 2/pi is taken mod 4 from m times the 13 words of 2/pi that
// matter: the words before them add multiples of 4, those after less than 2^-330.
struct Reduced {
  Fixed r;
  int quadrant;
  bool negative;
};

Reduced ReduceExactly(uint64_t abs_bits) {
  constexpr int Words = 13;
  const uint64_t m = (abs_bits & MantissaBits) | (MantissaBits + 1);
  const int e = static_cast<int>(abs_bits >> 52) - 1075;
  const int first = e >= 2 ? (e - 2) / 32 : 0;
  // product[i] weighs 2^(32 i); 2/pi word first + Words - 1 - i goes into product[i].
  uint32_t product[Words + 2] = {};
  const uint64_t m_low = m & 0xffffffff;
  const uint64_t m_high = m >> 32;
  uint64_t carry = 0;
  for (int i = 0; i < Words; ++i) {
    const uint64_t t = T::TwoOverPiWords[first + Words - 1 - i] * m_low + carry;
    product[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  product[Words] = static_cast<uint32_t>(carry);
  carry = 0;
  for (int i = 0; i < Words; ++i) {
    const uint64_t t = T::TwoOverPiWords[first + Words - 1 - i] * m_high + product[i + 1] + carry;
    product[i + 1] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  product[Words + 1] = static_cast<uint32_t>(carry);
  // x 2/pi = product 2^-point, less multiples of 4.
  const int point = 32 * (first + Words) - e;
  Reduced reduced{};
  reduced.quadrant = static_cast<int>(Window(product, Words + 2, point) & 3);
  Fixed fraction = {};
  for (int i = 0; i < Limbs - 1; ++i) {
    fraction.limb[i] =
        static_cast<uint32_t>(Window(product, Words + 2, point - FractionBits + 32 * i));
  }
  reduced.negative = fraction.limb[Limbs - 2] >> 31 != 0;
  if (reduced.negative) {  // a fraction f of 1/2 or more: k one more, r = (f - 1) pi/2
    const Fixed f = fraction;
    fraction = Fixed{};
    Subtract(fraction, f);
    fraction.limb[Limbs - 1] = 0;
    reduced.quadrant = (reduced.quadrant + 1) & 3;
  }
  Fixed half_pi;
  std::memcpy(half_pi.limb, T::HalfPiFixed, sizeof half_pi.limb);
  reduced.r = Multiply(fraction, half_pi);
  return reduced;
}

// sin r or cos r for 0 <= r < 1 by the Taylor series, to about 2^-315.
Fixed Series(const Fixed& r, bool sine) {
  const Fixed square = Multiply(r, r);
  Fixed term = r;
  if (!sine) {
    term = Fixed{};
    term.limb[Limbs - 1] = 1;
  }
  Fixed sum = term;
  bool subtract = true;
  for (uint32_t n = sine ? 2 : 1;; n += 2, subtract = !subtract) {
    term = Multiply(term, square);
    DivideBy(term, n * (n + 1));
    if (IsZero(term)) break;
    if (subtract) {
      Subtract(sum, term);
    } else {
      Add(sum, term);
    }
  }
  return sum;
}

// Which of sin r and cos r gives sin x and cos x for x = k pi/2 + r, and with which sign:
// sin x is sin r, cos r, -sin r, -cos r and cos x is cos r, -sin r, -cos r, sin r for k mod 4 =
// 0, 1, 2, 3. Here "sin r" is that of |r|, negated for a negative r.
bool SineOfQuadrant(int quadrant) { return (quadrant & 1) == 0; }
bool SineNegated(int quadrant) { return (quadrant & 2) != 0; }
bool CosineNegated(int quadrant) { return ((quadrant + 1) & 2) != 0; }

// sin x or cos x of x >= 2^-27, correctly rounded.
[[gnu::noinline]] double Exactly(double x, bool sine) {
  if (x <= T::QuarterPi) return Nearest(Series(FixedOf(x), sine));
  const Reduced reduced = ReduceExactly(BitsOf(x));
  const bool of_sine = SineOfQuadrant(reduced.quadrant) == sine;
  const bool negated = (sine ? SineNegated(reduced.quadrant) : CosineNegated(reduced.quadrant)) !=
                       (of_sine && reduced.negative);
  const double value = Nearest(Series(reduced.r, of_sine));
  return negated ? -value : value;
}

// ---- The fast path: doubles, the value as head + tail. ----

struct Approximation {
  double head, tail;
};

// head + tail = a + b exactly, for |a| >= |b| or a zero.
Approximation FastTwoSum(double a, double b) {
  const double sum = a + b;
  return {sum, b - (sum - a)};
}

Approximation TwoSum(double a, double b) {
  const double sum = a + b;
  const double b_part = sum - a;
  return {sum, (a - (sum - b_part)) + (b - b_part)};
}

// The nearest double to a value within Bound * |head| of head + tail, if the bound settles it.
// The tail may be up to 2^-18 of the head: its rounding then moves it by less than 2^-71.
bool Settled(const Approximation& a, double& result) {
  const double margin = a.head * Bound;
  result = a.head + (a.tail + margin);
  return result == a.head + (a.tail - margin);
}

// sin r and cos r of r = high + low, 0 <= r <= pi/4 + 2^-40, low below an ulp of high. With
// a = j/256 the nearest point of the table and t = r - a, |t| <= 2^-9:
//   sin r = S + C t + S (cos t - 1) + C (sin t - t)
//   cos r = C - S t + C (cos t - 1) - S (sin t - t)
// where S = sin a and C = cos a. C t and S t are taken exactly for the first 26 bits of t.
// Without a low part (|x| <= pi/4, the common case) the terms of low are left out altogether:
// the compiler may not drop a product by zero itself.
template <bool WithLow>
void Evaluate(double high, double low, Approximation& sine, Approximation& cosine) {
  const int j = static_cast<int>(high * T::PointsPerUnit + 0.5);
  const T::Point& p = T::Points[j];
  const double t = high - j * (1.0 / T::PointsPerUnit);  // exact: within a factor 2 of j/256
  const double t_head = FromBits(BitsOf(t) & 0xfffffffff8000000);
  const double t_rest = WithLow ? (t - t_head) + low : t - t_head;
  const double z = t * t;
  const double cos_less_1 = z * (-0.5 + z * (T::InverseFactorial4 - z * T::InverseFactorial6));
  const double sin_less_t =
      t * z * (-T::InverseFactorial3 + z * (T::InverseFactorial5 - z * T::InverseFactorial7));
  const double s = p.sin;
  const double c = p.cos;
  const double t_low = t * low;  // the second-order part of low
  const double sine_rest =
      ((s * cos_less_1 + c * sin_less_t) + (p.cos_head * t_rest + p.cos_tail * t)) +
      (WithLow ? p.sin_tail - s * t_low : p.sin_tail);
  const double cosine_rest =
      ((c * cos_less_1 - s * sin_less_t) - (p.sin_head * t_rest + p.sin_tail * t)) +
      (WithLow ? p.cos_tail - c * t_low : p.cos_tail);
  sine = FastTwoSum(p.sin_head, p.cos_head * t_head);
  sine.tail += sine_rest;
  cosine = FastTwoSum(p.cos_head, -(p.sin_head * t_head));
  cosine.tail += cosine_rest;
}

// sin x and cos x, x = k pi/2 + r, from |r| = high + low, quadrant = k mod 4 and the sign of r,
// given x's sign bit and |x|.
template <bool WithLow>
SinCos Finish(double high, double low, int quadrant, bool negative, uint64_t sign, double ax) {
  Approximation sin_r, cos_r;
  Evaluate<WithLow>(high, low, sin_r, cos_r);
  if (negative) sin_r = {-sin_r.head, -sin_r.tail};
  const bool swap = !SineOfQuadrant(quadrant);
  double sine, cosine;
  if (!Settled(swap ? cos_r : sin_r, sine)) {
    sine = Exactly(ax, true);
  } else if (SineNegated(quadrant)) {
    sine = -sine;
  }
  if (!Settled(swap ? sin_r : cos_r, cosine)) {
    cosine = Exactly(ax, false);
  } else if (CosineNegated(quadrant)) {
    cosine = -cosine;
  }
  return {sign != 0 ? -sine : sine, cosine};
}

// x beyond ModerateLimit or close to a multiple of pi/2: reduced exactly. Out of line, as rare.
[[gnu::noinline]] SinCos Large(uint64_t sign, double ax) {
  const Reduced reduced = ReduceExactly(BitsOf(ax));
  double high, low;
  Split(reduced.r, high, low);
  return Finish<true>(high, low, reduced.quadrant, reduced.negative, sign, ax);
}

}  // namespace

SinCos SinCosOf(double x) {
  const uint64_t bits = BitsOf(x);
  const uint64_t abs_bits = bits & ~SignBit;
  const uint64_t sign = bits & SignBit;
  if (abs_bits >= ExponentBits) {
    const double nan =
        FromBits(abs_bits == ExponentBits ? ExponentBits | QuietBit : bits | QuietBit);
    return {nan, nan};
  }
  if (abs_bits < Tiny) return {x, 1.0};
  const double ax = FromBits(abs_bits);
  if (ax <= T::QuarterPi) return Finish<false>(ax, 0, 0, false, sign, ax);
  if (ax >= ModerateLimit) return Large(sign, ax);
  // ax - k pi/2 by parts: k HalfPi1 and k HalfPi2 are exact, and so is ax - k HalfPi1.
  const double k = (ax * T::TwoOverPi + Shifter) - Shifter;
  const Approximation r = TwoSum(ax - k * T::HalfPi1, -(k * T::HalfPi2));
  const Approximation reduced = FastTwoSum(r.head, r.tail - k * T::HalfPi3);
  const bool negative = reduced.head < 0;
  const double high = negative ? -reduced.head : reduced.head;
  // Near a multiple of pi/2 the parts leave too few good bits.
  if (high < 0x1p-25) return Large(sign, ax);
  return Finish<true>(high, negative ? -reduced.tail : reduced.tail, static_cast<int>(k) & 3,
                      negative, sign, ax);
}

}  // namespace Trig
