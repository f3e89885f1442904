#!/usr/bin/env python3
"""The real executable on consoles that fail, on answers of 64 MiB, under limits of memory and
file size, and on descriptors left non-blocking.

Usage: console_faults.py VENUS_AU [--utf8] [--skip CHECK]...
Each check runs venus-au as its own process with standard input, output and error
set up as the check needs, and compares exit status and bytes exactly. With --utf8 the program
is venus-au-utf8: the same checks, what is typed and expected in UTF-8 instead of code page 850.
"""

import os
import resource
import subprocess
import sys
import tempfile
import threading
import time

from expected_texts import BANNER, CONTACT_QUESTION, LANGUAGE_QUESTION

EXE = sys.argv[1]
UTF8 = "--utf8" in sys.argv[2:3]
if UTF8:
    del sys.argv[2]


def encoded(cp850):
    """The bytes of the command's terminal for the code page 850 bytes `cp850`."""
    return cp850.decode("cp850").encode("utf-8") if UTF8 else cp850


NO_MEMORY = b"\r\nvenus-au: cannot read standard input: Cannot allocate memory\r\n"
TRANSCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "transcripts")
MiB = 1 << 20
failures = []


def enter_session(passes):
    """Input and output of `passes` passes answered with Enter alone, built from the composed
    transcript of one such pass: the output repeats the pass between two contact questions."""
    with open(os.path.join(TRANSCRIPTS, "english-example.out"), "rb") as transcript:
        one = transcript.read()
    first = one.index(CONTACT_QUESTION)
    second = one.index(CONTACT_QUESTION, first + 1)
    return (b"\n" * (1 + 11 * passes),
            one[:first] + one[first:second] * passes + one[second:])


def check(name, got, expected):
    if got != expected:
        shown = lambda b: repr(b if not isinstance(b, bytes) or len(b) < 300
                               else b[:150] + b"..." + b[-150:])
        failures.append(f"{name}: got {shown(got)}, expected {shown(expected)}")


def run(stdin, stdout=subprocess.PIPE):
    """Runs venus-au; stdin is bytes or a file descriptor."""
    if isinstance(stdin, bytes):
        return subprocess.run([EXE], input=stdin, stdout=stdout, stderr=subprocess.PIPE)
    return subprocess.run([EXE], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE)


def full_device():
    with open("/dev/full", "wb") as full:
        done = run(b"\n" * 40, stdout=full)
    check("/dev/full status", done.returncode, 1)
    check("/dev/full report", done.stderr,
          b"venus-au: cannot write standard output: No space left on device\n")


def reader_gone_before_start():
    read_end, write_end = os.pipe()
    os.close(read_end)
    done = run(b"\n" * 40, stdout=write_end)
    os.close(write_end)
    check("closed pipe status (not death by SIGPIPE)", done.returncode, 1)
    check("closed pipe report", done.stderr,
          b"venus-au: cannot write standard output: Broken pipe\n")


