#!/usr/bin/env python3
"""venus-au against its floor, side by side, and its peak memory for a 64 MiB answer.

Usage: bench/compare.py [BUILD_DIR] [--runs N]      (default: build, 11 pairs)

The floor program replays the exact output venus-au gives for the same scripted session, one
write per question, and reads its input through a 64 KiB buffer: whatever venus-au costs above
it is the dialogue's own work. The two run in turn, A B A B, with standard output on /dev/null;
each pair gives a ratio A/B of wall and of CPU time, and the median ratio is reported. This is
done for both sessions of make_input.py: the plain one, mostly Enter, and the typed one, in
which about 84 % of the answers are typed out. Then
venus-au reads a 64 MiB answer, refuses it and shows it back, and its peak resident memory is
set against the size of the line.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

BENCH = os.path.dirname(os.path.abspath(__file__))


def timed(argv, stdin_path):
    """Runs argv with stdin from the file and stdout on /dev/null: (wall s, cpu s, peak KiB)."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as devnull:
        start = time.perf_counter()
        child = subprocess.Popen(argv, stdin=stdin, stdout=devnull)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"compare.py: {argv[0]} failed with status {status}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def compare(venus, record, floor, work, name, options, args):
    """Times venus-au against the floor on one session and prints the median ratios."""
    session = os.path.join(work, name)
    chunks = os.path.join(work, name + ".chunks")
    with open(session, "wb") as out:
        subprocess.run([sys.executable, os.path.join(BENCH, "make_input.py"),
                        "--passes", str(args.passes)] + options, stdout=out, check=True)
    with open(session, "rb") as stdin, open(chunks, "wb") as out:
        subprocess.run([record], stdin=stdin, stdout=out, check=True)
    with open(session, "rb") as stdin:
        ours = subprocess.run([venus], stdin=stdin, capture_output=True).stdout
    with open(session, "rb") as stdin:
        theirs = subprocess.run([floor, chunks], stdin=stdin, capture_output=True).stdout
    if ours != theirs:
        sys.exit("compare.py: the floor does not replay venus-au's output exactly")
    output_size = len(ours)
    del ours, theirs  # a forked child counts the parent's pages until it execs

    walls, cpus = [], []
    for _ in range(args.runs):
        a = timed([venus], session)
        b = timed([floor, chunks], session)
        walls.append(a[0] / b[0])
        cpus.append(a[1] / b[1] if b[1] > 0 else float("nan"))
    print(f"{name} session: {args.passes} passes, {output_size} bytes of output,"
          f" {args.runs} pairs A B")
    print(f"  venus-au / floor, wall: median {statistics.median(walls):.3f}"
          f" (min {min(walls):.3f}, max {max(walls):.3f})")
    print(f"  venus-au / floor, cpu:  median {statistics.median(cpus):.3f}"
          f" (min {min(cpus):.3f}, max {max(cpus):.3f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--passes", type=int, default=20000)
    args = parser.parse_args()
    venus = os.path.join(args.build, "venus-au")
    record = os.path.join(args.build, "bench", "record")
    floor = os.path.join(args.build, "bench", "floor")

    with tempfile.TemporaryDirectory() as work:
        for name, options in (("plain", []), ("typed", ["--typed"])):
            compare(venus, record, floor, work, name, options, args)

        line = 64 << 20
        huge = os.path.join(work, "huge")
        with open(huge, "wb") as out:
            out.write(b"\n")
            for _ in range(line >> 20):
                out.write(b"1" * (1 << 20))
            out.write(b"\n")
        wall, _, peak_kib = timed([venus], huge)
        print(f"64 MiB answer refused and shown back: peak {peak_kib} KiB,"
              f" {peak_kib * 1024 / line:.2f} times the line, {wall:.3f} s")


if __name__ == "__main__":
    main()
