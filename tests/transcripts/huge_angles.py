#!/usr/bin/python3
"""Works the results of the huge-angles transcript: compose.py holds them as literals.

Usage: /usr/bin/python3 huge_angles.py   (needs mpmath, Debian's python3-mpmath)

Site 1 at 10^n degrees north, site 2 at 26.18 S and 10^(n+2) degrees east, contact 1, the
times 0:0:0 and 0:0:1e-15: the distance comes out near 10^19 million km, printed to 18 digits,
so that every bit of the sines and cosines shows. Each sine and cosine is mpmath's exact value
at 1200 bits rounded to the nearest double; the rest is the program's own arithmetic in doubles
(the weighted differences, 6364 / dt / 0.398, the parallax), and the texts follow FormatFixed's
rule as format_fixed_golden.py states it.
"""
import os
import sys

import mpmath

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "main"))
from format_fixed_golden import expected  # noqa: E402

mpmath.mp.prec = 1200
PerDegree = 0.017453292519943295769
Powers = range(3, 301, 5)


def Nearest(value):
    with mpmath.workprec(53):
        return float(+value)


def Point(latitude, longitude):
    slat, clat = Nearest(mpmath.sin(latitude)), Nearest(mpmath.cos(latitude))
    slon, clon = Nearest(mpmath.sin(longitude)), Nearest(mpmath.cos(longitude))
    return clat * clon, clat * slon, slat


def Results(n):
    p1 = Point(float("1e%d" % n) * PerDegree, 7.0 * -PerDegree)
    p2 = Point(-(26.18 * PerDegree), float("1e%d" % (n + 2)) * -PerDegree)
    total = (p2[0] - p1[0]) * 3610000 + (p2[1] - p1[1]) * -31000 + (p2[2] - p1[2]) * 1614000
    scale = 6364 / (1e-15 - 0.0)
    scale = scale / 0.398
    distance = total * scale
    parallax = 6364 / distance
    parallax = parallax / PerDegree
    parallax = parallax * 3600
    return expected(distance * 1e-6, 6, 1).strip(), expected(parallax, 7, 3).strip()


if __name__ == "__main__":
    print("HUGE_ANGLES = [")
    for n in Powers:
        print("    (%d, %r, %r)," % ((n,) + Results(n)))
    print("]")
