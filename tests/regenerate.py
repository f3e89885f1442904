#!/usr/bin/env python3
"""Checks committed generated files against the script that writes them, byte for byte.

Usage:
  regenerate.py [--needs MODULE] [--with PROGRAM] GENERATOR SCRATCH COMMITTED...
      COMMITTED is a folder, into which GENERATOR writes (given SCRATCH, emptied first), or
      one or more files, which GENERATOR writes where it is told (given SCRATCH/<name> of
      each, in order); every file it writes must be the committed file of the same name.
  regenerate.py [--needs MODULE] [--with PROGRAM] --printed GENERATOR COMMITTED
      what GENERATOR prints must stand in the file COMMITTED as it is (a block of literals
      pasted into another script).

The generator runs under this same interpreter, or under PROGRAM (--with: node, for a script
of the page). A hand-edited generated file, or a generator changed without its files written
anew, fails, and the message names the command that writes them anew. Where the generator
cannot run here it is skipped (status 77), saying why, except under CI (CI=true), where that
fails: when the module of --needs cannot be imported, when PROGRAM is missing, and when the
generator itself exits with 77 (it cannot have what it makes the files from, and says so).
"""

import argparse
import importlib.util
import os
import shutil
import subprocess
import sys

SKIPPED = 77
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class CannotRun(Exception):
    """The generator cannot run here: skipped, except under CI."""


def shown(path):
    """path as a reader types it: from the top of the checkout where it lies within it."""
    relative = os.path.relpath(os.path.abspath(path), ROOT)
    return path if relative.startswith("..") else relative


def run(interpreter, generator, *arguments, capture=False):
    done = subprocess.run([interpreter, generator, *arguments], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT if not capture else None)
    if done.returncode == SKIPPED:
        raise CannotRun(done.stdout.decode(errors="replace").strip())
    if done.returncode != 0:
        sys.stdout.write(done.stdout.decode(errors="replace") if not capture else "")
        raise subprocess.CalledProcessError(done.returncode, [generator, *arguments])
    return done.stdout


def read(path):
    with open(path, "rb") as f:
        return f.read()


def written_files(interpreter, generator, scratch, committed):
    """Runs the generator into scratch: (name, bytes written, committed path) for each file."""
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    if len(committed) == 1 and os.path.isdir(committed[0]):
        run(interpreter, generator, scratch)
        return [(name, read(os.path.join(scratch, name)), os.path.join(committed[0], name))
                for name in sorted(os.listdir(scratch))]
    names = [os.path.basename(path) for path in committed]
    if len(set(names)) < len(names):
        raise ValueError("two committed files of the same name")
    run(interpreter, generator, *(os.path.join(scratch, name) for name in names))
    return [(name, read(os.path.join(scratch, name)), path) for name, path in zip(names, committed)]


def differences(files):
    """What differs, one line each."""
    found = []
    for name, written, committed in files:
        if not os.path.isfile(committed):
            found.append(f"{name}: written, but not committed")
        elif read(committed) != written:
            found.append(f"{name}: differs from {shown(committed)}")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--needs", metavar="MODULE")
    parser.add_argument("--with", dest="program", metavar="PROGRAM")
    parser.add_argument("--printed", action="store_true")
    parser.add_argument("generator")
    parser.add_argument("paths", nargs="+", metavar="PATH", help="SCRATCH COMMITTED..., or COMMITTED")
    args = parser.parse_args()
    if len(args.paths) < (1 if args.printed else 2) or (args.printed and len(args.paths) > 1):
        parser.error("--printed takes COMMITTED alone, otherwise SCRATCH and COMMITTED...")
    name = os.path.basename(args.generator)
    interpreter = shutil.which(args.program) if args.program else sys.executable
    committed = args.paths if args.printed else args.paths[1:]
    command = " ".join([os.path.basename(args.program) if args.program else "python3",
                        shown(args.generator)] + ([] if args.printed else
                                                  [shown(path) for path in committed]))

    try:
        if args.needs and importlib.util.find_spec(args.needs) is None:
            raise CannotRun(f"{name} needs the Python module {args.needs}, which is missing")
        if interpreter is None:
            raise CannotRun(f"{name} runs under {args.program}, which is missing")
        if args.printed:
            printed = run(interpreter, args.generator, capture=True)
            found = [] if printed and printed in read(committed[0]) else [
                f"{shown(committed[0])} does not hold what {name} prints"]
        else:
            files = written_files(interpreter, args.generator, args.paths[0], committed)
            found = differences(files) if files else ["the generator wrote nothing"]
    except CannotRun as why:
        print(f"skipped: {why}")
        if os.environ.get("CI") == "true":
            print("(under CI every generated file is checked: this fails)")
            return 1
        return SKIPPED
    except (OSError, ValueError, subprocess.CalledProcessError) as error:
        print(f"{name}: {error}")
        return 1
    for line in found:
        print(line)
    if found:
        if args.printed:
            print(f"the literals in {shown(committed[0])} are printed by {name}: run\n"
                  f"  {command}\nand paste what it prints over them, or undo the hand edit")
        else:
            print(f"these files are written by {name}: run\n  {command}\n"
                  "and commit what it writes, or undo the hand edit")
        return 1
    print(f"as {name} writes it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
