#!/usr/bin/env python3
"""Writes the golden table of FormatFixed: tricky doubles and the texts they must give.

Usage: format_fixed_golden.py [OUTPUT]   (default: format_fixed_golden.txt beside this script)

Every expected text is worked with Python's decimal module on the exact binary value of the
double (Decimal(float) is exact), by these rules:

1. The magnitude m = |value| is first written with 18 significant digits, or with 17 decimals
   when m is below 10, correctly rounded: round half even on the exact binary value, as the
   C++ library's std::to_chars does with a precision.
2. Below 2^120 that decimal number is rounded to the requested number of decimals by its first
   dropped digit, half away from zero (a 5 rounds up). Digits beyond the 18 are zeros. The text
   is "-" whenever the sign bit is set (negative zero and values rounding to zero included),
   the integer digits (at least one), and a point with the decimals unless none are asked for.
3. From 2^120 on the text is "-" or a blank, one digit, ".", one digit, "E", the exponent's
   sign and four exponent digits; the two digits are rounded from the 18-digit form by the
   first dropped digit, half away from zero, and a carry moves into the exponent (9.96e40
   gives " 1.0E+0041").
4. The text is right-aligned with blanks in a field of the requested width, and a longer text
   is kept whole, never cut.
5. An infinity or a NaN is "inf" or "nan" after a "-" when the sign bit is set, whatever the
   NaN's payload, signalling NaNs included, right-aligned the same way.

The 18-digit form is checked once more against Python's own float formatting, which rounds the
exact binary value half even too.

The cases are chosen by construction: exact ties at the first dropped digit and their binary
neighbours, decimal literals ending in 5 whose double lies below, on or above them, carries
across powers of ten, zeros and tiny negatives, the neighbourhood of 2^120, subnormals, ties of
the 18-digit rounding itself, the fields of the result block, texts wider than their field and
pseudo-random values from a fixed seed, the examples worked by hand for the header and the
tests, and infinities and NaNs.

Each line of the table is "<value as C99 hex float> <width> <decimals> |<text>| <kind>", an
infinity or a NaN given as "bits:" and the 16 hexadecimal digits of its bit pattern instead; a
kind like "tie-below-form-on-tie" says that the double lies below the tie while its 18-digit
form is the tie itself.
"""

import decimal
import math
import os
import random
import struct
import sys
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP

decimal.getcontext().prec = 1000  # every operation below is exact at this precision
SCIENTIFIC_FROM = 2.0**120
ONE = Decimal(1)


def eighteen_digits(magnitude):
    """The magnitude rounded half even to 18 significant digits, 17 decimals below 10."""
    exact = Decimal(magnitude)
    if magnitude < 10:
        rounded = exact.quantize(ONE.scaleb(-17), ROUND_HALF_EVEN)
        assert f"{magnitude:.17f}" == f"{rounded:f}", magnitude  # Python's own formatting
    else:
        rounded = exact.quantize(ONE.scaleb(exact.adjusted() - 17), ROUND_HALF_EVEN)
        assert Decimal(f"{magnitude:.17e}") == rounded, magnitude
    return rounded


def expected(value, width, decimals):
    """The text FormatFixed(value, width, decimals) must give, by the rules above."""
    assert math.isfinite(value) and decimals >= 0
    negative = math.copysign(1.0, value) < 0
    magnitude = math.fabs(value)
    form = eighteen_digits(magnitude)
    if magnitude >= SCIENTIFIC_FROM:
        two = form.quantize(ONE.scaleb(form.adjusted() - 1), ROUND_HALF_UP)
        exponent = two.adjusted()  # one more after a carry
        digits = f"{two.scaleb(-exponent).quantize(Decimal('0.1')):f}"
        text = ("-" if negative else " ") + digits + "E" + ("-" if exponent < 0 else "+")
        text += f"{abs(exponent):04d}"
    else:
        fixed = form.quantize(ONE.scaleb(-decimals), ROUND_HALF_UP)
        text = ("-" if negative else "") + f"{fixed:f}"
    return text.rjust(width)


def neighbours(value):
    """The double itself, the next one towards zero and the next one away from zero."""
    away = math.copysign(math.inf, value)
    return [value, math.nextafter(value, 0.0), math.nextafter(value, away)]


