#!/usr/bin/env python3
"""venus-au or venus-au-utf8 on a real terminal, answered the way a person answers it.

Usage: terminal.py PROGRAM [--utf8]
Runs the program on a pseudo-terminal in its default (cooked, echoing) mode and types one answer
at a time, each only after its question has appeared: in English and in German, Enter through the
built-in example, a refused contact answer, umlauts typed as an answer, and Ctrl-D at a question,
after which the program must exit with 0. The screen and the keys are code page 850 for venus-au
and UTF-8 for venus-au-utf8 (--utf8): the same session, encoded as the command's terminal is.
The terminal echoes what is typed and may turn LF into CR LF, so carriage returns are ignored;
the question texts, the defaults and the BEL are compared exactly.
"""

import os
import pty
import select
import signal
import sys
import time

import dialogue_texts

TIMEOUT = 5.0  # seconds for any one thing to appear on the screen
BEL = b"\a"
LANGUAGE = dialogue_texts.LANGUAGE_QUESTION
# The built-in example: hemisphere, latitude, longitude and time of each observation.
EXAMPLE_SITES = dialogue_texts.EXAMPLE_SITES


def language(lang, choice, banner_line):
    """How a language is chosen, a line of its banner, the questions, the east letter, the
    heading of observation 1 and the example's result lines."""
    texts = dialogue_texts.TEXTS[lang]
    return {
        "choice": choice,
        "banner": texts["banner"][banner_line] + "\n",
        **{key: texts[key] for key in ("contact", "hemisphere", "latitude", "longitude", "time")},
        "east_west": texts["eastwest"],
        "east": texts["east"],
        "observation": (texts["title"] + dialogue_texts.OBSERVATION_NUMBER[1] + "\n"
                        + dialogue_texts.UNDERLINE + "\n"),
        "results": (texts["distance"] + " 142.4" + texts["unit"] + "\n",
                    texts["parallax"] + "  9.220" + dialogue_texts.QUOTE + "\n"),
    }


# English by Enter, its first banner line; German by "d", its credit line (with umlauts).
LANGUAGES = {"English": language("en", "", 0),
             "German": language("de", "d", dialogue_texts.CREDIT_LINE)}


class Failure(Exception):
    pass


