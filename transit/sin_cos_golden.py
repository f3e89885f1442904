#!/usr/bin/python3
"""Writes the golden table of Trig::SinCosOf: hard arguments, and checksums over every binade.

Usage: /usr/bin/python3 sin_cos_golden.py [OUTPUT]   (default: sin_cos_golden.txt beside this)
Needs mpmath (Debian's python3-mpmath); takes a few minutes.

Every expected value is the double nearest to the exact sine or cosine, worked by mpmath at 240
bits on the exact binary value of the argument (and at 1200 bits for the hard arguments, which
must agree), then rounded once to 53 bits, ties to even.

Rows:
  x <argument> <sin> <cos> <kind>     hex floats; the kinds are listed in the heading
  binade <e> <count> <checksum>       <count> arguments of the binade [2^e, 2^(e+1)) (e = -1023:
                                      the subnormals), made by Arguments() below; the checksum
                                      folds the bits of every expected sine and cosine in order
The random arguments are drawn by splitmix64 from the seed 0x5eed0000 + e + 1100: the 52
mantissa bits and the sign from each draw. Binades from 2^-27 to 2^20, where the dialogue's
angles lie, get more arguments than the rest.
"""
import math
import os
import random
import struct
import sys

import mpmath

Mask = (1 << 64) - 1
mpmath.mp.prec = 300  # for the arithmetic on the exact values outside Exact()


def Bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def FromBits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def SplitMix(state):
    """The next state and the draw of splitmix64."""
    state = (state + 0x9E3779B97F4A7C15) & Mask
    z = state
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & Mask
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & Mask
    return state, z ^ (z >> 31)


def Count(e):
    return 20000 if -27 <= e <= 20 else 1000


def Arguments(e):
    """The arguments of the binade e: the same as the checker in sin_cos_golden.h draws."""
    state = 0x5EED0000 + e + 1100
    field = 0 if e == -1023 else e + 1023
    for _ in range(Count(e)):
        state, draw = SplitMix(state)
        mantissa = draw & ((1 << 52) - 1)
        if field == 0 and mantissa == 0:
            mantissa = 1
        yield FromBits((draw >> 63) << 63 | field << 52 | mantissa)


def Fold(checksum, bits):
    return ((checksum ^ bits) * 0x100000001B3) & Mask


def Nearest(value):
    with mpmath.workprec(53):
        return float(+value)


def Exact(x, bits=240):
    with mpmath.workprec(bits):
        m = mpmath.mpf(x)
        return mpmath.sin(m), mpmath.cos(m)


def Expected(x, bits=240):
    if x == 0:
        return x, 1.0  # mpmath has no negative zero; sin -0 is -0
    s, c = Exact(x, bits)
    return Nearest(s), Nearest(c)


def NearMultiples():
    """The doubles nearest k pi/2 and their neighbours, for small and huge k."""
    rows = []
    ks = list(range(1, 65)) + [10 ** n for n in range(2, 20)] + [2 ** n + 1 for n in range(20, 70, 7)]
    with mpmath.workprec(1200):
        for k in ks:
            x = float(k * mpmath.pi / 2)
            for step in (-2, -1, 0, 1, 2):
                y = x
                for _ in range(abs(step)):
                    y = math.nextafter(y, math.inf if step > 0 else -math.inf)
                rows.append((y, "near-multiple"))
    # The double nearest a multiple of pi/2 over the whole range, and its neighbours.
    closest = 6381956970095103 * 2.0 ** 797
    rows += [(closest, "closest-multiple"), (math.nextafter(closest, 0), "closest-multiple"),
             (math.nextafter(closest, math.inf), "closest-multiple")]
    return rows


def Degrees():
    """Angles as the dialogue makes them from degrees: answers times pi/180 as a double."""
    per_degree = 0.017453292519943295769
    rows = []
    for d in [90, 180, 270, 360, 450, 720, 3600, 36000, 1e5, 1e6, 51.47, 26.18, 7.0, 28.0, 89.999]:
        rows.append((d * per_degree, "degrees"))
        rows.append((d * -per_degree, "degrees"))
    for n in range(3, 301):
        rows.append((float("1e%d" % n) * per_degree, "degrees-power-of-ten"))
    return rows


