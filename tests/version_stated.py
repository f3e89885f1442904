#!/usr/bin/env python3
"""Checks that the documents state the version the build has, project(VERSION) in
CMakeLists.txt, wherever they name a release: a release file (venus-au-X.Y.Z-windows.zip,
venus-au_X.Y.Z_amd64.deb) or the program and its version (venus-au X.Y.Z). Earlier releases
named otherwise ("the page of 1.2.0") are history and stay. The newest release of NEWS (a
heading "## X.Y.Z (YYYY-MM-DD)"; one without a date is not released yet) is this version too,
as the packaged changelog is made from it.

Usage: version_stated.py VERSION NEWS DOCUMENT...
Prints each line that states another version, as FILE:LINE, and exits 1 if there is one.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

RELEASE = re.compile(r"venus-au[-_ ]([0-9]+\.[0-9]+\.[0-9]+)")
NEWS_HEADING = re.compile(r"^## ([^ ]+) \([0-9]{4}-[0-9]{2}-[0-9]{2}\)$")


def shown(path):
    """path from the top of the checkout, as a reader finds it."""
    relative = os.path.relpath(os.path.abspath(path), ROOT)
    return path if relative.startswith("..") else relative


def stale_lines(version, path):
    """(line number, versions stated, line) of each line of path naming another version."""
    found = []
    with open(path, encoding="utf-8") as document:
        for number, line in enumerate(document, 1):
            stated = sorted(set(RELEASE.findall(line)) - {version})
            if stated:
                found.append((number, ", ".join(stated), line.strip()))
    return found


def newest_entry(path):
    """(line number, version) of the first dated release heading of NEWS, or None."""
    with open(path, encoding="utf-8") as news:
        for number, line in enumerate(news, 1):
            heading = NEWS_HEADING.match(line)
            if heading:
                return number, heading.group(1)
    return None


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    version, news, documents = sys.argv[1], sys.argv[2], sys.argv[3:]
    faults = []
    entry = newest_entry(news)
    if entry is None or entry[1] != version:
        where = f"{shown(news)}:{entry[0]}" if entry else shown(news)
        faults.append(f"{where}: the newest release is {entry[1] if entry else 'missing'}, "
                      f"not {version}: head its items '## {version} (YYYY-MM-DD)'")
    for path in documents:
        for number, stated, line in stale_lines(version, path):
            faults.append(f"{shown(path)}:{number}: states {stated}, not {version}: {line}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"the version is project(VERSION {version}) in CMakeLists.txt: "
              "write it on each line above")
        return 1
    print(f"{len(documents)} documents state {version} wherever they name a release")
    return 0


if __name__ == "__main__":
    sys.exit(main())
