#!/usr/bin/env python3
"""The real executable on consoles that fail, on answers of 64 MiB, under limits of memory and
file size, and on descriptors left non-blocking.

Usage: console_faults.py VENUS_AU [--utf8] [EMULATOR...]
Each check runs venus-au as its own process with standard input, output and error
set up as the check needs, and compares exit status and bytes exactly. With --utf8 the program
is venus-au-utf8: the same checks, what is typed and expected in UTF-8 instead of code page 850.
EMULATOR is the command that runs the program when it is not the host's own (wine for
venus-au.exe). Which faults can be set up is decided below, from the program and the host.
"""

import itertools
import os
import resource
import subprocess
import sys
import tempfile
import threading
import time

from dialogue_texts import question
from expected_texts import BANNER, CONTACT_QUESTION, LANGUAGE_QUESTION

ARGUMENTS = sys.argv[1:]
UTF8 = "--utf8" in ARGUMENTS
if UTF8:
    ARGUMENTS.remove("--utf8")
if not ARGUMENTS:
    sys.exit(__doc__)
EXE = ARGUMENTS[0]
COMMAND = ARGUMENTS[1:] + [EXE]  # the emulator, if any, then the program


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
        return subprocess.run(COMMAND, input=stdin, stdout=stdout, stderr=subprocess.PIPE)
    return subprocess.run(COMMAND, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE)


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
        child = subprocess.Popen(COMMAND, stdin=answers, stdout=subprocess.PIPE,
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
    done = subprocess.run(["sh", "-c", 'exec "$@" <&-', "sh"] + COMMAND, capture_output=True)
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
        b"\a" + encoded(question("de", "contact")) + b" (" + umlauts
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
    """The address space venus-au holds while it waits at its first question (VmPeak, bytes).
    The question is out before the program reads its answer, and its input buffer comes with
    that first read: so the peak is taken once the program sleeps in the read, not as soon as
    the question has come, when a loaded machine may not have let it get that far."""
    child = subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    child.stdout.read(len(LANGUAGE_QUESTION))
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        with open(f"/proc/{child.pid}/stat") as stat:
            if stat.read().rpartition(")")[2].split()[0] == "S":
                break
        time.sleep(0.001)
    with open(f"/proc/{child.pid}/status") as status:
        peak = next(line for line in status if line.startswith("VmPeak:"))
    child.communicate(b"")
    return int(peak.split()[1]) * 1024


def endless_answer_out_of_memory():
    """An answer without a line feed outgrows the memory: reported as a failed read. The contact
    question keeps its answer; a letter question keeps only the last byte of its line, so a line
    longer than the memory limit there is simply read through."""
    limit = 256 * MiB

    def feed(stdin, head, blocks, tail):
        """head, then `blocks` MiB of zero bytes (None: without end) and tail, for as long as
        the program reads."""
        try:
            stdin.write(head)
            block = b"\0" * MiB
            for _ in itertools.count() if blocks is None else range(blocks):
                stdin.write(block)
            stdin.write(tail)
            stdin.close()
        except BrokenPipeError:
            pass  # the program gave up, as it should at the contact question

    for name, head, blocks, tail, status, output in (
            ("endless answer", b"\n", None, b"", 1,
             LANGUAGE_QUESTION + BANNER + CONTACT_QUESTION + b" (1) " + NO_MEMORY),
            ("a letter's line longer than the memory", b"", 2 * limit // MiB, b"e\n", 0,
             LANGUAGE_QUESTION + BANNER + CONTACT_QUESTION + b" (1) \r\n")):
        child = subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE,
                                 preexec_fn=limited(resource.RLIMIT_AS, limit))
        writer = threading.Thread(target=feed, args=(child.stdin, head, blocks, tail))
        writer.start()
        got, report = child.stdout.read(), child.stderr.read()
        writer.join()
        check(f"{name}: status (not an abort)", child.wait(), status)
        check(f"{name}: output", got, output)
        check(f"{name}: stderr", report, b"")


