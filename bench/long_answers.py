#!/usr/bin/env python3
"""A 64 MiB answer at the language, contact and latitude questions against dd copying the input.

Usage: bench/long_answers.py [EXECUTABLE...] [--mib N] [--runs N] [--cpu N]
                  (default: build/venus-au, 64 MiB, 21 rounds, processor 0)

Each case is one input file: a line of N MiB answering the language question (kept to its last
letter), the contact question (refused and shown back) or the first latitude question (a number
beyond the range of a double: refused and shown back), and then the end of input. The floor is
`dd bs=64K` copying the same file from standard input to a file (emptied before each run), in
blocks of the size venus-au reads: it takes the line from the input and makes one copy of it in
fresh memory, the page cache, which is what venus-au must do to keep a refused line as the next
default. venus-au writes to /dev/null.

The programs run in turn, dd first, then each EXECUTABLE (so that two builds, before and after a
change, are measured side by side in one run), all on one processor (taskset, where installed).
Every round gives each program's wall-time ratio to that round's dd; the median of the ratios
is reported with the least and the largest. The peak resident memory of each program, against
the size of the line, is that of one more run under /usr/bin/time (this script's own size would
count in the peak of a child it starts itself, until the child's exec). Before timing, every EXECUTABLE's output is checked to be
the same bytes as the first one's, and to show the refused answer back whole.
"""

import argparse
import filecmp
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from side_by_side import pin, timed

MiB = 1 << 20

# The answers before the long line, its byte, and whether it is shown back as the next default.
CASES = (
    ("language", b"", b"d", False),
    ("contact", b"\n", b"1", True),
    ("latitude", b"\n\n\n", b"9", True),
)


def peak_kib(argv, stdin_path):
    """The peak resident memory of one run, in KiB: from /usr/bin/time where there is one."""
    if not os.access("/usr/bin/time", os.X_OK):
        return timed(argv, stdin_path)[2]
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        done = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdin=stdin, stdout=stdout,
                              stderr=subprocess.PIPE, check=True)
    return int(done.stderr.split()[-1])


def write_case(path, before, byte, size):
    with open(path, "wb") as out:
        out.write(before)
        block = byte * MiB
        for _ in range(size // MiB):
            out.write(block)
        out.write(byte * (size % MiB) + b"\n")


def check_outputs(programs, path, work, byte, size, shown_back):
    """Every program answers alike, with status 0, and shows a refused line back whole."""
    outputs = []
    for n, program in enumerate(programs):
        outputs.append(os.path.join(work, f"out{n}"))
        timed([program], path, outputs[-1])
    for program, output in zip(programs[1:], outputs[1:]):
        if not filecmp.cmp(outputs[0], output, shallow=False):
            sys.exit(f"long_answers.py: {program} does not write what {programs[0]} writes")
    if shown_back:  # read in pieces: memory held here would count in the children's peaks
        with open(outputs[0], "rb") as out:
            out.seek(-(size + 5), os.SEEK_END)
            whole = out.read(1) == b"("
            for _ in range(size // MiB):
                whole = whole and out.read(MiB) == byte * MiB
            whole = whole and out.read() == byte * (size % MiB) + b") \r\n"
        if not whole:
            sys.exit(f"long_answers.py: {programs[0]} does not show the line back whole")
    for output in outputs:
        os.remove(output)


def spread(values, form="{:.2f}"):
    return (form.format(statistics.median(values)) + " (" + form.format(min(values)) + " to "
            + form.format(max(values)) + ")")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("programs", nargs="*", default=["build/venus-au"])
    parser.add_argument("--mib", type=int, default=64, help="the length of the line")
    parser.add_argument("--runs", type=int, default=21, help="rounds of every program in turn")
    parser.add_argument("--cpu", type=int, default=0, help="the processor all programs run on")
    args = parser.parse_args()
    pin(args.cpu, "long_answers.py")
    dd = [shutil.which("dd") or sys.exit("long_answers.py: dd not found"), "bs=64K",
          "status=none"]
    size = args.mib * MiB
    print(f"a line of {args.mib} MiB, {args.runs} rounds: dd, then "
          + ", ".join(args.programs) + "; each program's wall time / dd's in the same round")
    with tempfile.TemporaryDirectory() as work:
        for name, before, byte, shown_back in CASES:
            path = os.path.join(work, name)
            write_case(path, before, byte, size)
            check_outputs(args.programs, path, work, byte, size, shown_back)
            floor, ratios = [], {program: [] for program in args.programs}
            cpu_ratios = {program: [] for program in args.programs}
            copy = os.path.join(work, "copy")
            for _ in range(args.runs):
                base = timed(dd, path, copy)
                floor.append(base[0])
                for program in args.programs:
                    wall, cpu, _ = timed([program], path)
                    ratios[program].append(wall / base[0])
                    cpu_ratios[program].append(cpu / base[1] if base[1] > 0 else float("nan"))
            print(f"{name} question: dd {spread([t * 1000 for t in floor], '{:.1f}')} ms")
            for program in args.programs:
                peak = peak_kib([program], path)
                print(f"  {program}: / dd, wall {spread(ratios[program])},"
                      f" cpu {spread(cpu_ratios[program])};"
                      f" peak {peak} KiB, {peak * 1024 / size:.2f} times the line")
            os.remove(path)


if __name__ == "__main__":
    main()