def against(value, tie):
    """Where the double lies against a decimal tie, and where its 18-digit form lies."""
    exact, form, tie = Decimal(abs(value)), eighteen_digits(abs(value)), abs(tie)
    if exact == tie:
        return "exact"
    side = "below" if exact < tie else "above"
    return side + ("-form-on-tie" if form == tie else "")


class Table:
    def __init__(self):
        self.rows, self.seen, self.kinds, self.group = [], set(), {}, ""

    def add(self, kind, value, width, decimals):
        if math.isfinite(value):
            self._row(kind, value.hex(), width, decimals, expected(value, width, decimals))

    def add_bits(self, kind, bits, width, decimals):
        """An infinity or a NaN by its bit pattern, which a Python float might not keep."""
        value = struct.unpack("<d", struct.pack("<Q", bits))[0]
        assert not math.isfinite(value)
        negative = bits >> 63 == 1
        text = ("-" if negative else "") + ("nan" if math.isnan(value) else "inf")
        self._row(kind, f"bits:{bits:016x}", width, decimals, text.rjust(width))

    def _row(self, kind, value, width, decimals, text):
        key = (value, width, decimals)
        if key in self.seen:
            return
        self.seen.add(key)
        self.rows.append((value, width, decimals, text, kind))
        self.kinds[self.group] = self.kinds.get(self.group, 0) + 1

    def write(self, path):
        with open(path, "w") as out:
            out.write("# FormatFixed golden table written by format_fixed_golden.py; do not edit\n")
            out.write("# <value as C99 hex float> <width> <decimals> |<expected text>| <kind>\n")
            out.write("# " + ", ".join(f"{k} {n}" for k, n in self.kinds.items()) + "\n")
            for value, width, decimals, text, kind in self.rows:
                out.write(f"{value} {width} {decimals} |{text}| {kind}\n")


def width_for(decimals):
    return {1: 6, 3: 7}.get(decimals, 8)


