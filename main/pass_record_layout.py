#!/usr/bin/env python3
"""Writes the layout of the module's record for the web page, from the enums of pass_record.h.

Usage: python3 pass_record_layout.py [SCRIPT]   (default: ../web/record-layout.js)

The dialogue writes the record in the order of the enums `Slot`, `SiteSlot` and `Asked` of
pass_record.h; the page reads it with the numbers this script writes into SCRIPT, so that the two
sides cannot part. Each enumerator is a name alone (one more than the one before) or
`Name = A + B + ...` of integers and names before it; anything else stops this script. A test
writes SCRIPT again and compares it byte for byte with the committed file.
"""
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
header = os.path.join(here, "pass_record.h")
script = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "web", "record-layout.js")


def enums(text):
    """Every enum of the header: {name: [(enumerator, value)...]}, its values worked out."""
    text = re.sub(r"//[^\n]*", "", text)
    found, known = {}, {}
    for name, body in re.findall(r"\benum\s+(?:class\s+)?(\w+)\s*(?::\s*\w+\s*)?\{([^}]*)\}", text):
        entries, value = [], -1
        for entry in filter(None, (e.strip() for e in body.split(","))):
            match = re.fullmatch(r"(\w+)(?:\s*=\s*(.+))?", entry, re.S)
            if not match:
                sys.exit(f"pass_record_layout.py: cannot read '{entry}' in enum {name}")
            enumerator, expression = match.groups()
            value = value + 1 if expression is None else sum(
                term(t.strip(), known, name) for t in expression.split("+"))
            known[enumerator] = value
            entries.append((enumerator, value))
        found[name] = entries
    return found


def term(text, known, name):
    if text.isdigit():
        return int(text)
    if text in known:
        return known[text]
    sys.exit(f"pass_record_layout.py: cannot read '{text}' in enum {name}")


def js_name(name, prefix=""):
    """Slot names as the page's script spells them: EarthRadiusKm -> earthRadiusKm."""
    name = name[len(prefix):] if prefix and name.startswith(prefix) else name
    return name[0].lower() + name[1:]


def table(entries, prefix=""):
    return "".join(f"    {js_name(n, prefix)}: {v},\n" for n, v in entries)


with open(header, encoding="utf-8") as f:
    found = enums(f.read())
missing = {"Slot", "SiteSlot", "Asked"} - set(found)
if missing:
    sys.exit(f"pass_record_layout.py: no enum {', '.join(sorted(missing))} in pass_record.h")
*slots, (_, count) = found["Slot"]
*site, (_, site_slots) = found["SiteSlot"]
asked = [name for name, _ in found["Asked"]]
if [value for _, value in found["Asked"]] != list(range(len(asked))):
    sys.exit("pass_record_layout.py: the values of Asked are not 0, 1, 2, ...")

with open(script, "w", newline="\n") as out:
    out.write("// The layout of the module's record, for the page that reads it (written by\n")
    out.write("// main/pass_record_layout.py from the enums of main/pass_record.h; do not edit).\n")
    out.write("(globalThis.VenusAu = globalThis.VenusAu || {}).RecordLayout = {\n")
    out.write("  // Slot: where each figure stands, in doubles from the record's start.\n")
    out.write("  slots: {\n" + table(slots) + "  },\n")
    out.write(f"  count: {count},\n")
    out.write("  // SiteSlot: each site's figures, from where the site starts.\n")
    out.write("  site: {\n" + table(site, "Site") + "  },\n")
    out.write(f"  siteSlots: {site_slots},\n")
    out.write("  // Asked: the questions, by their number in the slot questionAsked.\n")
    out.write("  asked: [" + ", ".join(f"'{js_name(name)}'" for name in asked) + "],\n")
    out.write("};\n")
