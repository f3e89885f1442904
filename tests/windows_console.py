#!/usr/bin/env python3
"""Ctrl-Z on the Windows build: at a console it ends the input, in a pipe it is a byte.

Usage: windows_console.py CONSOLE_KEYS_EXE VENUS_AU_EXE EMULATOR...
The console is the one wine gives a program started at a terminal, here a detached tmux
session. wine's terminal console drops a typed byte 26, so console_keys.exe types the input
as key presses (Ctrl-Z as Ctrl with Z, as Windows delivers it) and then starts venus-au.exe on
that console with its standard output in a file. Exit 77 (skipped) without tmux.
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

from expected_texts import BANNER, CONTACT_QUESTION, LANGUAGE_QUESTION

KEYS, EXE, EMULATOR = sys.argv[1], sys.argv[2], sys.argv[3:]
TRANSCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "transcripts")
CTRL_Z = b"\x1a"
failures = []


def transcript(name, extension):
    with open(os.path.join(TRANSCRIPTS, name + extension), "rb") as file:
        return file.read()


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def at_console(work, input_bytes):
    """Runs venus-au.exe at a console fed with input_bytes: (status, output)."""
    with open(os.path.join(work, "in"), "wb") as file:
        file.write(input_bytes)
    done = os.path.join(work, "status")
    command = " ".join(shlex.quote(word) for word in EMULATOR + [
        KEYS, windows_path(os.path.join(work, "in")), windows_path(os.path.join(work, "out")),
        windows_path(EXE)])
    socket = os.path.join(work, "tmux")
    subprocess.run(["tmux", "-S", socket, "new-session", "-d", "-x", "100", "-y", "30",
                    f"{command} 2>{work}/err; echo $? >{done}.part && mv {done}.part {done}"],
                   check=True)
    try:
        for _ in range(200):
            if os.path.exists(done):
                break
            time.sleep(0.1)
        else:
            return "no end within 20 s", b""
    finally:
        subprocess.run(["tmux", "-S", socket, "kill-server"], stderr=subprocess.DEVNULL)
    with open(done) as file, open(os.path.join(work, "out"), "rb") as out:
        status, output = int(file.read()), out.read()
    os.remove(done)
    return status, output


def in_pipe(input_bytes):
    done = subprocess.run(EMULATOR + [EXE], input=input_bytes, capture_output=True)
    return done.returncode, done.stdout


def check(name, got, expected):
    if got != expected:
        failures.append(f"{name}: got {got!r}, expected {expected!r}")


refused = LANGUAGE_QUESTION + BANNER + CONTACT_QUESTION + b" (1) \a" + CONTACT_QUESTION
cases = [
    # name, input, what a console shows, what a pipe shows
    ("Ctrl-Z at once", CTRL_Z + b"\n", transcript("eof-at-start", ".out"), None),
    ("the example, then Ctrl-Z", transcript("english-example", ".in") + CTRL_Z + b"\n",
     transcript("english-example", ".out"), None),
    ("Ctrl-Z inside a line is a byte, at the start one ends the input",
     b"\n " + CTRL_Z + b"\n" + CTRL_Z + b"\n",
     refused + b" ( " + CTRL_Z + b") \r\n",
     refused + b" ( " + CTRL_Z + b") \a" + CONTACT_QUESTION + b" (" + CTRL_Z + b") \r\n"),
]

if not shutil.which("tmux"):
    print("no tmux: no console to test at")
    sys.exit(77)
with tempfile.TemporaryDirectory() as work:
    for name, input_bytes, console, pipe in cases:
        check(f"{name}: at a console", at_console(work, input_bytes), (0, console))
        if pipe is not None:
            check(f"{name}: in a pipe", in_pipe(input_bytes), (0, pipe))
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