def huge_default_out_of_memory():
    """A 16 MiB contact answer is refused and shown back as the default. The limits step from
    the start-up size up to where the whole run fits, so that some are used up while the answer
    is read (the input is not read to its end): every run ends either complete or with the
    report at the refused question (the bell and the repeated question still unsent), never with
    an abort. Showing the answer back takes no memory (it goes out from where it is), so no run
    can end with the report once the input is read."""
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
            done = subprocess.run(COMMAND, stdin=answers, capture_output=True,
                                  preexec_fn=limited(resource.RLIMIT_AS, start + extra))
            read_all = os.lseek(answers.fileno(), 0, os.SEEK_CUR) == size
            end = {(0, whole): "complete", (1, asked + NO_MEMORY): "report"}.get(
                (done.returncode, done.stdout), f"status {done.returncode}")
            ends.add(end + (" once read" if end == "report" and read_all else ""))
            check(f"16 MiB default under {(start + extra) // MiB} MiB: stderr", done.stderr, b"")
    check("16 MiB default: how the runs ended", sorted(ends), ["complete", "report"])


def start_up_out_of_memory():
    """Address-space limits stepping down from the start-up size by 4 KiB, until the dynamic
    loader itself cannot start the program (status 127, before any output): every run the
    loader starts ends either complete or with the report at the end of what it wrote, never
    with an abort, even where not even the memory to throw an exception is left."""
    with open(os.path.join(TRANSCRIPTS, "english-example.in"), "rb") as typed:
        answers = typed.read()
    with open(os.path.join(TRANSCRIPTS, "english-example.out"), "rb") as transcript:
        whole = transcript.read()
    ends = set()
    limit = address_space_at_start() // 4096 * 4096 + 4096
    for _ in range(512):
        done = subprocess.run(COMMAND, input=answers, capture_output=True,
                              preexec_fn=limited(resource.RLIMIT_AS, limit))
        if done.returncode == 127 and not done.stdout:
            break  # the loader gave up
        shown = done.stdout[:-len(NO_MEMORY)]
        if done.returncode == 0 and done.stdout == whole:
            ends.add("complete")
        elif (done.returncode == 1 and done.stdout.endswith(NO_MEMORY)
              and whole.startswith(shown)):
            ends.add("report")
        else:
            ends.add(f"status {done.returncode}")
        check(f"start-up under {limit // 1024} KiB: stderr", done.stderr, b"")
        limit -= 4096
    check("start-up under limits: how the runs ended", sorted(ends), ["complete", "report"])


def file_size_limit():
    """A file-size limit stops the output at that size; the failed write is reported."""
    answers, expected = enter_session(100)
    with tempfile.TemporaryFile() as out:
        done = subprocess.run(COMMAND, input=answers, stdout=out, stderr=subprocess.PIPE,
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
    child = subprocess.Popen(COMMAND, stdin=in_read, stdout=out_write, stderr=subprocess.PIPE)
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


# The faults the platform can set up. A Windows program, run through wine, gets a handle of wine's
# own making for a directory or a closed descriptor as standard input, unlike anything Windows
# does, and the limits of file size and memory and the non-blocking descriptors are set on the
# POSIX process that wine is, not on the program (which has neither SIGXFSZ nor O_NONBLOCK). The
# memory checks need an address-space limit the kernel enforces and /proc, as Linux has them, and
# a program without AddressSanitizer, which reserves terabytes of address space.
with open(EXE, "rb") as program:
    WINDOWS_PROGRAM = program.read(2) == b"MZ"
CAN = {
    "a full device": os.path.exists("/dev/full"),
    "a POSIX program": not WINDOWS_PROGRAM,
    "enforced memory limits": (not WINDOWS_PROGRAM and sys.platform.startswith("linux")
                               and not sanitized()),
}
CHECKS = [(full_device, "a full device"), (reader_gone_before_start, None),
          (reader_gone_midway, None), (unreadable_input, "a POSIX program"),
          (closed_input, "a POSIX program"), (huge_answers, None),
          (file_size_limit, "a POSIX program"), (non_blocking_pipes, "a POSIX program"),
          (endless_answer_out_of_memory, "enforced memory limits"),
          (huge_default_out_of_memory, "enforced memory limits"),
          (start_up_out_of_memory, "enforced memory limits")]
for test, needs in CHECKS:
    if needs is None or CAN[needs]:
        test()
    else:
        print(f"{test.__name__}: left out here, it needs {needs}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
