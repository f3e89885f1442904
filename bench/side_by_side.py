"""What the benchmark scripts share: the programs on one processor, each run timed whole."""

import os
import shutil
import subprocess
import sys
import time

PINNED = []  # the taskset prefix that keeps every program of a comparison on one processor


def pin(cpu, script):
    """Keeps the programs that `timed` runs on processor `cpu`, where taskset is installed."""
    taskset = shutil.which("taskset")
    if taskset:
        PINNED[:] = [taskset, "-c", str(cpu)]
    else:
        print(f"{script}: taskset not found, so the programs are not kept on one processor")


def timed(argv, stdin_path, stdout_path=os.devnull):
    """Runs argv on the file, output to stdout_path: (wall s, cpu s, peak KiB); a program that
    fails ends the script."""
    with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout:
        start = time.perf_counter()
        child = subprocess.Popen(PINNED + argv, stdin=stdin, stdout=stdout)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{os.path.basename(sys.argv[0])}: {argv[0]} failed with status {status}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss
