#!/usr/bin/env python3
"""Compose the whole-command cases of venus-au-class.

For every case below this script writes, next to itself (or into the folder given as its one
argument),
  <name>.csv   the exact bytes on standard input (a case may read the shipped sample instead),
  <name>.out   the exact bytes venus-au-class must write to standard output, or, for a case
               run with --json, <name>.json: the JSON it must write, its numbers to be met
               within 1e-9 of their size (check_json.py compares them),
  <name>.err   the exact bytes it must write to standard error,
and cases.txt, one line "<name> <exit status> <language> <input> [<argument>...] # what it
shows" per case, the language being that of the locale it runs in (en: LANG=C, de:
LANG=de_DE.UTF-8), the input a path from this folder. Run it from any folder:
python3 compose.py [FOLDER]

Every expected figure is worked here from the method as the README states it, with Python's
decimal at 50 digits, not taken from the program: a place at latitude phi (north positive) and
longitude lambda (WEST positive) is the point {cos phi cos lambda, cos phi sin lambda, sin phi};
a contact with the coefficients (X, Y, Z) is seen there at t = T0 + q / AU, q = (X, Y, Z).p
* 6364 / 0.398; each contact's timings give the least-squares line of t on q, whose slope is
1 / AU; a timing is left out while it is the one without which the others lie closest to their
line and lies more than 60 s and more than 4 times their RMS from that line, three staying at
least. The texts are written out by hand below from the documented output. A printed figure
that lies within a millionth of its last digit of a rounding boundary, or a decision of the
rule that close to its threshold, stops this script: the program's doubles could then round
the other way, and the case must be changed.
"""

import csv
import decimal
import io
import json
import os
import re
import sys
from decimal import Decimal as D

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPOSITORY, "tests", "web"))
sys.dont_write_bytecode = True  # nothing written into tests/web/

from figure_reference import Cos, Sin  # noqa: E402  (decimal's series; it sets 50 digits)

decimal.getcontext().prec = 50
SAMPLE = os.path.join(REPOSITORY, "data", "class-sample.csv")
SAMPLE_FROM_HERE = "../../data/class-sample.csv"

# ---- The method's constants, as the README gives them.

RADIANS_PER_DEGREE = D("0.017453292519943295769")
EARTH_RADIUS_KM = D(6364)
TRANSIT_DIVISOR = D("0.398")
TRUE_AU_KM = D("149597870.7")
COEFFICIENTS = {
    1: (D(3610000), D(-31000), D(1614000)),
    2: (D(3682000), D(375000), D(1878000)),
    3: (D(1832000), D(1906000), D(-3199000)),
    4: (D(1565000), D(2138000), D(-2936000)),
}
FEWEST, FAR_SECONDS, FAR_RMS = 3, D(60), D(4)
MOST_PAIRED = 200


