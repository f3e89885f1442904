// The shortest text of a double that reads back as the same double, the same on every build.
#pragma once

#include <string>

// A finite `value` in the fewest significant digits that KernDos::ParseReal reads back as the
// same double: of the two texts of that many digits on either side of the exact value, the
// nearer (a tie to the even digit), or the other where only that one reads back. It is worked
// in integers from the exact digits (ExactDigits), not by the C library, so every build gives the
// same bytes, and it is what std::to_chars(value) writes:
//   ShortestText(0.1) == "0.1"            ShortestText(0.1 + 0.2) == "0.30000000000000004"
//   ShortestText(149597870.7) == "149597870.7"   ShortestText(20445.0) == "20445"
//   ShortestText(-0.0) == "-0"            ShortestText(5e-324) == "5e-324"
//   ShortestText(0x1p89) == "6.189700196426902e+26"  (...901 is nearer, but reads as 2^89 - 2^36)
// The digits are laid out in the shorter of two forms, the plain one on a tie, after a "-" for a
// negative value (negative zero too):
// - plain: the digits with a "." among them where the value needs one, "0." and zeros before
//   them below 1, zeros after them to the units;
// - exponent: the first digit, "." and the others if there are others, "e", the exponent's sign
//   and at least two digits of it.
//   ShortestText(1e-4) == "1e-04"         ShortestText(0.001) == "0.001"   (as long as "1e-03")
//   ShortestText(1e5) == "1e+05"          ShortestText(123456.0) == "123456"
//   ShortestText(1.7976931348623157e308) == "1.7976931348623157e+308"
// A whole number written out carries its own digits, not zeros after the shortest ones, so that a
// reader that keeps whole numbers exact (Python's json) gets the double's own value: 2^64 is
// "18446744073709551616" rather than "18446744073709552000", as long either way.
//
// Every such text is a number of JSON, and of JavaScript. An infinity or a NaN is not finite and
// has no such text; the caller says what stands for it.
std::string ShortestText(double value);
