"""The texts of the venus-au dialogue, written out by hand for the whole-program tests.

One copy for every test script: compose.py, expected_texts.py, terminal.py and accuracy.py
import it. It is written from the documented dialogue, not taken from the program's sources, so
that a text changed in the program by mistake shows as a difference.

The texts are Python strings; the program writes them in Windows-1252 (`cp1252`), the questions
and the German credit line of the banner with seven German letters moved to the DOS console
code page (`to_console`). Leading and trailing blanks belong to the texts.
"""

# Per language: the questions (42 characters, the "?" or ":" in column 41), the observation
# title, the result labels (41 characters, ":" in column 41) and units, the text that stands in
# place of a figure and its unit when there is no finite result, the default east letter and the
# four banner lines (the third, the credit line, goes through the console letters in German).
TEXTS = {
    "en": {
        "contact":    " 1st, 2nd, 3rd or 4th contact (1/2/3/4) ? ",
        "title":      "      Observation",
        "latitude":   "      geographical latitude in degrees  : ",
        "hemisphere": "      northern/southern latitude (n/s)  ? ",
        "longitude":  "      geographical longitude in degrees ? ",
        "eastwest":   "      western/eastern longitude (w/e)   ? ",
        "time":       "      time of contact (UT in hh:mm:ss)  : ",
        "distance":   "      Astronomical Unit                 :",
        "unit":       " Mill. km",
        "parallax":   "      Solar Parallax                    :",
        "noresult":   " no result",
        "east":       "e",
        "banner": [
            "                 Calculation of the Astronomical Unit from",
            "    contact times measured during a transit of Venus at different sites",
            "        Two places, one contact: the size of the Astronomical Unit",
            "                           (May 26th, 2004)",
        ],
    },
    "de": {
        "contact":    " 1., 2., 3. oder 4. Kontakt (1/2/3/4)   ? ",
        "title":      "      Beobachtung",
        "latitude":   "      geografische Breite in Grad       : ",
        "hemisphere": "      nördliche/südliche Breite (n/s)   ? ",
        "longitude":  "      geografische  Länge in Grad       : ",
        "eastwest":   "      westliche/östliche Länge (w/o)    ? ",
        "time":       "      Kontaktzeit (UT in hh:mm:ss)      : ",
        "distance":   "      Astronomische Einheit             :",
        "unit":       " Mio. km",
        "parallax":   "      Sonnenparallaxe                   :",
        "noresult":   " kein Ergebnis",
        "east":       "o",
        "banner": [
            "             Berechnung der Astronomischen Einheit aus",
            "    an verschiedenen Orten gemessenen Venustransit-Kontaktzeiten",
            "      Zwei Orte, ein Kontakt: die Größe der Astronomischen Einheit",
            "                           (26. Mai 2004)",
        ],
    },
}
QUESTIONS = ("contact", "hemisphere", "latitude", "eastwest", "longitude", "time")
CREDIT_LINE = 2  # the banner line that goes through the console letters

# The same in both languages.
LANGUAGE_QUESTION = "english/deutsch (e/d) ? "
OBSERVATION_NUMBER = {1: " 1:", 2: " 2:"}
UNDERLINE = "      " + "=" * 14
FRAME = "      " + "=" * 28
QUOTE = '"'

# The built-in example the first pass offers: contact 1 and, per observation, the hemisphere,
# latitude, longitude and time (the east letter is the language's).
EXAMPLE_CONTACT = "1"
EXAMPLE_SITES = (("n", "51.47", "7.0", "05:19:51"), ("s", "26.18", "28.0", "05:17:21"))

# Seven German letters, Windows-1252 -> console code page 850; every other byte unchanged.
CONSOLE = {0xC4: 0x8E, 0xD6: 0x99, 0xDC: 0x9A, 0xDF: 0xE1,
           0xE4: 0x84, 0xF6: 0x94, 0xFC: 0x81}

for _texts in TEXTS.values():
    for _key in QUESTIONS:
        assert len(_texts[_key]) == 42 and _texts[_key][-2:] in ("? ", ": "), _key
    for _key in ("distance", "parallax"):
        assert len(_texts[_key]) == 41 and _texts[_key].endswith(":"), _key


def cp1252(text):
    """The program's bytes of a text."""
    return text.encode("cp1252")


def to_console(data):
    """Bytes through the console letters."""
    return bytes(CONSOLE.get(b, b) for b in data)


def question(lang, key):
    """A question's bytes as the console shows them."""
    return to_console(cp1252(TEXTS[lang][key]))


def banner_lines(lang):
    """The four banner lines' bytes as the console shows them."""
    rows = [cp1252(row) for row in TEXTS[lang]["banner"]]
    rows[CREDIT_LINE] = to_console(rows[CREDIT_LINE])
    return rows
