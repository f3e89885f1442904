#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the transcripts' typed input.

make_seeds.py TRANSCRIPTS_DIR OUT_DIR

  OUT_DIR/dialogue/      every NAME.in whole
  OUT_DIR/lines/         every distinct line of them (without its line feed), for the readers
                         of integers, reals and contact times
  OUT_DIR/format_fixed/  8 bytes of a double, a width byte and a decimals byte: the lines that
                         read as numbers (a comma as the point), in the result block's two
                         layouts and a few others, values at the edges of the rounding and of
                         the forms, the infinities and a NaN
  OUT_DIR/sin_cos/       8 bytes of a double: the arguments of the sine and cosine golden table
                         (transit/sin_cos_golden.txt), and the transcripts' numbers as degrees
                         in radians
  OUT_DIR/shortest/      8 bytes of a double: the numbers above, those of venus-au-class's
                         expected JSON (tests/class/*.json), and powers of two and of ten
  OUT_DIR/class/         the inputs of venus-au-class's cases (tests/class/*.csv) and the
                         sample class (data/class-sample.csv), each whole and its first 20 lines
"""
import hashlib
import json
import math
import pathlib
import shutil
import struct
import sys


RADIANS_PER_DEGREE = 0.017453292519943295769


def put(folder, data):
    name = hashlib.sha1(data).hexdigest()
    (folder / name).write_bytes(data)


def floats(value):
    """The floating-point numbers of a JSON value, at any depth."""
    if isinstance(value, float):
        yield value
    elif isinstance(value, (list, dict)):
        for item in value.values() if isinstance(value, dict) else value:
            yield from floats(item)


def main():
    transcripts, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    kinds = {kind: out / kind for kind in ("dialogue", "lines", "format_fixed", "sin_cos",
                                            "shortest", "class")}
    for folder in kinds.values():
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)

    values = {0.0, -0.0, 142.3667202106541, 9.220337625353869, 149.25, 0.0625, 0.1235, 9.96,
              -0.01, 2.5, 0.5, 1.5e40, -9.96e40, 2.0**120, -(2.0**120), 2.0**120 * (1 - 2.0**-53),
              1.7976931348623157e308, 5e-324, 1e-300, 99.95, 0.9995, 12345678.9}
    for path in sorted(transcripts.glob("*.in")):
        data = path.read_bytes()
        put(kinds["dialogue"], data)
        for line in data.split(b"\n"):
            put(kinds["lines"], line)
            try:
                value = float(line.replace(b"\r", b"").replace(b",", b".").decode("ascii"))
            except (UnicodeDecodeError, ValueError):
                continue
            if math.isfinite(value):
                values.add(value)
    values |= {math.inf, -math.inf, math.nan}
    for value in values:
        # The result block's fields, no field, the fast way's last count of decimals (16), the
        # exact way's first (17), and a negative width with many decimals (bytes read signed).
        for width, decimals in ((6, 1), (7, 3), (0, 0), (12, 4), (40, 16), (3, 17), (255, 40)):
            put(kinds["format_fixed"], struct.pack("<dBB", value, width, decimals))
    golden = pathlib.Path(__file__).resolve().parent.parent / "transit" / "sin_cos_golden.txt"
    angles = {value * RADIANS_PER_DEGREE for value in values if math.isfinite(value)}
    for row in golden.read_text().splitlines():
        if row.startswith("x "):
            angles.add(float.fromhex(row.split()[1]))
    for angle in angles:
        put(kinds["sin_cos"], struct.pack("<d", angle))
    repository = pathlib.Path(__file__).resolve().parent.parent
    numbers = {value for value in values if math.isfinite(value)}
    numbers |= {2.0**power for power in range(-1074, 1024, 7)}
    numbers |= {float(f"1e{power}") for power in range(-323, 309, 5)}
    for path in sorted((repository / "tests" / "class").glob("*.json")):
        numbers |= set(floats(json.loads(path.read_text(encoding="utf-8"))))
    for value in numbers:
        put(kinds["shortest"], struct.pack("<d", value))
    for path in sorted((repository / "tests" / "class").glob("*.csv")) + \
            [repository / "data" / "class-sample.csv"]:
        data = path.read_bytes()
        put(kinds["class"], data)
        put(kinds["class"], b"\n".join(data.split(b"\n")[:20]))


if __name__ == "__main__":
    main()
