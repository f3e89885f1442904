#!/usr/bin/env python3
"""Checks what venus-au-class --json wrote against the JSON compose.py worked out.

Usage: check_json.py ACTUAL EXPECTED

The two must hold the same names in the same order, the same lists and the same texts; a
number must be the expected one to within 1e-9 of its size (and 1e-8 besides: the program's
doubles against exact decimals); null must be null. Every line of ACTUAL ends in CR LF, as all
the command writes. Exits 1, saying where, when they differ.
"""
import json
import os
import sys


def pairs(text):
    return json.loads(text, object_pairs_hook=lambda items: items)


def differences(actual, expected, where="$"):
    if isinstance(expected, list) and expected and isinstance(expected[0], tuple):
        if not (isinstance(actual, list) and all(isinstance(a, tuple) for a in actual)):
            return [f"{where}: an object expected, {actual!r} found"]
        names = [n for n, _ in actual], [n for n, _ in expected]
        if names[0] != names[1]:
            return [f"{where}: the names {names[0]}, expected {names[1]}"]
        return [d for (name, a), (_, e) in zip(actual, expected)
                for d in differences(a, e, f"{where}.{name}")]
    if isinstance(expected, list):
        if not isinstance(actual, list) or len(actual) != len(expected):
            return [f"{where}: {len(actual) if isinstance(actual, list) else actual!r} items, "
                    f"expected {len(expected)}"]
        return [d for i, (a, e) in enumerate(zip(actual, expected))
                for d in differences(a, e, f"{where}[{i}]")]
    numbers = (int, float)
    if isinstance(expected, numbers) and not isinstance(expected, bool):
        if not isinstance(actual, numbers) or isinstance(actual, bool) or \
                abs(actual - expected) > 1e-8 + 1e-9 * abs(expected):
            return [f"{where}: {actual!r}, expected {expected!r}"]
        return []
    if actual != expected or type(actual) is not type(expected):
        return [f"{where}: {actual!r}, expected {expected!r}"]
    return []


def main():
    with open(sys.argv[1], "rb") as f:
        raw = f.read()
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = pairs(f.read())
    found = []
    if raw.count(b"\n") != raw.count(b"\r\n") or not raw.endswith(b"}\r\n"):
        found.append("the lines do not all end in CR LF, or the last is not the object's end")
    try:
        found += differences(pairs(raw.decode("utf-8")), expected)
    except (UnicodeDecodeError, json.JSONDecodeError) as error:
        found.append(f"not JSON in UTF-8: {error}")
    for line in found[:20]:
        print(line)
    if len(found) > 20:
        print(f"... and {len(found) - 20} more")
    if found:
        print(f"tests/class/{os.path.basename(sys.argv[2])} is written by tests/class/compose.py:"
              f" if the new output is right, change it there, then run\n"
              f"  python3 tests/class/compose.py\nand commit the files it writes.")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
