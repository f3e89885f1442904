#!/usr/bin/env python3
"""Shows how a program's output differs from its transcript: a unified diff of the lines, the
control bytes made visible (CR as <CR>, BEL as <BEL>, ESC as <ESC>, any other as <0xNN>), the
letters decoded from the transcript's code page 850 (or, with --utf8, from UTF-8); then what to
do if the new output is the right one. Used by the transcript tests when a run fails, and with
--class by venus-au-class's cases (tests/class/, UTF-8, EXPECTED its .out or .err).

Usage: transcript_diff.py [--utf8] [--class] EXPECTED ACTUAL NAME
"""

import difflib
import os
import sys

NAMED = {0x0D: "<CR>", 0x07: "<BEL>", 0x1B: "<ESC>"}
MOST_LINES = 200


def visible(data, encoding):
    """The bytes as lines of text, each ending where a line feed ends it."""
    text = data.decode(encoding, errors="backslashreplace")
    shown = "".join(NAMED.get(ord(c), f"<0x{ord(c):02X}>") if ord(c) < 0x20 and c not in "\n\t"
                    else c for c in text)
    return [line + "\n" for line in shown.split("\n")]


def main():
    arguments = sys.argv[1:]
    options = {"--utf8", "--class"}.intersection(arguments[:2])
    arguments = arguments[len(options):]
    if len(arguments) != 3:
        sys.exit(__doc__)
    expected, actual, name = arguments
    encoding = "utf-8" if options else "cp850"
    with open(expected, "rb") as e, open(actual, "rb") as a:
        lines = list(difflib.unified_diff(visible(e.read(), encoding), visible(a.read(), encoding),
                                          f"expected {os.path.basename(expected)}", "actual",
                                          n=2))
    sys.stdout.writelines(lines[:MOST_LINES])
    if len(lines) > MOST_LINES:
        print(f"... and {len(lines) - MOST_LINES} lines more of the diff")
    if "--class" in options:
        print(f"tests/class/{os.path.basename(expected)} is written by tests/class/compose.py from"
              f" the texts and figures in it (the version from CMakeLists.txt): if the new output"
              f" is right, change those, then run\n  python3 tests/class/compose.py\n"
              f"and commit the files it writes.")
        return
    print(f"tests/transcripts/{name}.out is written by tests/transcripts/compose.py from the texts"
          f" in tests/dialogue_texts.py: if the new output is right, change those, then run\n"
          f"  python3 tests/transcripts/compose.py\n"
          f"and commit the transcripts it writes (git diff shows them as text).")


if __name__ == "__main__":
    main()
