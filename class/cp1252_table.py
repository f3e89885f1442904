#!/usr/bin/env python3
"""Writes the Windows-1252 table of venus-au-class from Python's cp1252 codec.

Usage: python3 cp1252_table.py [HEADER]   (default: cp1252_table.h beside this script)

A line of the input that is not UTF-8 is read as Windows-1252, what a spreadsheet's plain "CSV"
saves on a Western Windows. Its bytes 0xA0 to 0xFF are the characters U+00A0 to U+00FF; the
header holds the characters of bytes 0x80 to 0x9F, U+FFFD for the five the code page leaves
undefined. A test writes it again and compares it byte for byte with the committed file.
"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
header = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "cp1252_table.h")

high = [bytes([b]).decode("cp1252", errors="replace") for b in range(0x80, 0xA0)]
assert all(len(c) == 1 for c in high)
assert all(bytes([b]).decode("cp1252") == chr(b) for b in range(0xA0, 0x100))

with open(header, "w", newline="\n") as out:
    out.write("// Windows-1252, the characters of bytes 0x80 to 0x9F (written by cp1252_table.py from\n")
    out.write("// Python's cp1252 codec; do not edit). Bytes 0xA0 to 0xFF are U+00A0 to U+00FF.\n")
    out.write("#pragma once\n\n")
    out.write("inline constexpr char16_t Cp1252Controls[32] = {\n")
    for n in range(0, 32, 8):
        units = ", ".join(f"0x{ord(c):04X}" for c in high[n : n + 8])
        out.write(f"    {units},  // 0x{0x80 + n:02X}\n")
    out.write("};\n")