def exact_ties(table):
    """j / 2^(d+1) with j odd has d+1 decimals, the last a 5: a tie for d decimals."""
    rng = random.Random(149)
    for decimals in range(4):
        scale = 2 ** (decimals + 1)
        odd = [1, 3, 2 * scale - 1, 10 * scale - 1, 597, 1001]
        odd += [2 * (10**k * scale // 2) + 1 for k in (2, 5, 11)]
        odd += [2 * rng.randrange(10 ** rng.randrange(1, 15)) + 1]
        for index, j in enumerate(odd):
            for value in neighbours((-1) ** index * j / scale):
                table.add("tie-" + against(value, Decimal(j) / scale), value,
                          width_for(decimals), decimals)
    # Ties far to the right, where the neighbours' 18-digit form falls back onto the tie.
    for k in (5, 8, 11, 14, 17):
        for j in (1, 3, 2**k - 1):
            for value in neighbours(j / 2**k):
                table.add("tie-" + against(value, Decimal(j) / 2**k), value, 0, k - 1)
    for value, width, decimals in [(149.25, 6, 1), (0.0625, 7, 3), (2.5, 4, 0), (0.5, 1, 0),
                                   (1.5, 1, 0), (0.125, 5, 2), (0.375, 5, 2), (1000000.5, 0, 0),
                                   (-149.25, 6, 1), (-0.0625, 7, 3), (9.5, 3, 0), (999.5, 3, 0)]:
        table.add("tie-exact", value, width, decimals)


def decimal_literals(table):
    """Decimal literals ending in 5 at the first dropped digit; the double lies off them."""
    chosen = ["0.1235", "2.675", "1.005", "1.015", "1.045", "1.45", "1.55", "0.285", "8.345",
              "0.05", "0.15", "0.35", "0.0005", "0.0015", "0.9995", "1.0005", "10.005", "142.35",
              "142.45", "9.2205", "9.2215", "0.2345", "5.5555", "123456.15", "1234567.85",
              "0.0045", "0.0055", "3.14159265358979325"]
    for index, literal in enumerate(chosen):
        decimals = len(literal.split(".")[1]) - 1
        for value in neighbours(float(("-" if index % 3 == 2 else "") + literal)):
            table.add("literal-" + against(value, Decimal(literal)), value, width_for(decimals),
                      decimals)
    rng = random.Random(2004)
    for index in range(40):
        decimals = rng.choice([1, 2, 3])
        whole = rng.choice([0, rng.randrange(1, 10), rng.randrange(10, 1000),
                            rng.randrange(1000, 10**7)])
        literal = f"{whole}.{''.join(rng.choice('0123456789') for _ in range(decimals))}5"
        value = float(("-" if index % 2 else "") + literal)
        table.add("literal-" + against(value, Decimal(literal)), value, width_for(decimals),
                  decimals)


def carries(table):
    """Just below a power of ten, where rounding up adds an integer digit (9.96, 9.95, 9.94)."""
    for k in (0, 1, 2, 3, 6):
        power = Decimal(10) ** k
        for decimals in (0, 1, 3):
            table.add("carry", float(power - Decimal(4).scaleb(-decimals - 2)),
                      width_for(decimals), decimals)
            table.add("carry", -float(power - Decimal(6).scaleb(-decimals - 1)),
                      width_for(decimals), decimals)
            for value in neighbours(float(power - Decimal(5).scaleb(-decimals - 1))):
                table.add("carry", value * (-1) ** k, width_for(decimals), decimals)
        table.add("carry", 10.0**k - 0.5, 0, 0)
        table.add("carry", math.nextafter(10.0**k, 0.0), 0, 1)  # 9.99999999999999822 ...
        table.add("carry", math.nextafter(10.0**k, 0.0), 0, 17)


def zeros_and_tiny(table):
    for value in (0.0, -0.0):
        for decimals in (0, 1, 3, 17, 20):
            table.add("zero", value, width_for(decimals), decimals)
    for value in (-1e-300, 1e-300, -1e-20, -4.9e-18, -5e-18, -5.1e-18, 5e-18, -1e-17,
                  -math.ulp(1.0), -0.01, -0.04, -0.049999999999999996, -0.05, -0.0004,
                  -0.0004999, -0.0005):
        for decimals in (1, 3, 17):
            table.add("tiny", value, width_for(decimals), decimals)


def near_2_120(table):
    at = SCIENTIFIC_FROM
    below = math.nextafter(at, 0.0)
    for value in (at, below, math.nextafter(at, math.inf)):
        for sign in (1, -1):
            for width, decimals in ((6, 1), (7, 3), (0, 0), (50, 2)):
                table.add("near-2^120", sign * value, width, decimals)
    for value in (math.nextafter(below, 0.0), 1.3e36, -1.33e36, 1e36):
        for width, decimals in ((6, 1), (7, 3)):
            table.add("near-2^120", value, width, decimals)


def scientific(table):
    """Two digits from the 18-digit form, half away from zero, a carry into the exponent."""
    literals = ["1.5e40", "1.25e40", "1.35e40", "9.96e40", "9.95e40", "9.94e40", "9.99e99",
                "9.95e307", "1.05e37", "2.25e100", "1.45e200", "9.85e300", "1e308",
                "1.7976931348623157e308", "4.5e36", "9.5e36", "1.15e38"]
    for index, literal in enumerate(literals):
        for value in neighbours(float(("-" if index % 2 else "") + literal)):
            table.add("scientific", value, 6, 1)
    for k in (121, 128, 200, 512, 1000, 1023):
        table.add("scientific", 2.0**k, 7, 3)
        table.add("scientific", -(2.0**k) * 1.5, 12, 1)
    table.add("scientific", 1e40, 12, 1)
    table.add("scientific", 1e40, 0, 1)
    table.add("scientific", -1e40, 10, 0)


def subnormals(table):
    tiny = 2.0**-1074
    for value in (tiny, 3 * tiny, 2.0**-1030, math.nextafter(2.0**-1022, 0.0), 2.0**-1022):
        for sign in (1, -1):
            for decimals in (0, 1, 17):
                table.add("subnormal", sign * value, width_for(decimals), decimals)


def eighteen_digit_ties(table):
    """Doubles whose exact value is a tie at the 18-digit rounding itself.

    Below 10 these are j / 2^18 with j odd (18 decimals, the last a 5), from 10 on
    10^9 + j / 2^9 (19 significant digits, the last a 5). Such a tie always ends in 25 or 75:
    half even keeps the 2 and raises the 7, and enough decimals show the 18th digit.
    """
    for j in (2**10 + 1, 2**10 + 3, 5**6, 2**21 + 1, 2**21 + 3, 10 * 2**18 - 1):
        for decimals in (16, 17, 20):
            table.add("18-digit-tie", j / 2**18, 0, decimals)
    for index, j in enumerate((1, 3, 5, 7, 2**9 * 40 + 1, 2**9 * 40 + 3)):
        for decimals in (7, 8, 12):
            table.add("18-digit-tie", (-1) ** index * (1e9 + j / 2**9), 0, decimals)


def result_block(table):
    """The two fields of the result block: width 6 with 1 decimal, width 7 with 3."""
    rng = random.Random(6082004)
    for _ in range(15):
        table.add("result-distance", rng.uniform(100, 200), 6, 1)
        table.add("result-distance", -rng.uniform(100, 999.9), 6, 1)
        table.add("result-parallax", rng.uniform(5, 15), 7, 3)
        table.add("result-parallax", -rng.uniform(0, 99.9), 7, 3)
    for value, width, decimals in [(142.3667202106541, 6, 1), (9.220337625353869, 7, 3),
                                   (-381.0406753258564, 6, 1), (-9.220337625353869, 7, 3),
                                   (999.9, 6, 1), (1000.0, 6, 1), (99.9999, 7, 3),
                                   (-99.9995, 7, 3)]:
        table.add("result", value, width, decimals)


def wider_than_field(table):
    for value, width, decimals in [(12345678.9, 6, 1), (1e20, 6, 1), (-123456.789, 7, 3),
                                   (123456789012345678901234567890.0, 6, 1), (0.5, 0, 1),
                                   (-0.5, 1, 1), (7.0, 1, 0), (1.5e40, 3, 1), (-1.5e40, 0, 1),
                                   (1e300, 7, 3), (-1234.5, 6, 1), (10.0, 4, 1)]:
        table.add("wide", value, width, decimals)


def pseudo_random(table):
    rng = random.Random(20040608)
    widths, decimals = [0, 1, 6, 7, 10, 15, 30], [0, 1, 1, 2, 3, 3, 4, 6, 10, 17, 20]
    for _ in range(200):
        value = rng.choice([1, -1]) * rng.random() * 10.0 ** rng.randrange(-20, 45)
        table.add("random", value, rng.choice(widths), rng.choice(decimals))
    for _ in range(40):  # any bit pattern: mostly tiny or huge
        value = struct.unpack("<d", rng.getrandbits(64).to_bytes(8, "little"))[0]
        table.add("random-bits", value, rng.choice(widths), rng.choice(decimals))


def hand_worked(table):
    """The examples worked by hand for format_fixed.h and the tests, checked against the rules
    above and made rows of the table, so that the one oracle owns them all (most of them are in
    it already)."""
    rows = [
        # format_fixed.h
        (149.25, 6, 1, " 149.3"), (0.0625, 7, 3, "  0.063"), (0.1235, 5, 3, "0.124"),
        (9.96, 6, 1, "  10.0"), (-0.01, 6, 1, "  -0.0"), (-0.0, 6, 1, "  -0.0"),
        (12345678.9, 6, 1, "12345678.9"), (1.5e40, 6, 1, " 1.5E+0040"),
        (-9.96e40, 6, 1, "-1.0E+0041"), (9.96e40, 6, 1, " 1.0E+0041"),
        (142.3667202106541, 6, 1, " 142.4"),   # the built-in example's distance
        (9.220337625353869, 7, 3, "  9.220"),  # its parallax
        (-3.4449582733758266, 7, 3, " -3.445"),  # a negative parallax
        (0.05, 6, 1, "   0.1"),  # 0.05 is a hair above the tie
        (-0.05, 6, 1, "  -0.1"),  # away from zero when negative
        (1.55, 6, 1, "   1.6"),  # 18-digit form 1.55000000000000004
        (1.45, 6, 1, "   1.4"),  # 18-digit form 1.44999999999999996
        (2.675, 7, 2, "   2.67"),  # 18-digit form 2.67499999999999982
        (1.0005, 7, 3, "  1.000"),  # 18-digit form 1.00049999999999994
        (0.04999999999999999, 6, 1, "   0.0"),  # just below the tie
        (99.95, 6, 1, " 100.0"),  # carry, 18 significant digits
        (999.95, 6, 1, "1000.0"),  # carry to a fourth integer digit
        (0.9995, 7, 3, "  1.000"),  # carry from the decimals into the units
        (2.5, 4, 0, "   3"),  # no decimals, no point
        (0.0, 6, 1, "   0.0"),
        (1e-300, 7, 3, "  0.000"),
        (-1e-300, 7, 3, " -0.000"),
        (2.0**-1074, 6, 1, "   0.0"),  # the smallest subnormal
        (2.0**120 * (1 - 2.0**-53), 6, 1, "1329227995784915730000000000000000000.0"),
        # Near-ties at 1 and 3 decimals, where rounding the binary value and rounding its
        # 18-digit form part: within half an 18th digit of a tie the form is the tie.
        (float.fromhex("0x1.1c7ffffffffffp+7"), 6, 1, " 142.2"),  # 142.249999999999972
        (float.fromhex("0x1.1c80000000001p+7"), 6, 1, " 142.3"),  # one step above 142.25
        (float.fromhex("0x1.9999999999999p-5"), 6, 1, "   0.1"),  # form on the tie 0.05
        (float.fromhex("0x1.22p+3"), 7, 3, "  9.063"),  # 9.0625, an exact tie
        (float.fromhex("0x1.21fffffffffffp+3"), 7, 3, "  9.062"),  # 9.06249999999999822
        (float.fromhex("0x1.0ef9db22d0e56p+0"), 7, 3, "  1.059"),  # 1.0585, form on the tie
        (float.fromhex("0x1.4076c8b439581p+3"), 7, 3, " 10.015"),  # 10.0145, form on the tie
        (float.fromhex("-0x1.4076c8b439581p+3"), 7, 3, "-10.015"),
        (float.fromhex("0x1.4283126e978d5p+3"), 7, 3, " 10.079"),  # 10.0785, a hair above
        (float.fromhex("0x1.42f9db22d0e56p+2"), 7, 3, "  5.046"),  # form 5.04649999999999999
        (float.fromhex("0x1.4483126e978d5p+2"), 7, 3, "  5.071"),  # form 5.07050000000000001
        (2.0**50 + 0.5, 7, 0, "1125899906842625"),  # a tie in 17 digits
        (2.0**50 + 0.25, 6, 1, "1125899906842624.3"),  # a tie in 18 digits
        (2.0**51 + 0.5, 6, 1, "2251799813685248.5"),
        (2.0**51 + 0.5, 7, 2, "2251799813685248.50"),  # the 18 digits end at the last decimal
        (1.7976931348623157e308, 6, 1, " 1.8E+0308"),  # the largest double
        (1.25e40, 6, 1, " 1.3E+0040"),  # a tie of the scientific form goes up
    ]
    for value, width, decimals, text in rows:
        assert expected(value, width, decimals) == text, (value, expected(value, width, decimals))
        table.add("hand", value, width, decimals)


def not_finite(table):
    """Infinities, quiet and signalling NaNs of both signs, payloads small and large."""
    for bits in (0x7FF0000000000000, 0xFFF0000000000000,  # the infinities
                 0x7FF8000000000000, 0xFFF8000000000000,  # the quiet NaNs arithmetic makes
                 0x7FF8000000000001, 0xFFFFFFFFFFFFFFFF,  # quiet, with payloads
                 0x7FF0000000000001, 0xFFF0000000000001,  # signalling, the smallest payload
                 0x7FF4000000000000, 0x7FF7FFFFFFFFFFFF):  # signalling, larger payloads
        for width, decimals in ((6, 1), (7, 3), (0, 0), (2, 20)):
            table.add_bits("not-finite", bits, width, decimals)


def main():
    table = Table()
    for add in (exact_ties, decimal_literals, carries, zeros_and_tiny, near_2_120, scientific,
                subnormals, eighteen_digit_ties, result_block, wider_than_field, pseudo_random,
                hand_worked, not_finite):
        table.group = add.__name__
        add(table)
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "format_fixed_golden.txt")
    table.write(path)
    print(f"{len(table.rows)} rows: " + ", ".join(f"{k} {n}" for k, n in table.kinds.items()))


if __name__ == "__main__":
    main()