def Edges():
    rows = [(0.0, "zero"), (-0.0, "zero")]
    for b in (1, 2, 3, 0xFFFFFFFFFFFFF, 0x8000000000000, 0x123456789ABCD):
        rows.append((FromBits(b), "subnormal"))
        rows.append((-FromBits(b), "subnormal"))
    tiny = 2.0 ** -27
    for x in (2.0 ** -1022, tiny, math.nextafter(tiny, 0), math.nextafter(tiny, 1), 2.0 ** -26,
              1.5e-8, 2.0 ** -20, 2.0 ** -10, 1 / 512, 1 / 256):
        rows.append((x, "small"))
    quarter = math.pi / 4
    x = quarter
    for _ in range(3):
        x = math.nextafter(x, 0)
    for _ in range(7):
        rows.append((x, "quarter-pi"))
        x = math.nextafter(x, 1)
    for limit in (8.0, 1.6e6, 1.5e6, 2.0 ** 20, 2.0 ** 51, 2.0 ** 52, 2.0 ** 53):
        for y in (math.nextafter(limit, 0), limit, math.nextafter(limit, math.inf)):
            rows.append((y, "limits"))
    big = sys.float_info.max
    for _ in range(4):
        rows.append((big, "largest"))
        rows.append((-big, "largest"))
        big = math.nextafter(big, 0)
    for n in list(range(-5, 1024, 17)) + [1023]:
        rows.append((2.0 ** n, "power-of-two"))
    for n in range(1, 309):
        rows.append((float("1e%d" % n), "power-of-ten"))
    # The midpoints between the table's points j/256 and the points themselves.
    for j in (1, 2, 3, 50, 100, 150, 200, 201):
        for y in (j / 256, (j + 0.5) / 256, math.nextafter((j + 0.5) / 256, 0)):
            rows.append((y, "table-points"))
    return rows


def AnyBinade(rng):
    e = rng.choice([rng.randint(-26, 21), rng.randint(-26, 1023)])
    return FromBits((e + 1023) << 52 | rng.getrandbits(52))


def ReducedByTwoParts(rng):
    """From pi/4 to 8, where the fast path reduces by two parts of pi/2."""
    return rng.uniform(math.pi / 4, 8.0)


def NearBoundaries(rng, wanted, draw=AnyBinade, kind="near-halfway", within=12):
    """Arguments whose sine or cosine lies within 2^-(54 + within) of its size (2^-66 by
    default) from the halfway point between two doubles: a fast double computation cannot
    settle their rounding. Closer than 2^-68 (within=15) always takes the exact path: the
    fast path's sums are within 2^-68.4 of the value, its margin is 2^-67."""
    rows = []
    tries = 0
    while len(rows) < wanted:
        tries += 1
        x = draw(rng)
        for value in Exact(x, 160):
            if value == 0:
                continue
            m, exponent = mpmath.frexp(abs(value))
            scaled = m * 2 ** 54  # the halfway points are the odd integers here
            distance = abs(scaled - (2 * mpmath.floor(scaled / 2) + 1))
            if distance < mpmath.mpf(2) ** -within:
                rows.append((x, kind))
                break
    return rows


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                            "sin_cos_golden.txt")
    rng = random.Random(20261224)
    cases = Edges() + NearMultiples() + Degrees() + NearBoundaries(rng, 120)
    cases += NearBoundaries(random.Random(20261225), 40, ReducedByTwoParts, "near-halfway-reduced",
                            15)
    kinds = {}
    lines = []
    for x, kind in cases:
        s, c = Expected(x)
        if (s, c) != Expected(x, 1200):
            raise SystemExit("240 bits are not enough for %s" % x.hex())
        kinds[kind] = kinds.get(kind, 0) + 1
        lines.append("x %s %s %s %s" % (x.hex(), s.hex(), c.hex(), kind))
    total = 0
    for e in range(-1023, 1024):
        checksum = 0xCBF29CE484222325
        count = 0
        for x in Arguments(e):
            s, c = Expected(x)
            checksum = Fold(Fold(checksum, Bits(s)), Bits(c))
            count += 1
        total += count
        lines.append("binade %d %d %016x" % (e, count, checksum))
    heading = [
        "# Trig::SinCosOf golden table written by sin_cos_golden.py; do not edit",
        "# x <argument> <sin> <cos> <kind> | binade <e> <count> <checksum>",
        "# " + ", ".join("%s %d" % kv for kv in kinds.items()) + ", binades %d arguments" % total,
    ]
    with open(out, "w") as f:
        f.write("\n".join(heading + lines) + "\n")


if __name__ == "__main__":
    main()