def reader_gone_midway():
    """Far more output than a pipe holds; the reader takes a little and goes."""
    with tempfile.TemporaryFile() as answers:
        answers.write(b"\n" * 12 * 5000)
        answers.seek(0)
        child = subprocess.Popen([EXE], stdin=answers, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
        first = child.stdout.read(100)
        child.stdout.close()
        report = child.stderr.read()
        status = child.wait()
    check("reader gone midway: first bytes", first, LANGUAGE_QUESTION + BANNER[:71])
    check("reader gone midway status", status, 1)
    check("reader gone midway report", report,
          b"venus-au: cannot write standard output: Broken pipe\n")


def unreadable_input():
    directory = os.open("/", os.O_RDONLY)
    done = run(directory)
    os.close(directory)
    check("unreadable input status", done.returncode, 1)
    check("unreadable input output", done.stdout,
          LANGUAGE_QUESTION + b"\r\nvenus-au: cannot read standard input: Is a directory\r\n")
    check("unreadable input stderr", done.stderr, b"")


def closed_input():
    done = subprocess.run(["sh", "-c", 'exec "$0" <&-', EXE], capture_output=True)
    check("closed input status", done.returncode, 1)
    check("closed input output", done.stdout,
          LANGUAGE_QUESTION + b"\r\nvenus-au: cannot read standard input: Bad file descriptor\r\n")


def huge_answers():
    """A 64 MiB contact answer is refused and shown back whole; a 64 MiB latitude is read."""
    big = b"1" * (64 << 20)
    done = run(b"\n" + big + b"\n")
    check("64 MiB refused: status", done.returncode, 0)
    check("64 MiB refused: output", done.stdout,
          LANGUAGE_QUESTION + BANNER + CONTACT_QUESTION + b" (1) \a"
          + CONTACT_QUESTION + b" (" + big + b") \r\n")
    latitude = b"0" * (64 << 20) + b"51,47"
    done = run(b"\n\n\n" + latitude + b"\n" + b"\n" * 8 + b"\n\n\n")
    check("64 MiB latitude: status", done.returncode, 0)
    shown = done.stdout.count(b"(" + latitude + b")")
    check("64 MiB latitude: shown back as the next default", shown, 1)
    check("64 MiB latitude: the example's result", done.stdout.count(b": 142.4 Mill. km"), 1)
    umlauts = encoded(b"\x81" * (16 << 20))
    done = run(b"d\n" + umlauts + b"\n")
    check("16 MiB of umlauts refused: status", done.returncode, 0)
    check("16 MiB of umlauts refused: shown back whole", done.stdout.endswith(
        b"\a" + encoded(b" 1., 2., 3. oder 4. Kontakt (1/2/3/4)   ? ") + b" (" + umlauts
        + b") \r\n"), True)


def limited(kind, size):
    """A preexec_fn that sets the resource limit `kind` of the child to `size`."""
    return lambda: resource.setrlimit(kind, (size, size))


def sanitized():
    """AddressSanitizer reserves terabytes of address space and so cannot run under a limit of
    it; the builds made with it skip the memory checks, the plain builds run them."""
    with open(EXE, "rb") as program:
        return b"__asan_init" in program.read()


def address_space_at_start():
    """The address space venus-au holds while it waits at its first question (VmPeak, bytes)."""
    child = subprocess.Popen([EXE], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    child.stdout.read(len(LANGUAGE_QUESTION))
    with open(f"/proc/{child.pid}/status") as status:
        peak = next(line for line in status if line.startswith("VmPeak:"))
    child.communicate(b"")
    return int(peak.split()[1]) * 1024


def endless_answer_out_of_memory():
    """An answer without a line feed outgrows the memory: reported as a failed read."""
    with open("/dev/zero", "rb") as zeros:
        done = subprocess.run([EXE], stdin=zeros, capture_output=True,
                              preexec_fn=limited(resource.RLIMIT_AS, 256 * MiB))
    check("endless answer: status (not an abort)", done.returncode, 1)
    check("endless answer: output", done.stdout, LANGUAGE_QUESTION + NO_MEMORY)
    check("endless answer: stderr", done.stderr, b"")


def huge_default_out_of_memory():
    """A 16 MiB contact answer is refused and shown back as the default. The limits step from
    the start-up size up to where the whole run fits, so that some are used up while the answer
    is read (the input is not read to its end), others only while it is shown back: every run
    ends either complete or with the report at the refused question (the bell and the repeated
    question still unsent), never with an abort."""
    big = b"1" * (16 * MiB)
    asked = LANGUAGE_QUESTION + BANNER + CONTACT_QUESTION + b" (1) "
    whole = asked + b"\a" + CONTACT_QUESTION + b" (" + big + b") \r\n"
    start = address_space_at_start()
    ends = set()
    with tempfile.TemporaryFile() as answers:
        answers.write(b"\n" + big + b"\n")
        size = answers.tell()
        for extra in range(0, 68 * MiB, 4 * MiB):
            answers.seek(0)
            done = subprocess.run([EXE], stdin=answers, capture_output=True,
                                  preexec_fn=limited(resource.RLIMIT_AS, start + extra))
            read_all = os.lseek(answers.fileno(), 0, os.SEEK_CUR) == size
            end = {(0, whole): "complete", (1, asked + NO_MEMORY): "report"}.get(
                (done.returncode, done.stdout), f"status {done.returncode}")
            ends.add(end + (" once read" if end == "report" and read_all else ""))
            check(f"16 MiB default under {(start + extra) // MiB} MiB: stderr", done.stderr, b"")
    check("16 MiB default: how the runs ended", sorted(ends),
          ["complete", "report", "report once read"])


def file_size_limit():
    """A file-size limit stops the output at that size; the failed write is reported."""
    answers, expected = enter_session(100)
    with tempfile.TemporaryFile() as out:
        done = subprocess.run([EXE], input=answers, stdout=out, stderr=subprocess.PIPE,
                              preexec_fn=limited(resource.RLIMIT_FSIZE, 1000))
        out.seek(0)
        written = out.read()
    check("file size limit: status (not death by SIGXFSZ)", done.returncode, 1)
    check("file size limit: report", done.stderr,
          b"venus-au: cannot write standard output: File too large\n")
    check("file size limit: the bytes up to the limit", written, expected[:1000])


def non_blocking_pipes():
    """Both pipes non-blocking, the writer and the reader pausing: the run is the blocking one.
    The first read finds no answer yet, and the output (150 passes, more than a pipe holds)
    meets a full pipe while the reader waits."""
    answers, expected = enter_session(150)
    in_read, in_write = os.pipe()
    out_read, out_write = os.pipe()
    os.set_blocking(in_read, False)
    os.set_blocking(out_write, False)
    child = subprocess.Popen([EXE], stdin=in_read, stdout=out_write, stderr=subprocess.PIPE)
    os.close(in_read)
    os.close(out_write)

    def writer():
        try:
            for piece in (answers[:5], answers[5:]):
                time.sleep(0.3)
                os.write(in_write, piece)
        except BrokenPipeError:
            pass  # the program gave up early: the comparison below says so
        os.close(in_write)

    received = []

    def reader():
        time.sleep(0.8)
        with os.fdopen(out_read, "rb") as out:
            received.append(out.read(1000))
            time.sleep(0.2)
            received.append(out.read())

    threads = [threading.Thread(target=writer), threading.Thread(target=reader)]
    for thread in threads:
        thread.start()
    report = child.stderr.read()
    status = child.wait()
    for thread in threads:
        thread.join()
    check("non-blocking pipes: status", status, 0)
    check("non-blocking pipes: stderr", report, b"")
    check("non-blocking pipes: output", b"".join(received), expected)


# --skip leaves out checks whose fault the platform cannot set up (the Windows build under wine).
options = sys.argv[2:]
if len(options) % 2 or any(option != "--skip" for option in options[0::2]):
    sys.exit(__doc__)
skipped = options[1::2]
tests = [full_device, reader_gone_before_start, reader_gone_midway, unreadable_input,
         closed_input, huge_answers, file_size_limit, non_blocking_pipes]
if not sanitized():
    tests += [endless_answer_out_of_memory, huge_default_out_of_memory]
for test in tests:
    if test.__name__ not in skipped:
        test()
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
