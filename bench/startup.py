#!/usr/bin/env python3
"""venus-au's start-up against a minimal C program that writes the same first question.

Usage: bench/startup.py [BUILD_DIR] [--runs N] [--starts N] [--cpu N] [--program PATH]...
                                 (default: build, 21 pairs, 2000 starts a run, processor 0)

A start is the whole life of the program with its input empty (</dev/null): loading, the
language question, the end of the input, one line end, the exit. The floor, start_floor.c,
writes the same bytes with the same three system calls and does nothing else. One run starts a
program STARTS times in a row (bench/starts.cc, by posix_spawn), so that it lasts half a
second or more and the clock's steps and the machine's noise matter little. The programs run
in turn, A B A B, on one processor (taskset, where installed); each pair gives a ratio A/B of
the wall time and of the started programs' processor time, and the median, the least and the
largest ratio are reported.

Two builds of venus-au are measured, where they are built: the portable one of the Linux
release file (BUILD_DIR/portable/venus-au, target portable: the C++ run-time inside it), and
the one packaged for Debian (BUILD_DIR/venus-au: the C++ run-time a shared library); or the
programs given (--program: a venus-au unpacked from the release file, say).
"""

import argparse
import os
import statistics
import subprocess
import sys

from side_by_side import PINNED, pin


def run_starts(starts, count, program):
    """(wall s, processor s) of COUNT starts of program, on the pinned processor."""
    done = subprocess.run(PINNED + [starts, str(count), program], check=True,
                          stdout=subprocess.PIPE, text=True)
    wall, processor = (float(figure) for figure in done.stdout.split())
    return wall, processor


def output_of(program):
    with open(os.devnull, "rb") as empty:
        return subprocess.run([program], stdin=empty, stdout=subprocess.PIPE, check=True).stdout


def spread(ratios):
    return (f"median {statistics.median(ratios):.3f}"
            f" (min {min(ratios):.3f}, max {max(ratios):.3f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--starts", type=int, default=2000)
    parser.add_argument("--cpu", type=int, default=0)
    parser.add_argument("--program", action="append", default=[])
    args = parser.parse_args()
    starts = os.path.join(args.build, "bench", "starts")
    floor = os.path.join(args.build, "bench", "start_floor")
    for tool in (starts, floor):
        if not os.access(tool, os.X_OK):
            sys.exit(f"startup.py: no {tool}: build the targets starts and start_floor first")
    pin(args.cpu, "startup.py")
    builds = [(name, path) for name, path in
              (("portable", os.path.join(args.build, "portable", "venus-au")),
               ("packaged", os.path.join(args.build, "venus-au")))
              if os.access(path, os.X_OK)]
    if args.program:
        builds = [("given", path) for path in args.program]
    if not builds:
        sys.exit(f"startup.py: no venus-au in {args.build}")
    expected = output_of(floor)
    for name, program in builds:
        if output_of(program) != expected:
            sys.exit(f"startup.py: {program} does not write what the floor writes: {expected!r}")

    print(f"{args.starts} starts a run, {args.runs} pairs A B"
          f"{' on processor %d' % args.cpu if PINNED else ''}")
    for name, program in builds:
        walls, processors, floor_walls = [], [], []
        for _ in range(args.runs):
            a = run_starts(starts, args.starts, program)
            b = run_starts(starts, args.starts, floor)
            walls.append(a[0] / b[0])
            processors.append(a[1] / b[1] if b[1] > 0 else float("nan"))
            floor_walls.append(b[0])
        per_start = statistics.median(floor_walls) / args.starts * 1e3
        print(f"{name} venus-au ({program}) / floor, wall: {spread(walls)}")
        print(f"{name} venus-au / floor, processor: {spread(processors)}"
              f"  (floor: {per_start:.3f} ms a start)")


if __name__ == "__main__":
    main()
