#!/usr/bin/python3
"""Writes sin_cos_tables.h, the constants of the program's sine and cosine, with mpmath.

Usage: /usr/bin/python3 sin_cos_tables.py [OUTPUT]   (default: sin_cos_tables.h beside this script)

Every constant is worked at 2000 bits and rounded once:
- the first 1536 bits of 2/pi in 32-bit words, for the reduction of large arguments;
- pi/2 in the fixed-point form of the exact path (11 words, the integer word last);
- pi/2 in three parts for the reduction of moderate arguments: 33 bits, 33 bits, 53 bits, so that
  k times either of the first two is exact for k below 2^20;
- sin and cos of j/256 for j = 0 to 203, each as a 27-bit head and a double tail, so that the head
  times a 26-bit number is exact, and as the nearest double;
- the Taylor coefficients 1/3!, 1/5!, 1/7!, 1/4!, 1/6! as the nearest doubles.
"""
import os
import sys

import mpmath

mpmath.mp.prec = 2000
Steps = 256
Entries = 204


def Rounded(value, bits):
    """value rounded to nearest with `bits` significant bits, as a Python float (exact)."""
    if value == 0:
        return 0.0
    m, e = mpmath.frexp(value)  # value = m * 2^e, 0.5 <= |m| < 1
    scaled = mpmath.nint(m * 2 ** bits)
    return float(mpmath.ldexp(scaled, int(e) - bits))


def Head(value):
    return Rounded(value, 27)


def Double(value):
    return Rounded(value, 53)


def Hex(x):
    return float.hex(x) if x != 0 else "0.0"


def Words(value, count):
    """The first `count` 32-bit words of the fraction of value (0 <= value < 1)."""
    fraction = value
    words = []
    for _ in range(count):
        fraction *= 2 ** 32
        word = int(mpmath.floor(fraction))
        words.append(word)
        fraction -= word
    return words


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                            "sin_cos_tables.h")
    pi = mpmath.pi
    half_pi = pi / 2
    lines = [
        "// Constants of the sine and cosine, written by sin_cos_tables.py with mpmath; do not edit.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace Trig::Tables {",
        "",
        "// 2/pi = the sum of TwoOverPiWords[w] * 2^(-32 (w + 1)), the first 1536 bits.",
        "inline constexpr std::uint32_t TwoOverPiWords[48] = {",
    ]
    words = Words(2 / pi, 48)
    for i in range(0, 48, 6):
        lines.append("    " + " ".join("0x%08x," % w for w in words[i:i + 6]))
    lines.append("};")
    lines.append("")
    fraction = Words(half_pi - 1, 10)
    limbs = list(reversed(fraction)) + [1]
    lines.append("// pi/2 in the exact path's fixed point: word i weighs 2^(32 (i - 10)), truncated.")
    lines.append("inline constexpr std::uint32_t HalfPiFixed[11] = {")
    for i in range(0, 11, 6):
        lines.append("    " + " ".join("0x%08x," % w for w in limbs[i:i + 6]))
    lines.append("};")
    lines.append("")
    p1 = Rounded(half_pi, 33)
    p2 = Rounded(half_pi - p1, 33)
    p3 = Double(half_pi - p1 - p2)
    lines += [
        "// pi/2 = HalfPi1 + HalfPi2 + HalfPi3 + about 2^-120: 33, 33 and 53 significant bits.",
        "inline constexpr double HalfPi1 = %s;" % Hex(p1),
        "inline constexpr double HalfPi2 = %s;" % Hex(p2),
        "inline constexpr double HalfPi3 = %s;" % Hex(p3),
        "inline constexpr double TwoOverPi = %s;" % Hex(Double(2 / pi)),
        "inline constexpr double QuarterPi = %s;  // rounded down" % Hex(
            Rounded(pi / 4 - mpmath.mpf(2) ** -60, 53)),
        "",
        "// Taylor coefficients, the nearest doubles.",
        "inline constexpr double InverseFactorial3 = %s;" % Hex(Double(mpmath.mpf(1) / 6)),
        "inline constexpr double InverseFactorial4 = %s;" % Hex(Double(mpmath.mpf(1) / 24)),
        "inline constexpr double InverseFactorial5 = %s;" % Hex(Double(mpmath.mpf(1) / 120)),
        "inline constexpr double InverseFactorial6 = %s;" % Hex(Double(mpmath.mpf(1) / 720)),
        "inline constexpr double InverseFactorial7 = %s;" % Hex(Double(mpmath.mpf(1) / 5040)),
        "",
        "// sin and cos of j/256: sin = sin_head + sin_tail and cos = cos_head + cos_tail to about",
        "// 2^-80 of their size, each head of 27 significant bits.",
        "// sin and cos are the nearest doubles, for the terms that need no more.",
        "struct Point {",
        "  double sin_head, sin_tail, cos_head, cos_tail, sin, cos;",
        "};",
        "inline constexpr int PointsPerUnit = %d;" % Steps,
        "inline constexpr Point Points[%d] = {" % Entries,
    ]
    for j in range(Entries):
        a = mpmath.mpf(j) / Steps
        s, c = mpmath.sin(a), mpmath.cos(a)
        s1, c1 = Head(s), Head(c)
        s2, c2 = Double(s - s1), Double(c - c1)
        lines.append("    {%s, %s, %s, %s, %s, %s}," % (Hex(s1), Hex(s2), Hex(c1), Hex(c2),
                                                    Hex(Double(s)), Hex(Double(c))))
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace Trig::Tables")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