def project_version():
    """The version the build states, project(VERSION) in the top CMakeLists.txt."""
    with open(os.path.join(REPOSITORY, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(venus-au VERSION ([0-9.]+)", f.read()).group(1)


VERSION = project_version()
MARGIN = D("1e-6")

# ---- The command's texts, written out by hand; "{}" is filled in order.

TEXTS = {
    "en": {
        "headings": ["#", "Place", "Contact", "Time", "q (s)", "Residual (s)", "Fit"],
        "used": "used",
        "left out": "left out: {} s from the line of the others (over 60 s and 4 \u00d7 their "
                    "RMS of {} s)",
        "no result for": "no result for contact {}",
        "no timings": "No timings.",
        "fitted": "Contact {}: {} \u00b1 {} million km from {} of {} timings, solar parallax {}\"",
        "no result": "Contact {}: no result from {} ({})",
        "timings": "{} timings",
        "one timing": "1 timing",
        "too-few": "fewer than 3",
        "no-spread": "the places do not differ",
        "no-distance": "the line gives no positive distance",
        "mean": "All contacts: {} \u00b1 {} million km, the mean of {} contacts, solar "
                "parallax {}\"",
        "alone": "All contacts: {} \u00b1 {} million km, contact {} alone with its own standard "
                 "error, solar parallax {}\"",
        "none": "All contacts: no result",
        "line": "line {}: {}",
        "fields": {"place": "place", "latitude": "latitude", "longitude": "longitude",
                   "contact": "contact", "time": "time", None: "a field"},
        "missing": "{} is missing",
        "not-a-number": "{} \"{}\" is not a number",
        "sign-and-letter": "{} \"{}\" has both a sign and a letter",
        "wrong-latitude-letter": "{} \"{}\" has a letter other than N or S",
        "wrong-longitude-letter": "{} \"{}\" has a letter other than E or W",
        "beyond-range": "{} \"{}\" is beyond {} degrees",
        "not-hh-mm-ss": "{} \"{}\" is not hh:mm:ss",
        "no-time-of-day": "{} \"{}\" is no time of day",
        "not-a-contact": "{} \"{}\" is not 1, 2, 3 or 4",
        "unclosed-quote": "{} \"{}\" has no closing quote",
        "text-after-quote": "{} \"{}\" has text after its closing quote",
        "no-column": "no column \"{}\" in the header: the first line names the columns, such as "
                     "place,latitude,longitude,contact,time",
        "two-columns": "the columns \"{}\" and \"{}\" name the same",
        "empty-input": "the input is empty: its first line names the columns, such as "
                       "place,latitude,longitude,contact,time",
        "unknown-argument": "venus-au-class: unknown argument \"{}\" (venus-au-class --help "
                            "lists the options)",
        "help": """\
Usage: venus-au-class [--json] < timings.csv

Fits a class's timings of the transit of Venus of 8 June 2004, every timing of
a contact at once, by least squares: the Astronomical Unit, how sure it is, and
the solar parallax.

Standard input: CSV or tab-separated text, as a spreadsheet saves it, whose
first line names the columns place (optional), latitude, longitude, contact
and time, in any order, in English or German (Ort, Breite, L\u00e4nge, Kontakt,
Zeit). Latitude and longitude in degrees, north and east positive, or with a
letter (51.47 N, 7.0 E or O, 9.14 W); the contact 1, 2, 3 or 4; the time
hh:mm:ss UT.

Standard output: a table of the timings, a line for each contact and one for
all contacts. A timing more than 60 s and more than 4 times the others' RMS
off the line of the others is left out, the worst first, three staying at least.
Unreadable lines are reported on standard error.

  --json     the same as JSON, for other programs
  --help     this text
  --version  the version

Exit status: 0; 2 when a line was unreadable; 1 when reading or writing failed.
German when LC_ALL, LC_MESSAGES or LANG (the first one set) begins with "de".
""",
    },
    "de": {
        "headings": ["Nr.", "Ort", "Kontakt", "Zeit", "q (s)", "Abweichung (s)", "Ausgleich"],
        "used": "verwendet",
        "left out": "nicht verwendet: {} s von der Geraden der \u00fcbrigen (\u00fcber 60 s und "
                    "4 \u00d7 deren RMS von {} s)",
        "no result for": "kein Ergebnis f\u00fcr Kontakt {}",
        "no timings": "Keine Messungen.",
        "fitted": "Kontakt {}: {} \u00b1 {} Mio. km aus {} von {} Messungen, Sonnenparallaxe {}\"",
        "no result": "Kontakt {}: kein Ergebnis aus {} ({})",
        "timings": "{} Messungen",
        "one timing": "1 Messung",
        "too-few": "weniger als 3",
        "no-spread": "die Orte unterscheiden sich nicht",
        "no-distance": "die Gerade ergibt keine positive Entfernung",
        "mean": "Alle Kontakte: {} \u00b1 {} Mio. km, Mittel aus {} Kontakten, Sonnenparallaxe {}\"",
        "alone": "Alle Kontakte: {} \u00b1 {} Mio. km, nur Kontakt {} mit seinem eigenen "
                 "Standardfehler, Sonnenparallaxe {}\"",
        "none": "Alle Kontakte: kein Ergebnis",
        "line": "Zeile {}: {}",
        "fields": {"place": "Ort", "latitude": "Breite", "longitude": "L\u00e4nge",
                   "contact": "Kontakt", "time": "Zeit", None: "ein Feld"},
        "missing": "{} fehlt",
        "not-a-number": "{} \"{}\" ist keine Zahl",
        "sign-and-letter": "{} \"{}\" hat ein Vorzeichen und einen Buchstaben",
        "wrong-latitude-letter": "{} \"{}\" hat einen anderen Buchstaben als N oder S",
        "wrong-longitude-letter": "{} \"{}\" hat einen anderen Buchstaben als O oder W",
        "beyond-range": "{} \"{}\" liegt jenseits von {} Grad",
        "not-hh-mm-ss": "{} \"{}\" ist nicht hh:mm:ss",
        "no-time-of-day": "{} \"{}\" ist keine Uhrzeit",
        "not-a-contact": "{} \"{}\" ist nicht 1, 2, 3 oder 4",
        "unclosed-quote": "{} \"{}\" hat kein schlie\u00dfendes Anf\u00fchrungszeichen",
        "text-after-quote": "{} \"{}\" hat Text nach dem schlie\u00dfenden Anf\u00fchrungszeichen",
        "no-column": "keine Spalte \"{}\" in der Kopfzeile: die erste Zeile nennt die Spalten, "
                     "etwa Ort;Breite;L\u00e4nge;Kontakt;Zeit",
        "two-columns": "die Spalten \"{}\" und \"{}\" bedeuten dasselbe",
        "empty-input": "die Eingabe ist leer: ihre erste Zeile nennt die Spalten, etwa "
                       "Ort;Breite;L\u00e4nge;Kontakt;Zeit",
        "unknown-argument": "venus-au-class: unbekanntes Argument \"{}\" (venus-au-class --help "
                            "nennt die Optionen)",
        "help": """\
Aufruf: venus-au-class [--json] < messungen.csv

Gleicht die Messungen einer Klasse vom Venustransit des 8. Juni 2004 aus, alle
Messungen eines Kontakts zugleich, nach der Methode der kleinsten Quadrate: die
Astronomische Einheit, wie sicher sie ist, und die Sonnenparallaxe.

Standardeingabe: CSV oder Text mit Tabulatoren, wie eine Tabellenkalkulation ihn
speichert; die erste Zeile nennt die Spalten Ort (kann fehlen), Breite, L\u00e4nge,
Kontakt und Zeit, in beliebiger Reihenfolge, deutsch oder englisch (place,
latitude, longitude, contact, time). Breite und L\u00e4nge in Grad, Nord und Ost
positiv, oder mit Buchstaben (51,47 N, 7,0 O oder E, 9,14 W); der Kontakt 1,
2, 3 oder 4; die Zeit hh:mm:ss UT.

Standardausgabe: eine Tabelle der Messungen, eine Zeile je Kontakt und eine f\u00fcr
alle Kontakte. Eine Messung, die mehr als 60 s und mehr als das Vierfache des
RMS der \u00fcbrigen von deren Geraden abliegt, wird nicht verwendet, die
schlimmste zuerst; mindestens drei bleiben. Unlesbare Zeilen meldet die
Standardfehlerausgabe.

  --json     dasselbe als JSON, f\u00fcr andere Programme
  --help     dieser Text
  --version  die Version

Exit-Status: 0; 2, wenn eine Zeile unlesbar war; 1, wenn Lesen oder Schreiben
scheiterte. Deutsch, wenn LC_ALL, LC_MESSAGES oder LANG (die erste gesetzte)
mit "de" beginnt.
""",
    },
}

CRLF = "\r\n"


def fill(form, *parts):
    for part in parts:
        form = form.replace("{}", str(part), 1)
    return form


# ---- Numbers as the command writes them.

def fixed(value, decimals, lang):
    """value rounded half away from zero at `decimals`, "-" kept for a negative value that
    rounds to zero; a decimal comma in German. Refuses a value near a boundary."""
    scaled = abs(value).scaleb(decimals)
    if abs(scaled % 1 - D("0.5")) < MARGIN or (value != 0 and scaled < MARGIN):
        raise ValueError(f"{value} lies too near a rounding boundary at {decimals} decimals")
    rounded = abs(value).quantize(D(1).scaleb(-decimals), rounding=decimal.ROUND_HALF_UP)
    text = ("-" if value < 0 else "") + f"{rounded:f}"
    return text.replace(".", ",") if lang == "de" else text


def check_apart(a, b, what):
    if abs(a - b) <= MARGIN * max(abs(a), abs(b), D(1)):
        raise ValueError(f"{what}: {a} and {b} are too close for the doubles to tell apart")


# ---- The method.

def point(north, east):
    phi = north * RADIANS_PER_DEGREE
    lam = -east * RADIANS_PER_DEGREE
    return (Cos(phi) * Cos(lam), Cos(phi) * Sin(lam), Sin(phi))


def offset(contact, p):
    x, y, z = COEFFICIENTS[contact]
    return (x * p[0] + y * p[1] + z * p[2]) * EARTH_RADIUS_KM / TRANSIT_DIVISOR


def parallax(au_km):
    return EARTH_RADIUS_KM / au_km / RADIANS_PER_DEGREE * 3600


class Line:
    """The least-squares line of t on q through the points given."""

    def __init__(self, points):
        n = len(points)
        self.count = n
        self.mean_q = sum(q for q, _ in points) / n
        self.mean_t = sum(t for _, t in points) / n
        self.spread = sum((q - self.mean_q) ** 2 for q, _ in points)
        if self.spread == 0:
            self.slope = None
            return
        self.slope = sum((q - self.mean_q) * (t - self.mean_t) for q, t in points) / self.spread
        self.squares = sum(self.residual(q, t) ** 2 for q, t in points)

    def residual(self, q, t):
        return (t - self.mean_t) - self.slope * (q - self.mean_q)


def fit_contact(points):
    """What the fit makes of one contact's (q, t): a dict of the outcome and figures, and per
    point (used, residual or None, distance, RMS)."""
    fates = [[True, None, None, None] for _ in points]
    if len(points) < FEWEST:
        return {"outcome": "too-few", "used": len(points)}, fates
    used = list(range(len(points)))
    while len(used) > FEWEST and Line([points[i] for i in used]).slope is not None:
        candidates = []
        for i in used:
            rest = Line([points[j] for j in used if j != i])
            if rest.slope is not None:
                candidates.append((rest.squares, i, rest))
        if not candidates:
            break
        candidates.sort(key=lambda c: (c[0], c[1]))
        if len(candidates) > 1:
            check_apart(candidates[0][0], candidates[1][0], "the worst timing")
        _, worst, rest = candidates[0]
        q, t = points[worst]
        distance = abs(rest.residual(q, t))
        rms = (rest.squares / rest.count).sqrt()
        check_apart(distance, FAR_SECONDS, "a distance against 60 s")
        check_apart(distance, FAR_RMS * rms, "a distance against 4 RMS")
        if not (distance > FAR_SECONDS and distance > FAR_RMS * rms):
            break
        fates[worst] = [False, None, distance, rms]
        used.remove(worst)
    line = Line([points[i] for i in used])
    if line.slope is None:
        return {"outcome": "no-spread", "used": len(used)}, fates
    for i, (q, t) in enumerate(points):
        fates[i][1] = line.residual(q, t)
    fit = {"used": len(used), "t0": line.mean_t - line.slope * line.mean_q, "slope": line.slope}
    if line.slope <= 0:
        fit["outcome"] = "no-distance"
        return fit, fates
    error = (line.squares / (len(used) - 2) / line.spread).sqrt()
    au = 1 / line.slope
    fit.update(outcome="fitted", au=au, error=error / line.slope ** 2, parallax=parallax(au))
    return fit, fates


def two_site_au(contact, first, second):
    """The dialogue's formula for two timings, or None where there is no finite figure."""
    if second["time"] == first["time"]:
        return None
    x, y, z = COEFFICIENTS[contact]
    a, b = first["point"], second["point"]
    weighted = (b[0] - a[0]) * x + (b[1] - a[1]) * y + (b[2] - a[2]) * z
    return weighted * EARTH_RADIUS_KM / (second["time"] - first["time"]) / TRANSIT_DIVISOR


# ---- Cases.

def timing(place, north, east, contact, time_text):
    """A readable line's meaning: degrees north and east as decimal texts, the time as typed."""
    h, m, s = time_text.replace(",", ".").split(":")
    return {"place": place, "north": D(north), "east": D(east), "contact": contact,
            "time_text": time_text, "time": int(h) * 3600 + int(m) * 60 + D(s)}


def sample_rows():
    with open(SAMPLE, newline="", encoding="utf-8") as f:
        return [timing(r["place"], r["latitude"], r["longitude"], int(r["contact"]), r["time"])
                for r in csv.DictReader(f)]


def sample_line(row):
    return ",".join([row["place"], str(row["north"]), str(row["east"]), str(row["contact"]),
                     row["time_text"]])


class Case:
    """One run: the input as lines of text (each with what it means: a timing, faults, or
    nothing), the language, the arguments."""

    def __init__(self, name, why, lang="en", arguments=(), header=None, header_meaning=None,
                 lines=(), input_path=None, raw=None, line_end="\n", encoding="utf-8", bom=""):
        self.name, self.why, self.lang, self.arguments = name, why, lang, list(arguments)
        self.header, self.header_meaning = header, header_meaning
        self.lines, self.input_path, self.raw = list(lines), input_path, raw
        self.line_end, self.encoding, self.bom = line_end, encoding, bom

    def input_bytes(self):
        if self.raw is not None:
            return self.raw
        out = b""
        if self.encoding == "utf-16-le":
            text = "\ufeff" + "".join(t + self.line_end for t, _ in self.all_lines())
            return text.encode("utf-16-le")
        out += self.bom.encode("utf-8")
        for text, meaning in self.all_lines():
            encoding = meaning.get("encoding", self.encoding) if isinstance(meaning, dict) else \
                self.encoding
            out += (text + self.line_end).encode(encoding)
        return out

    def all_lines(self):
        rows = [] if self.header is None else [(self.header, self.header_meaning)]
        return rows + self.lines


def faults(*named):
    """A line's faults: (field, code, text) each."""
    return {"faults": list(named)}


def blank():
    return {}


# ---- Expected output.

def fault_text(lang, line, field, code, text=""):
    t = TEXTS[lang]
    name = t["fields"].get(field, field)
    if code == "missing":
        message = fill(t["missing"], name)
    elif code == "beyond-range":
        message = fill(t["beyond-range"], name, text, 90 if field == "latitude" else 180)
    elif code == "wrong-letter":
        message = fill(t[f"wrong-{field}-letter"], name, text)
    elif code == "no-column":
        message = fill(t["no-column"], name)
    elif code == "two-columns":
        message = fill(t["two-columns"], *text)
    else:
        message = fill(t[code], name, text)
    return fill(t["line"], line, message)


def work(case):
    """Reads the case as the command is documented to, and fits it: (timings, unreadable,
    per-contact fits) with every figure exact."""
    if case.input_path == SAMPLE_FROM_HERE:
        lines = [(sample_line(r), r) for r in sample_rows()]
        numbered = [(n + 2, meaning) for n, (_, meaning) in enumerate(lines)]
    else:
        numbered = [(n + 1, meaning) for n, (_, meaning) in enumerate(case.all_lines())]
    timings, unreadable = [], []
    for number, meaning in numbered:
        if not meaning:
            continue
        if "faults" in meaning:
            for field, code, text in meaning["faults"]:
                unreadable.append({"line": number, "field": field, "fault": code,
                                   "text": fault_text(case.lang, number, field, code, text)})
        else:
            row = dict(meaning, line=number)
            row["point"] = point(row["north"], row["east"])
            row["q"] = offset(row["contact"], row["point"])
            timings.append(row)
    contacts = {}
    for contact in range(1, 5):
        members = [i for i, r in enumerate(timings) if r["contact"] == contact]
        if not members:
            continue
        fit, fates = fit_contact([(timings[i]["q"], timings[i]["time"]) for i in members])
        fit.update(contact=contact, members=members)
        for i, fate in zip(members, fates):
            used, residual, distance, rms = fate
            timings[i].update(residual=residual, distance=distance, rms=rms,
                              status="left-out" if not used else
                              "used" if fit["outcome"] == "fitted" else "no-result")
        contacts[contact] = fit
    fitted = [f for f in contacts.values() if f["outcome"] == "fitted"]
    mean = {"outcome": "none"}
    if fitted:
        k = len(fitted)
        au = sum(f["au"] for f in fitted) / k
        if k == 1:
            error, outcome = fitted[0]["error"], "alone"
        else:
            error = (sum((f["au"] - au) ** 2 for f in fitted) / (k - 1)).sqrt() / D(k).sqrt()
            outcome = "mean"
        mean = {"outcome": outcome, "contacts": k, "au": au, "error": error,
                "parallax": parallax(au), "alone": fitted[0]["contact"]}
    return timings, unreadable, contacts, mean


def status_text(lang, row):
    t = TEXTS[lang]
    if row["status"] == "used":
        return t["used"]
    if row["status"] == "left-out":
        return fill(t["left out"], fixed(row["distance"], 1, lang), fixed(row["rms"], 1, lang))
    return fill(t["no result for"], row["contact"])


def contact_line(lang, fit):
    t = TEXTS[lang]
    count = len(fit["members"])
    if fit["outcome"] == "fitted":
        return fill(t["fitted"], fit["contact"], fixed(fit["au"] / 10 ** 6, 1, lang),
                    fixed(fit["error"] / 10 ** 6, 1, lang), fit["used"], count,
                    fixed(fit["parallax"], 3, lang))
    timings = t["one timing"] if count == 1 else fill(t["timings"], count)
    return fill(t["no result"], fit["contact"], timings, t[fit["outcome"]])


def all_line(lang, mean):
    t = TEXTS[lang]
    if mean["outcome"] == "none":
        return t["none"]
    figures = [fixed(mean["au"] / 10 ** 6, 1, lang), fixed(mean["error"] / 10 ** 6, 1, lang)]
    third = mean["contacts"] if mean["outcome"] == "mean" else mean["alone"]
    return fill(t[mean["outcome"]], *figures, third, fixed(mean["parallax"], 3, lang))


def text_report(lang, timings, contacts, mean):
    t = TEXTS[lang]
    out = ""
    if not timings:
        out += t["no timings"] + CRLF
    else:
        rows = [t["headings"]]
        for n, r in enumerate(timings, 1):
            residual = "-" if r["residual"] is None else fixed(r["residual"], 1, lang)
            rows.append([str(n), r["place"], str(r["contact"]), r["time_text"],
                         fixed(r["q"] / TRUE_AU_KM, 1, lang), residual, status_text(lang, r)])
        widths = [max(len(row[c]) for row in rows) for c in range(7)]
        right = [True, False, True, False, True, True, False]
        for row in rows:
            cells = [row[c].rjust(widths[c]) if right[c] else
                     row[c] if c == 6 else row[c].ljust(widths[c]) for c in range(7)]
            out += "  ".join(cells) + CRLF
    out += CRLF
    for fit in contacts.values():
        out += contact_line(lang, fit) + CRLF
    return out + all_line(lang, mean) + CRLF


def number(value):
    """An exact figure as the JSON number of 17 significant digits nearest to it."""
    return None if value is None else float(f"{value:.17g}")


def json_report(lang, timings, unreadable, contacts, mean, status):
    def pairs(fit):
        kept = [i for i in fit["members"] if timings[i]["status"] != "left-out"]
        if len(kept) > MOST_PAIRED:
            return None
        found = []
        for a, i in enumerate(kept):
            for j in kept[a + 1:]:
                au = two_site_au(fit["contact"], timings[i], timings[j])
                shown = au is not None and au != 0
                found.append([i + 1, j + 1, number(au),
                              fixed(au / 10 ** 6, 1, "en") if shown else None])
        return found

    def contact(fit):
        fitted = fit["outcome"] == "fitted"
        line = fitted or fit["outcome"] == "no-distance"
        return {"contact": fit["contact"], "timings": len(fit["members"]), "used": fit["used"],
                "outcome": fit["outcome"], "au_km": number(fit["au"]) if fitted else None,
                "au_error_km": number(fit["error"]) if fitted else None,
                "t0_s": number(fit["t0"]) if line else None,
                "slope": number(fit["slope"] * TRUE_AU_KM) if line else None,
                "parallax_arcsec": number(fit["parallax"]) if fitted else None,
                "text": contact_line(lang, fit), "pairs": pairs(fit)}

    found = mean["outcome"] != "none"
    return {
        "program": "venus-au-class", "version": VERSION, "language": lang,
        "true_au_km": number(TRUE_AU_KM), "exit_status": status,
        "headings": TEXTS[lang]["headings"],
        "unreadable": [{"line": u["line"], "field": u["field"], "fault": u["fault"],
                        "text": u["text"]} for u in unreadable],
        "timings": [{"number": n, "line": r["line"], "place": r["place"],
                     "latitude": number(r["north"]), "longitude": number(r["east"]),
                     "contact": r["contact"], "time": number(r["time"]),
                     "time_text": r["time_text"], "offset_s": number(r["q"] / TRUE_AU_KM),
                     "offset_text": fixed(r["q"] / TRUE_AU_KM, 1, lang),
                     "residual_s": number(r["residual"]),
                     "residual_text": "-" if r["residual"] is None else
                                      fixed(r["residual"], 1, lang),
                     "status": r["status"],
                     "status_text": status_text(lang, r),
                     "distance_s": number(r["distance"]), "others_rms_s": number(r["rms"])}
                    for n, r in enumerate(timings, 1)],
        "contacts": [contact(fit) for fit in contacts.values()],
        "all_contacts": {"outcome": mean["outcome"], "contacts": mean.get("contacts", 0),
                         "au_km": number(mean["au"]) if found else None,
                         "au_error_km": number(mean["error"]) if found else None,
                         "parallax_arcsec": number(mean["parallax"]) if found else None,
                         "text": all_line(lang, mean)},
    }


def expected(case):
    """(standard output, standard error, exit status) of the case; the output is the JSON's
    value for a --json case."""
    t = TEXTS[case.lang]
    if "--help" in case.arguments:
        return (t["help"].replace("\n", CRLF)).encode(), b"", 0
    if "--version" in case.arguments:
        return f"venus-au-class {VERSION}{CRLF}".encode(), b"", 0
    unknown = [a for a in case.arguments if a != "--json"]
    if unknown:
        return b"", (fill(t["unknown-argument"], unknown[0]) + CRLF).encode(), 2
    timings, unreadable, contacts, mean = work(case)
    if case.raw is not None and not case.raw.strip():
        unreadable = [{"line": None, "field": None, "fault": "empty-input",
                       "text": t["empty-input"]}]
    status = 2 if unreadable else 0
    err = "".join(u["text"] + CRLF for u in unreadable).encode()
    if "--json" in case.arguments:
        return json_report(case.lang, timings, unreadable, contacts, mean, status), err, status
    return text_report(case.lang, timings, contacts, mean).encode(), err, status


# ---- The cases.

SAMPLE_ROWS = sample_rows()
SAMPLE_HEADER = "place,latitude,longitude,contact,time"


def of_sample(contact, places=None):
    return [r for r in SAMPLE_ROWS
            if r["contact"] == contact and (places is None or r["place"] in places)]


def as_line(row, spell=None):
    return (spell if spell is not None else sample_line(row), row)


def labelled(row, place, **changes):
    return dict(row, place=place, **changes)


def misentered():
    """The sample, and then a contact-2 time entered as contact 1 and a second observer at
    Windhoek whose latitude lost its hemisphere."""
    paris2 = of_sample(2, ["Paris"])[0]
    wrong_contact = timing("Paris", "48.86", "2.35", 1, paris2["time_text"])
    windhoek3 = of_sample(3, ["Windhoek"])[0]
    lost = timing("Windhoek", "22.56", "17.08", 3, windhoek3["time_text"])
    return [as_line(r) for r in SAMPLE_ROWS] + [as_line(wrong_contact), as_line(lost)]


def unreadable_lines():
    c4 = {r["place"]: r for r in of_sample(4)}
    return [
        as_line(c4["Lisbon"]),
        ("Atlantis,95,-30,4,11:25:00", faults(("latitude", "beyond-range", "95"))),
        as_line(c4["Paris"]),
        ("Rome,41.90 E,12.50,4,11:23:52", faults(("latitude", "wrong-letter", "41.90 E"))),
        as_line(c4["Athens"]),
        ("Riyadh,24.71,46.68,5,11:23:01", faults(("contact", "not-a-contact", "5"))),
        ("Karachi,24.86,67.01,4,11:21", faults(("time", "not-hh-mm-ss", "11:21"))),
        as_line(c4["Mumbai"]),
        ("Bangkok,13.76,100.50,4", faults(("time", "missing", ""))),
        as_line(c4["Novosibirsk"]),
        ("Ulaanbaatar,47.89,106.91 N,4,11:19:63",
         faults(("longitude", "wrong-letter", "106.91 N"), ("time", "no-time-of-day", "11:19:63"))),
        ("\"Kinshasa,-4.44,15.27,4,11:27:58",
         faults(("place", "unclosed-quote", "\"Kinshasa,-4.44,15.27,4,11:27:58"))),
        ("Windhoek,-22.56 S,17.08,4,11:29:16", faults(("latitude", "sign-and-letter", "-22.56 S"))),
        as_line(c4["Lagos"]),
        ("Helsinki,sixty,24.94,4,11:21:51", faults(("latitude", "not-a-number", "sixty"))),
        ("", blank()),
        ("Kinshasa,-4.44,15.27,4,\"11:27:58\" UT",
         faults(("time", "text-after-quote", "\"11:27:58\" UT"))),
    ]


def german_lines():
    """Contact 2 as a German spreadsheet saves it: semicolons, decimal commas, letters, the
    places labelled by the groups that timed them."""
    c2 = {r["place"]: r for r in of_sample(2)}

    def german(row, label, lat, lon):
        return (f"{row['time_text']};{label};{lat};{lon};2", labelled(row, label))

    wrong = c2["Lisbon"]
    return [
        german(c2["Lisbon"], "Gruppe M\u00fcller, Lissabon", "38,72 N", "9,14 W"),
        german(c2["Paris"], "Paris", "48,86 N", "2,35 O"),
        german(c2["Stockholm"], "Stockholm", "59,33", "18,07"),
        german(c2["Athens"], "Athen", "37,98 N", "23,73 O"),
        german(c2["Kinshasa"], "Kinshasa", "4,44 S", "15,27 O"),
        german(c2["Windhoek"], "Windhuk", "22,56 S", "17,08 E"),
        german(c2["Mumbai"], "Gruppe \u00d6zdemir, Mumbai", "19,08", "72,88"),
        german(c2["Singapore"], "Singapur", "1,35 N", "103,82 O"),
        german(c2["Ulaanbaatar"], "Ulan-Bator", "47,89", "106,91"),
        ("05:19:15;Riad;24,71 N;246,68 O;2",
         faults(("longitude", "beyond-range", "246,68 O"))),
        # Contact 1's time at Lisbon, entered as contact 2.
        (f"{of_sample(1, ['Lisbon'])[0]['time_text']};Lissabon, 2. Gruppe;38,72;-9,14;2",
         timing("Lissabon, 2. Gruppe", "38.72", "-9.14", 2,
                of_sample(1, ["Lisbon"])[0]["time_text"])),
        ("05:35:37,5;Bombay;19,08 N;72,88 O;2",
         timing("Bombay", "19.08", "72.88", 2, "05:35:37,5")),
    ]


def spreadsheet_lines():
    """Contact 3 as "CSV UTF-8" saves it: another order of columns, a column more, quoted
    fields with commas and doubled quotes, an empty line, a line of empty fields."""
    c3 = {r["place"]: r for r in of_sample(3)}

    def row(r, place_field, note="", place=None):
        fields = [r["time_text"], str(r["contact"]), note, place_field, str(r["north"]),
                  str(r["east"])]
        return (",".join(fields), labelled(r, place if place is not None else r["place"]))

    return [
        row(c3["Lisbon"], "\"Lisbon, Portugal\"", "clear sky", "Lisbon, Portugal"),
        row(c3["Paris"], "\"The \"\"Paris\"\" group\"", "\"hazy, then clear\"",
            "The \"Paris\" group"),
        row(c3["Stockholm"], "Stockholm"),
        ("", blank()),
        row(c3["Riyadh"], "Riyadh", "\"\""),
        row(c3["Kinshasa"], " \"Kinshasa\" ", "", "Kinshasa"),
        row(c3["Windhoek"], "Windhoek"),
        row(c3["Karachi"], "Karachi"),
        row(c3["Hong Kong"], "\"Hong Kong\""),
        (",,,,,", blank()),
    ]


def tab_lines():
    """Contact 1 copied from a German spreadsheet's cells: tabs, decimal commas."""
    return [(f"{r['place']}\t{str(r['north']).replace('.', ',')}\t"
             f"{str(r['east']).replace('.', ',')}\t{r['contact']}\t{r['time_text']}", r)
            for r in of_sample(1)[:9]]


def utf16_lines():
    """Contact 4 saved as "Unicode text": UTF-16 with its byte-order mark, tabs."""
    rows = of_sample(4)[:7]
    lines = [(f"{r['place']}\t{r['north']}\t{r['east']}\t{r['contact']}\t{r['time_text']}", r)
             for r in rows]
    lines[0] = (lines[0][0].replace("Lisbon", "S\u00e3o Jorge, Lisbon"),
                labelled(rows[0], "S\u00e3o Jorge, Lisbon"))
    return lines


def too_few_lines():
    """Contact 1 twice, contact 2 three times, contact 3 once, contact 4 three times at one
    place."""
    pick = ["Lisbon", "Bangkok", "Helsinki"]
    lines = [as_line(r) for r in of_sample(1, pick[:2])]
    lines += [as_line(r) for r in of_sample(2, pick)]
    lines += [as_line(r) for r in of_sample(3, ["Mumbai"])]
    paris4 = of_sample(4, ["Paris"])[0]
    for seconds in ("43", "44", "46"):
        lines.append(as_line(timing("Paris", "48.86", "2.35", 4, "11:23:" + seconds)))
    return lines


def no_distance_lines():
    """Contact 3 at three places, their times given in the wrong order: the later the place's
    contact, the earlier its time, and the line falls."""
    rows = {r["place"]: r for r in of_sample(3, ["Lisbon", "Windhoek", "Ulaanbaatar"])}
    # Windhoek sees contact 3 last, Ulaanbaatar first; their times here the other way round.
    times = {"Lisbon": "11:06:01", "Windhoek": "10:59:35", "Ulaanbaatar": "11:10:40"}
    return [as_line(timing(p, str(r["north"]), str(r["east"]), 3, times[p]))
            for p, r in rows.items()]


CASES = [
    Case("sample", "the shipped sample: all four contacts and their mean",
         input_path=SAMPLE_FROM_HERE),
    Case("sample-german", "the same in German (LANG=de_DE.UTF-8): decimal commas",
         lang="de", input_path=SAMPLE_FROM_HERE),
    Case("misentered", "a contact-2 time entered as contact 1, a lost hemisphere: both left out",
         header=SAMPLE_HEADER, lines=misentered()),
    Case("unreadable", "each unreadable line named with its field on standard error; the rest "
         "fitted; status 2", header=SAMPLE_HEADER, lines=unreadable_lines()),
    Case("german", "a German spreadsheet's CSV: Windows-1252, semicolons, decimal commas, "
         "N/S/O/W, CR LF; a contact-1 time left out", lang="de",
         header="Zeit;Ort;Breite;L\u00e4nge;Kontakt", lines=german_lines(), line_end="\r\n",
         encoding="cp1252"),
    Case("spreadsheet", "CSV UTF-8: byte-order mark, CR LF, quotes, commas and doubled quotes "
         "in fields, another order, an extra column", header="Time,Contact,Note,Place,Latitude,"
         "Longitude", lines=spreadsheet_lines(), line_end="\r\n", bom="\ufeff"),
    Case("tabs", "cells copied from a spreadsheet: tabs, decimal commas, German names",
         header="Ort\tBreite\tL\u00e4nge\tKontakt\tZeit", lines=tab_lines()),
    Case("utf16", "Unicode text: UTF-16 with a byte-order mark, tabs, CR LF",
         header="place\tlatitude\tlongitude\tcontact\ttime", lines=utf16_lines(),
         line_end="\r\n", encoding="utf-16-le"),
    Case("too-few", "too few timings, one place: no result for those contacts; one contact "
         "alone", header=SAMPLE_HEADER, lines=too_few_lines()),
    Case("no-distance", "times in the wrong order: a falling line, no result, its residuals "
         "shown", header=SAMPLE_HEADER, lines=no_distance_lines()),
    Case("empty", "empty input: no header, status 2", raw=b""),
    Case("header-alone", "a header alone: no timings, status 0", header=SAMPLE_HEADER),
    Case("no-column", "a header without longitude and with two times: nothing read, status 2",
         lang="de", header="Ort;Breite;Kontakt;Zeit;zeit",
         header_meaning=faults(("time", "two-columns", ("Zeit", "zeit")),
                               ("longitude", "no-column", "")),
         lines=[("Paris;48,86;1;05:20:36;05:20:36", blank())]),
    Case("help", "--help", arguments=["--help"], input_path="empty.csv"),
    Case("help-german", "--help in German", lang="de", arguments=["--help"],
         input_path="empty.csv"),
    Case("version", "--version", arguments=["--version"], input_path="empty.csv"),
    Case("unknown-argument", "an unknown argument: status 2", arguments=["--verbose"],
         input_path="empty.csv"),
    Case("sample-json", "the sample as JSON, every pair's figure", arguments=["--json"],
         input_path=SAMPLE_FROM_HERE),
    Case("misentered-json", "timings left out, as JSON", arguments=["--json"],
         header=SAMPLE_HEADER, lines=misentered(), input_path="misentered.csv"),
    Case("german-json", "unreadable lines and a timing left out, as JSON in German", lang="de",
         arguments=["--json"], header="Zeit;Ort;Breite;L\u00e4nge;Kontakt", lines=german_lines(),
         input_path="german.csv"),
    Case("too-few-json", "no result and one contact alone, as JSON", arguments=["--json"],
         header=SAMPLE_HEADER, lines=too_few_lines(), input_path="too-few.csv"),
    Case("no-distance-json", "a falling line as JSON: its T0 and slope, no distance",
         arguments=["--json"], header=SAMPLE_HEADER, lines=no_distance_lines(),
         input_path="no-distance.csv"),
]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(folder, exist_ok=True)
    listing = ["# venus-au-class cases: <name> <exit status> <language> <input> [<argument>...]"
               " # what it shows", "# written by compose.py; <name>.out (or .json) and .err "
               "expected"]
    for case in CASES:
        out, err, status = expected(case)
        if case.input_path is None:
            case.input_path = case.name + ".csv"
            with open(os.path.join(folder, case.input_path), "wb") as f:
                f.write(case.input_bytes())
        if isinstance(out, dict):
            with open(os.path.join(folder, case.name + ".json"), "w", encoding="utf-8",
                      newline="\n") as f:
                json.dump(out, f, ensure_ascii=False, indent=1)
                f.write("\n")
        else:
            with open(os.path.join(folder, case.name + ".out"), "wb") as f:
                f.write(out)
        with open(os.path.join(folder, case.name + ".err"), "wb") as f:
            f.write(err)
        listing.append(" ".join([case.name, str(status), case.lang, case.input_path,
                                 *case.arguments]) + " # " + case.why)
    with open(os.path.join(folder, "cases.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(listing) + "\n")


if __name__ == "__main__":
    main()
