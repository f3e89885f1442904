#!/usr/bin/env python3
"""venus-au against its floor, side by side, and its peak memory for a 64 MiB answer.

Usage: bench/compare.py [BUILD_DIR] [--runs N] [--passes N] [--cpu N]
                                          (default: build, 21 pairs, 200000 passes, processor 0)

The floor program replays the exact output venus-au gives for the same scripted session, one
write per question, and reads its input through a 64 KiB buffer: whatever venus-au costs above
it is the dialogue's own work. The two run in turn, A B A B, with standard output on /dev/null;
each pair gives a ratio A/B of wall and of CPU time, and the median, the least and the largest
ratio are reported. Both run on the same processor (taskset, where it is installed), so that a
move from one processor to another, or a neighbour's load on one of them, does not fall on one
program of a pair only: on a shared machine that narrows the range of the ratios by half or more. This is done for both sessions of make_input.py: the plain one, mostly
Enter, and the typed one, in which about 84 % of the answers are typed out. A session of
200 000 passes lasts about half a second, long enough that neither program's start-up nor the
machine's noise decides the ratio.

The floor maps its recording rather than reading it, so that the recording's size costs it
nothing beyond the writes; session and recording are made afresh on every run, so that the
recording is still held in the large pages it was written in. That is checked side by side on the typed session: the floor on its
recording against the floor on one of the same number of chunks a byte each (the same writes
and reads, a fifteenth of the size); the ratio is about 1.00 when the size costs nothing.

Then venus-au reads a 64 MiB answer, refuses it and shows it back, and its peak resident
memory is set against the size of the line. Last, a 64 MiB latitude is refused and replaced by
12.5: the resident memory at the next contact question and one pass later is set against that
of a run without the huge answer, at the same question.
"""

import argparse
import filecmp
import os
import statistics
import subprocess
import sys
import tempfile
import threading

from side_by_side import pin, timed

BENCH = os.path.dirname(os.path.abspath(__file__))


def pairs(first, second, stdin_path, runs):
    """Runs the two argvs in turn, A B A B: the wall and the CPU ratios A/B of each pair."""
    walls, cpus = [], []
    for _ in range(runs):
        a = timed(first, stdin_path)
        b = timed(second, stdin_path)
        walls.append(a[0] / b[0])
        cpus.append(a[1] / b[1] if b[1] > 0 else float("nan"))
    return walls, cpus


def spread(ratios):
    return (f"median {statistics.median(ratios):.3f}"
            f" (min {min(ratios):.3f}, max {max(ratios):.3f})")


def compare(venus, record, floor, work, name, options, args):
    """Times venus-au against the floor on one session and prints the ratios; the chunks."""
    session = os.path.join(work, name)
    chunks = os.path.join(work, name + ".chunks")
    with open(session, "wb") as out:
        subprocess.run([sys.executable, os.path.join(BENCH, "make_input.py"),
                        "--passes", str(args.passes)] + options, stdout=out, check=True)
    with open(session, "rb") as stdin, open(chunks, "wb") as out:
        subprocess.run([record], stdin=stdin, stdout=out, check=True)
    # The outputs are compared as files: held in this process, they would be counted in the
    # peak memory of every child forked after, until it execs.
    outputs = []
    for argv in ([venus], [floor, chunks]):
        outputs.append(os.path.join(work, name + ".out%d" % len(outputs)))
        with open(session, "rb") as stdin, open(outputs[-1], "wb") as out:
            subprocess.run(argv, stdin=stdin, stdout=out, check=True)
    if not filecmp.cmp(*outputs, shallow=False):
        sys.exit("compare.py: the floor does not replay venus-au's output exactly")
    output_size = os.path.getsize(outputs[0])
    for path in outputs:
        os.remove(path)

    walls, cpus = pairs([venus], [floor, chunks], session, args.runs)
    print(f"{name} session: {args.passes} passes, {output_size} bytes of output,"
          f" {args.runs} pairs A B")
    print(f"  venus-au / floor, wall: {spread(walls)}")
    print(f"  venus-au / floor, cpu:  {spread(cpus)}")
    return session, chunks


def check_floor(record, floor, work, session, chunks, args):
    """The floor on its recording against the same writes and reads from a small one."""
    small = os.path.join(work, "one-byte.chunks")
    with open(session, "rb") as stdin, open(small, "wb") as out:
        subprocess.run([record, "--one-byte"], stdin=stdin, stdout=out, check=True)
    walls, _ = pairs([floor, chunks], [floor, small], session, args.runs)
    print(f"floor on its recording ({os.path.getsize(chunks)} bytes) / floor on one-byte"
          f" chunks ({os.path.getsize(small)} bytes), same writes and reads,"
          f" wall: {spread(walls)}")


def resident_after_replacement(venus, line):
    """Resident memory (KiB) at the contact questions of passes 2 and 3, when pass 1's latitude
    is a refused `line`-byte answer replaced by 12.5, or (line 0) is typed as 12.5 at once."""
    child = subprocess.Popen([venus], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    asked = [0]

    def wait_for_contact_question(count):
        tail = b""
        while asked[0] < count:
            chunk = os.read(child.stdout.fileno(), 1 << 20)
            if not chunk:
                sys.exit("compare.py: venus-au ended early")
            tail = tail[-40:] + chunk
            asked[0] += tail.count(b"contact (1/2/3/4)")
            tail = tail[-16:]

    def resident():
        with open(f"/proc/{child.pid}/status") as status:
            return int(next(l for l in status if l.startswith("VmRSS:")).split()[1])

    def feed():  # written beside the reading, as the huge default comes back while it is read
        child.stdin.write(b"\n\n\n" + (b"9" * line + b"\n" if line else b"")
                          + b"12.5\n" + b"\n" * 8 + b"\n" * 11)
        child.stdin.flush()

    writer = threading.Thread(target=feed)
    writer.start()
    wait_for_contact_question(2)
    after_one = resident()
    wait_for_contact_question(3)
    after_two = resident()
    writer.join()
    child.stdin.close()
    child.wait()
    return after_one, after_two


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--passes", type=int, default=200000)
    parser.add_argument("--cpu", type=int, default=0, help="the processor both programs run on")
    args = parser.parse_args()
    pin(args.cpu, "compare.py")
    venus = os.path.join(args.build, "venus-au")
    record = os.path.join(args.build, "bench", "record")
    floor = os.path.join(args.build, "bench", "floor")

    with tempfile.TemporaryDirectory() as work:
        for name, options in (("plain", []), ("typed", ["--typed"])):
            session, chunks = compare(venus, record, floor, work, name, options, args)
        check_floor(record, floor, work, session, chunks, args)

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
        usual = resident_after_replacement(venus, 0)
        replaced = resident_after_replacement(venus, line)
        print(f"64 MiB latitude replaced by 12.5: resident {replaced[0]} KiB at the next pass,"
              f" {replaced[1]} KiB one pass later; without it {usual[0]} and {usual[1]} KiB")


if __name__ == "__main__":
    main()