class Terminal:
    """The program on the slave side of a pseudo-terminal; the screen is what the master reads."""

    def __init__(self, program):
        self.pid, self.master = pty.fork()
        if self.pid == 0:  # the child: the pseudo-terminal is its controlling terminal
            try:
                os.execv(program, [program])
            except OSError as error:
                os.write(2, f"cannot run {program}: {error}\r\n".encode())
            os._exit(127)
        self.screen = b""  # everything shown so far, carriage returns removed
        self.seen = 0  # how much of it the checks have looked at
        self.closed = False

    def read(self, deadline):
        """Adds what the terminal shows next; False once the slave side is closed."""
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([self.master], [], [], left)[0]:
            return True
        try:
            data = os.read(self.master, 4096)
        except OSError:  # EIO: every slave descriptor is closed
            data = b""
        if not data:
            self.closed = True
            return False
        self.screen += data.replace(b"\r", b"")
        return True

    def expect(self, text, what):
        """Waits until `text` is on the screen after what was already checked; returns what came
        before it."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            found = self.screen.find(text, self.seen)
            if found >= 0:
                before = self.screen[self.seen:found]
                self.seen = found + len(text)
                return before
            if self.closed or time.monotonic() >= deadline:
                state = "the program closed the terminal" if self.closed else "timed out"
                raise Failure(f"{what}: {state} waiting for {text!r}; the screen ends with "
                              f"{self.screen[-300:]!r}")
            self.read(deadline)

    def question(self, text, default, what):
        return self.expect(text + b" (" + default + b") ", what)

    def type(self, keys):
        os.write(self.master, keys)

    def rest_until_closed(self, what):
        deadline = time.monotonic() + TIMEOUT
        while not self.closed:
            if time.monotonic() >= deadline:
                raise Failure(f"{what}: the terminal is still open after {TIMEOUT} s")
            self.read(deadline)
        rest = self.screen[self.seen:]
        self.seen = len(self.screen)
        return rest

    def exit_status(self, what):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.pid = 0
                return os.waitstatus_to_exitcode(status)
            time.sleep(0.01)
        raise Failure(f"{what}: the program has not exited after {TIMEOUT} s")

    def kill(self):
        if self.pid:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            self.pid = 0
        os.close(self.master)


def check(condition, message):
    if not condition:
        raise Failure(message)


def session(terminal, texts, encode):
    """One run in the language `texts`, every text and key encoded by `encode`."""
    def text(key):
        return encode(texts[key])

    # The language question is on the screen before anything is typed.
    before = terminal.question(encode(LANGUAGE), b"e", "start")
    check(before == b"", f"start: {before!r} before the language question")

    # Enter at every question runs the built-in example.
    terminal.type(encode(texts["choice"] + "\n"))
    banner = terminal.question(text("contact"), b"1", "after the language")
    check(text("banner") in banner, f"after the language: no {text('banner')!r} in {banner!r}")
    questions = []
    for hemisphere, latitude, longitude, time_of_contact in EXAMPLE_SITES:
        questions += [(text("hemisphere"), hemisphere), (text("latitude"), latitude),
                      (text("east_west"), texts["east"]), (text("longitude"), longitude),
                      (text("time"), time_of_contact)]
    for number, (question, default) in enumerate(questions, 2):
        terminal.type(b"\n")
        shown = terminal.question(question, encode(default), f"example, question {number}")
        check(shown.count(b"\n") >= 1 and BEL not in shown,
              f"example, question {number}: {shown!r} before it")
    terminal.type(b"\n")
    results = terminal.question(text("contact"), b"1", "example, next pass")
    for line in texts["results"]:
        check(encode(line) in results,
              f"example: the result line {encode(line)!r} is not in {results!r}")

    # A refused answer rings the bell and asks again with the refused text as the default.
    terminal.type(b"abc\n")
    shown = terminal.question(BEL + text("contact"), b"abc", "refused contact")
    check(shown == b"abc\n", f"refused contact: {shown!r} between the answer and the bell")
    terminal.type(b"1\n")
    observation = terminal.question(text("hemisphere"), b"n", "contact 1 after the refusal")
    check(text("observation") in observation and BEL not in observation,
          f"contact 1 after the refusal: {observation!r}")

    # Umlauts typed: a letter answer keeps its last character, one character however the
    # terminal encodes it; a refused latitude comes back as typed, degree sign and all.
    terminal.type(encode("Süß\n"))
    terminal.question(text("latitude"), b"51.47", "latitude after the letters")
    terminal.type(encode("51,47°\n"))
    shown = terminal.question(BEL + text("latitude"), encode("51,47°"), "refused latitude")
    check(shown == encode("51,47°\n"), f"refused latitude: {shown!r} before the bell")
    terminal.type(b"51,47\n")
    terminal.question(text("east_west"), encode(texts["east"]), "after the latitude")
    for _ in range(8):  # the rest of the pass as in the example
        terminal.type(b"\n")
    terminal.question(text("contact"), b"1", "the pass with umlauts")
    terminal.type(b"\n")
    terminal.question(text("hemisphere"), encode("ß"), "the letter ß as the next default")

    # Ctrl-D at the start of a line ends the input: one line end, then exit status 0.
    terminal.type(b"\x04")
    rest = terminal.rest_until_closed("Ctrl-D")
    check(rest.replace(b"^D", b"") == b"\n", f"Ctrl-D: {rest!r} after it, not one line end")
    status = terminal.exit_status("Ctrl-D")
    check(status == 0, f"Ctrl-D: exit status {status}, not 0")


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[2:] not in ([], ["--utf8"]):
        sys.exit("usage: terminal.py PROGRAM [--utf8]")
    encoding = "utf-8" if sys.argv[2:] else "cp850"
    failed = False
    for language, texts in LANGUAGES.items():
        terminal = Terminal(sys.argv[1])
        try:
            session(terminal, texts, lambda text: text.encode(encoding))
        except Failure as failure:
            print(f"terminal, {language}: {failure}")
            failed = True
        finally:
            terminal.kill()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
