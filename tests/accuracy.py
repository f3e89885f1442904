#!/usr/bin/env python3
"""How close venus-au comes to the true Astronomical Unit on real contact times.

Usage: accuracy.py VENUS_AU [--check | --report]

data/transit-2004-contacts.csv holds the four contacts of the transit of 2004 as seen from
twenty places. For every contact this types each pair of places into the real executable the
way a user would: latitude and longitude as positive numbers with their n/s and w/e letters,
the contact times rounded to whole seconds. Every pair goes in twice, in both orders, and both
orders must print the same result; the statistics count each pair once.

--check (the default) takes the well-separated pairs: the Sun up at both places and the two
times at least 60 s apart. For each contact the median of the printed Astronomical Units must
lie within 3 % of 149.6 million km.

--report prints Markdown tables of the same pairs and, for contrast, of the close pairs (Sun up
at both, times less than 60 s apart), whose results are far poorer.
"""

import argparse
import csv
import os
import re
import statistics
import subprocess
import sys
from decimal import Decimal

from dialogue_texts import QUOTE, TEXTS

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTACTS_CSV = os.path.join(REPOSITORY, "data", "transit-2004-contacts.csv")
sys.path.insert(0, os.path.join(REPOSITORY, "data"))
sys.dont_write_bytecode = True  # nothing written into data/
from class_sample import hh_mm_ss as typed_time, whole_seconds  # noqa: E402  (as a user types)

TRUE_AU = Decimal("149.6")  # million km, the mean distance Earth-Sun
TOLERANCE = Decimal("0.03")  # the median may miss it by 3 % at most
SEPARATED_S = 60  # pairs whose times differ by less are "close"

ENGLISH = TEXTS["en"]
RESULT_BLOCK = re.compile(
    "^" + re.escape(ENGLISH["distance"]) + "(.*)\r\n" + re.escape(ENGLISH["parallax"])
    + "(.*)\r$", re.MULTILINE)
DISTANCE = re.compile(r" *(-?[0-9]+\.[0-9])" + re.escape(ENGLISH["unit"]))
PARALLAX = re.compile(r" *(-?[0-9]+\.[0-9]{3})" + re.escape(QUOTE))
NO_RESULT = ENGLISH["noresult"]


class Fault(Exception):
    """The executable did not behave as a user would see it behave."""


def read_sites():
    with open(CONTACTS_CSV, newline="", encoding="utf-8") as table:
        return list(csv.DictReader(table))


def typed_angle(text, plus, minus):
    """A signed angle of the table as the user types it: a letter and a positive number."""
    return (minus if Decimal(text) < 0 else plus), text.lstrip("+-")


def pairs_of(sites, contact):
    """Every unordered pair of places with the Sun up at both: (first, second, dt in s)."""
    up = [site for site in sites if site[f"sun_up{contact}"] == "1"]
    found = []
    for i, first in enumerate(up):
        for second in up[i + 1:]:
            dt = (whole_seconds(second[f"contact{contact}_ut"]) -
                  whole_seconds(first[f"contact{contact}_ut"]))
            found.append((first, second, dt))
    return found


def answers(contact, first, second):
    """The eleven answers of one pass."""
    lines = [str(contact)]
    for site in (first, second):
        lines.extend(typed_angle(site["latitude_deg_north"], "n", "s"))
        lines.extend(typed_angle(site["longitude_deg_east"], "e", "w"))
        lines.append(typed_time(whole_seconds(site[f"contact{contact}_ut"])))
    return lines


def run_passes(exe, passes):
    """Types the passes into one run; returns the two result texts printed by each pass."""
    lines = [""]  # English
    for contact, first, second in passes:
        lines.extend(answers(contact, first, second))
    typed = ("\n".join(lines) + "\n").encode("ascii")
    done = subprocess.run([exe], input=typed, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise Fault(f"venus-au exited with status {done.returncode} at the end of input "
                    f"(expected 0); standard error: {done.stderr!r}")
    blocks = RESULT_BLOCK.findall(done.stdout.decode("latin-1"))
    if len(blocks) != len(passes):
        raise Fault(f"typed {len(passes)} passes but found {len(blocks)} result blocks")
    return blocks


def value(text, pattern, what):
    if text == NO_RESULT:
        return None
    match = pattern.fullmatch(text)
    if not match:
        raise Fault(f"unreadable {what} in a result block: {text!r}")
    return Decimal(match.group(1))


def measure(exe, sites):
    """{contact: [(first, second, dt, AU or None, parallax or None)]}, each pair once."""
    pairs = {contact: pairs_of(sites, contact) for contact in range(1, 5)}
    passes = []
    for contact, found in pairs.items():
        for first, second, _ in found:
            passes.append((contact, first, second))
            passes.append((contact, second, first))
    blocks = iter(run_passes(exe, passes))
    results = {}
    for contact, found in pairs.items():
        results[contact] = []
        for first, second, dt in found:
            forward, backward = next(blocks), next(blocks)
            if forward != backward:
                raise Fault(f"contact {contact}, {first['site']} and {second['site']}: the "
                            f"two orders print different results, {forward!r} and "
                            f"{backward!r}")
            au = value(forward[0], DISTANCE, "Astronomical Unit")
            parallax = value(forward[1], PARALLAX, "solar parallax")
            results[contact].append((first, second, dt, au, parallax))
    return results


def separated(result):
    return abs(result[2]) >= SEPARATED_S


def relative_error(au):
    return abs(au - TRUE_AU) / TRUE_AU


def check(results):
    failures = []
    for contact, found in results.items():
        chosen = [result for result in found if separated(result)]
        if not chosen:
            failures.append(f"contact {contact}: no pair of places with the Sun up at both "
                            f"and at least {SEPARATED_S} s between their times")
            continue
        empty = [f"{first['site']}/{second['site']}" for first, second, _, au, _ in chosen
                 if au is None]
        if empty:
            failures.append(f"contact {contact}: no result for the separated pairs "
                            + ", ".join(empty))
            continue
        median = statistics.median(result[3] for result in chosen)
        error = relative_error(median)
        verdict = "ok" if error <= TOLERANCE else "FAILED"
        print(f"contact {contact}: {len(chosen)} pairs, median Astronomical Unit {median} "
              f"million km, {100 * error:.2f} % from {TRUE_AU} "
              f"(allowed {100 * TOLERANCE:.0f} %): {verdict}")
        if error > TOLERANCE:
            failures.append(f"contact {contact}: the median Astronomical Unit of {median} "
                            f"million km is {100 * error:.2f} % from {TRUE_AU} million km, "
                            f"more than {100 * TOLERANCE:.0f} %")
    for failure in failures:
        print("accuracy:", failure)
    return 1 if failures else 0


def table_row(label, chosen):
    numbers = [result for result in chosen if result[3] is not None]
    dts = [abs(result[2]) for result in chosen]
    cells = [label, str(len(chosen)), f"{min(dts)}-{max(dts)}" if dts else "-",
             str(len(chosen) - len(numbers))]
    if numbers:
        aus = [result[3] for result in numbers]
        cells += [str(statistics.median(aus)), str(min(aus)), str(max(aus)),
                  f"{statistics.median(result[4] for result in numbers):.3f}",
                  f"{100 * statistics.median(relative_error(au) for au in aus):.1f} %"]
    else:
        cells += ["-"] * 5
    return "| " + " | ".join(cells) + " |"


def table(results, title, wanted):
    print(f"**{title}**")
    print()
    print("| contact | pairs | \\|dt\\| (s) | no result | median AU | min AU | max AU "
          "| median parallax (\") | median \\|error\\| |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    everything = []
    for contact, found in results.items():
        chosen = [result for result in found if wanted(result)]
        everything += chosen
        print(table_row(str(contact), chosen))
    print(table_row("all", everything))
    print()


def command_line(exe, mode):
    """The command that makes this report again, from the repository's top folder."""
    exe = os.path.abspath(exe)
    if os.path.commonpath([exe, REPOSITORY]) == REPOSITORY:
        exe = os.path.relpath(exe, REPOSITORY)
    return f"python3 tests/accuracy.py {exe} {mode}"


def report(results, exe):
    places = {site["site"] for found in results.values() for result in found
              for site in result[:2]}
    print(f"Produced in the repository's top folder by `{command_line(exe, '--report')}`.")
    print()
    print(f"Each pair of the {len(places)} places of `data/transit-2004-contacts.csv` with "
          "the Sun up at both, once per contact, its times typed as whole seconds. AU in "
          "million km as printed; the error is |AU - 149.6| / 149.6; dt is the difference "
          "of the typed times.")
    print()
    table(results, f"Well-separated pairs (dt of {SEPARATED_S} s or more)", separated)
    table(results, f"Close pairs (dt under {SEPARATED_S} s), for contrast",
          lambda result: not separated(result))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("venus_au", help="the venus-au executable")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--check", action="store_true", help="the acceptance test (default)")
    mode.add_argument("--report", action="store_true", help="Markdown tables for the README")
    arguments = parser.parse_args()
    try:
        results = measure(arguments.venus_au, read_sites())
    except Fault as fault:
        print("accuracy:", fault)
        return 1
    if arguments.report:
        return report(results, arguments.venus_au)
    return check(results)


if __name__ == "__main__":
    sys.exit(main())
