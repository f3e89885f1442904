// The fixed-point text of a result, rounded the way a person rounds on paper.
#pragma once

#include <cstddef>
#include <string>

// `value` with `decimals` decimals, right-aligned with blanks in a field of `width`.
//
// The digits start from the value's decimal form with 18 significant digits (17 decimals when
// the magnitude is below 10) and are then rounded by the first dropped digit, half away from
// zero. So a binary value a hair below a tie still rounds up when its 18-digit form is the tie:
//   FormatFixed(149.25, 6, 1)  == " 149.3"     FormatFixed(0.0625, 7, 3) == "  0.063"
//   FormatFixed(0.1235, 5, 3)  == "0.124"      (0.1235 is 0.12349999999999999866...)
//   FormatFixed(9.96, 6, 1)    == "  10.0"     FormatFixed(-0.01, 6, 1)  == "  -0.0"
//   FormatFixed(-0.0, 6, 1)    == "  -0.0"     FormatFixed(12345678.9, 6, 1) == "12345678.9"
// The "-" follows the sign bit, so a negative value that rounds to zero keeps it. A text longer
// than the field is written whole.
//
// A magnitude of 2^120 or more is written as a sign or a blank, two digits and a four-digit
// exponent, the two digits rounded like the fixed form, a carry moving into the exponent:
//   FormatFixed(1.5e40, 6, 1) == " 1.5E+0040"  FormatFixed(-9.96e40, 6, 1) == "-1.0E+0041"
// The result block never passes an infinity or a NaN. They come out as "inf" or "nan", after
// a "-" when the sign bit is set, right-aligned the same way, whatever the NaN's payload:
//   FormatFixed(-INFINITY, 6, 1) == "  -inf"  FormatFixed(-NAN, 6, 1) == "  -nan"
//
// A negative width or number of decimals counts as 0.
std::string FormatFixed(double value, int width, int decimals);

// The same text written into the `width` bytes at `field`, when it fits them (it is no wider than
// `width`, which may be any width) and the fast way rounds it, as it does every ordinary result:
// true then, and false, with nothing written, for the rest, which FormatFixed gives. The result
// block fills its two fields so, without a string for either figure:
//   FormatFixedInField(149.25, 6, 1, field) writes " 149.3"; (12345678.9, 6, 1) is false.
bool FormatFixedInField(double value, int width, int decimals, char* field);

// The exact decimal digits of a finite `magnitude` of 0 or more, which every double has, for
// those who need more of them than the 18 above: written to `digits`, which holds
// MostExactDigits, from the first digit other than 0 to the last, and their count returned (0 for
// 0). `point` is how many of them stand before the decimal point, 0 or less below 0.1:
//   ExactDigits(149.25)  "14925", point 3           ExactDigits(100)  "1", point 3
//   ExactDigits(0.1)     "1000000000000000055511151231257827021181583404541015625", point 0
//   ExactDigits(0.001)   "1000000000000000020816681711721685132943093776702880859375", point -2
//   ExactDigits(5e-324)  751 digits, "4940656458412465441765687928682213723651" and on, point -323
// The most, 767, are those of the doubles near 2^-1022 whose last bit is set.
inline constexpr std::size_t MostExactDigits = 767;
std::size_t ExactDigits(double magnitude, char* digits, int& point);
