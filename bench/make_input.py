#!/usr/bin/env python3
"""Writes a scripted venus-au session for the benchmark to standard output.

The session answers the language question with Enter (English) and then runs N passes
(default 20000) of the dialogue: the contact number, and for each of the two observations
the hemisphere letter, the latitude, the east/west letter, the longitude and the contact
time. The script is deterministic (fixed seed) and tries to look like a user working
through a pile of real observation reports:

- all four contacts, with contact times in the windows of the June 2004 transit;
- observers at real places, with small offsets, north and south, east and west, letters
  sometimes in capitals, decimals written with a point or a comma, now and then a whole
  number or a negative angle with the other hemisphere letter (the signs multiply);
- the second observer's time follows from the chosen places and an Astronomical Unit near
  149.6 million km, so that the results look like the ones a class would get;
- Enter (keep the default) wherever the answer would not change, mostly: a pass often
  keeps one or both places of the pass before, and now and then the whole pass is
  stepped through with Enter;
- about one pass in 50 holds a refused answer: a number question answered with something
  that is not a number, followed by a valid answer (the refused text becomes the default,
  so the valid answer is always typed out, never Enter).

With --typed the session is one of a user who types most answers: every pass draws a new
contact number and two new places and is never stepped through with Enter, so that about
84 % of the answers are typed (latitudes and longitudes with decimals, hemisphere letters,
times, the contact number) against about 63 % in the plain session. Enter is left only where
the new answer happens to equal the old one (mostly the hemisphere letters).

The program under test rejects nothing except those refusals, so the session is in step
with the dialogue exactly when the output shows one result block per pass and one alert
(BEL) per refusal. --summary FILE writes those two counts for the benchmark script.

Standard library only.
"""

import argparse
import math
import random
import sys

SEED = 20040608  # the day of the transit whose contact times the script mimics

EARTH_RADIUS_KM = 6364.0
TRANSIT_DIVISOR = 0.398
RADIANS_PER_DEGREE = 0.017453292519943295769
COEFFICIENTS = {
    1: (3610000.0, -31000.0, 1614000.0),
    2: (3682000.0, 375000.0, 1878000.0),
    3: (1832000.0, 1906000.0, -3199000.0),
    4: (1565000.0, 2138000.0, -2936000.0),
}

# Windows (seconds of the UT day) in which the first observer reports each contact.
CONTACT_WINDOWS = {
    1: (5 * 3600 + 10 * 60, 5 * 3600 + 22 * 60),
    2: (5 * 3600 + 30 * 60, 5 * 3600 + 42 * 60),
    3: (11 * 3600 + 1 * 60, 11 * 3600 + 15 * 60),
    4: (11 * 3600 + 20 * 60, 11 * 3600 + 35 * 60),
}

# Observing places: name, latitude (north positive), longitude (east positive), in degrees.
PLACES = [
    ("Bochum", 51.47, 7.22),
    ("Greenwich", 51.48, 0.0),
    ("Paris", 48.84, 2.34),
    ("Madrid", 40.42, -3.70),
    ("Lisbon", 38.72, -9.14),
    ("Reykjavik", 64.15, -21.94),
    ("Vardo", 70.37, 31.11),
    ("Moscow", 55.76, 37.62),
    ("Vienna", 48.21, 16.37),
    ("Athens", 37.98, 23.73),
    ("Cairo", 30.04, 31.24),
    ("Nairobi", -1.29, 36.82),
    ("Johannesburg", -26.18, 28.0),
    ("Cape Town", -33.93, 18.42),
    ("Mumbai", 19.08, 72.88),
    ("Kolkata", 22.57, 88.36),
    ("Singapore", 1.35, 103.82),
    ("Beijing", 39.90, 116.40),
    ("Tokyo", 35.68, 139.69),
    ("Perth", -31.95, 115.86),
    ("Sydney", -33.87, 151.21),
    ("Auckland", -36.85, 174.76),
    ("Point Venus", -17.49, -149.49),
    ("Mauna Kea", 19.82, -155.47),
    ("Santiago", -33.45, -70.67),
    ("Buenos Aires", -34.60, -58.38),
    ("New York", 40.71, -74.01),
    ("La Palma", 28.76, -17.89),
    ("Tromso", 69.65, 18.96),
    ("Hobart", -42.88, 147.33),
]

# Answers to a number question that are not numbers (and are refused), as users type them.
NOT_NUMBERS_REAL = ["abc", "n", "51.4.7", "12 ", "  ", "1,5,", "5h", "e5x", "--3", "7.0 e", "INF"]
NOT_NUMBERS_INTEGER = ["abc", "1.", "2 ", "x", "one", "3a", "+ 3", "  ", "1st", "#4"]


class Observation:
    """The answer texts and letters of one observation, as the program keeps them."""

    def __init__(self, hemisphere, latitude, east_west, longitude, time):
        self.hemisphere = hemisphere
        self.latitude = latitude
        self.east_west = east_west
        self.longitude = longitude
        self.time = time

    def copy(self):
        return Observation(self.hemisphere, self.latitude, self.east_west, self.longitude,
                           self.time)


def real_value(text):
    return float(text.replace(",", "."))


def time_value(text):
    hours, minutes, seconds = text.split(":")
    return int(hours) * 3600.0 + int(minutes) * 60.0 + float(seconds)


def site(observation):
    """Latitude and longitude in radians (west positive) and the time, as the program has them."""
    latitude = real_value(observation.latitude) * RADIANS_PER_DEGREE
    if observation.hemisphere in "Ss":
        latitude = -latitude
    longitude = real_value(observation.longitude) * -RADIANS_PER_DEGREE
    if observation.east_west in "Ww":
        longitude = -longitude
    return latitude, longitude, time_value(observation.time)


def weighted_sum(contact, first, second):
    def point(latitude, longitude):
        return (math.cos(latitude) * math.cos(longitude),
                math.cos(latitude) * math.sin(longitude),
                math.sin(latitude))

    p1 = point(first[0], first[1])
    p2 = point(second[0], second[1])
    x, y, z = COEFFICIENTS[contact]
    return (p2[0] - p1[0]) * x + (p2[1] - p1[1]) * y + (p2[2] - p1[2]) * z


class Session:
    def __init__(self, rng, typed=False):
        self.rng = rng
        self.typed = typed
        self.lines = [""]  # language: Enter keeps English
        self.contact = "1"
        self.observations = [Observation("n", "51.47", "e", "7.0", "05:19:51"),
                             Observation("s", "26.18", "e", "28.0", "05:17:21")]
        self.refusals = 0

    # --- how answers are typed -------------------------------------------------------------

    def degrees_text(self, degrees):
        """A typed angle: 0 to 4 decimals, a point or now and then a comma."""
        rng = self.rng
        roll = rng.random()
        if roll < 0.08:
            text = str(int(round(degrees)))
        elif roll < 0.15:
            text = "%.1f" % round(degrees)  # '7.0'
        else:
            text = "%.*f" % (rng.choice((1, 2, 2, 2, 3, 4)), degrees)
        if rng.random() < 0.12:
            text = text.replace(".", ",")
        if rng.random() < 0.02:
            text = " " + text  # a leading blank is accepted
        return text

    def letter_text(self, letter):
        return letter.upper() if self.rng.random() < 0.1 else letter

    def place(self):
        """A new observing place: hemisphere, latitude text, east/west letter, longitude text."""
        rng = self.rng
        _, latitude, longitude = rng.choice(PLACES)
        latitude += rng.uniform(-0.6, 0.6)
        longitude += rng.uniform(-0.6, 0.6)
        hemisphere = "n" if latitude >= 0 else "s"
        east_west = "e" if longitude >= 0 else "w"
        latitude, longitude = abs(latitude), abs(longitude)
        if rng.random() < 0.01:
            # A signed angle with the other letter: '-33.9' typed with 'n' lies south.
            hemisphere = "s" if hemisphere == "n" else "n"
            latitude = -latitude
        if rng.random() < 0.01:
            east_west = "w" if east_west == "e" else "e"
            longitude = -longitude
        return (self.letter_text(hemisphere), self.degrees_text(latitude),
                self.letter_text(east_west), self.degrees_text(longitude))

    def time_text(self, seconds, tenths):
        seconds = round(seconds, 1) if tenths else round(seconds)
        hours = int(seconds // 3600)
        minutes = int(seconds // 60) % 60
        rest = seconds - hours * 3600 - minutes * 60
        hour_format = "%d" if self.rng.random() < 0.05 else "%02d"  # '5:19:51' now and then
        if tenths:
            return (hour_format + ":%02d:%04.1f") % (hours, minutes, rest)
        return (hour_format + ":%02d:%02d") % (hours, minutes, int(round(rest)))

    # --- one pass ---------------------------------------------------------------------------

    def plan(self):
        """The answer texts of the next pass, or None when the pass would give no result."""
        rng = self.rng
        if not self.typed and rng.random() < 0.03:
            return self.contact, [o.copy() for o in self.observations], True  # Enter everywhere
        keep_contact = 0.0 if self.typed else 0.3
        keep_place = 0.0 if self.typed else 0.35
        contact = self.contact if rng.random() < keep_contact else str(rng.randint(1, 4))
        observations = []
        for previous in self.observations:
            if rng.random() < keep_place:
                observations.append(previous.copy())  # the same observer again
            else:
                observations.append(Observation(*self.place(), previous.time))
        number = int(contact)
        first = site(observations[0])
        second = site(observations[1])
        total = weighted_sum(number, first, second)
        distance_km = 149.6e6 * (1.0 + rng.gauss(0.0, 0.03))
        delay = total * EARTH_RADIUS_KM / TRANSIT_DIVISOR / distance_km
        if abs(delay) < 20:
            return None  # places too close together for a measurable delay
        low, high = CONTACT_WINDOWS[number]
        start = rng.uniform(low, high)
        tenths = rng.random() < 0.05
        observations[0].time = self.time_text(start, tenths)
        observations[1].time = self.time_text(time_value(observations[0].time) + delay, tenths)
        if time_value(observations[0].time) == time_value(observations[1].time):
            return None
        return contact, observations, False

    def answer(self, typed, default, refusable=None, enter=0.85):
        """Lines for one question; Enter mostly when the answer stays the same."""
        lines = []
        if refusable is not None:
            lines.append(self.rng.choice(refusable))
            self.refusals += 1
            default = None  # the refused text is now the default; type the answer out
        if typed == default and self.rng.random() < enter:
            lines.append("")
        else:
            lines.append(typed)
        self.lines.extend(lines)

    def add_pass(self):
        planned = None
        while planned is None:
            planned = self.plan()
        contact, observations, all_enter = planned
        enter = 1.0 if all_enter else 0.85
        # About one pass in 50 gets one refused answer to one of its five number questions.
        refused = self.rng.randrange(5) if self.rng.random() < 0.02 else None

        self.answer(contact, self.contact, NOT_NUMBERS_INTEGER if refused == 0 else None, enter)
        for n, (new, old) in enumerate(zip(observations, self.observations)):
            latitude_refused = refused == 1 + 2 * n
            longitude_refused = refused == 2 + 2 * n
            self.answer(new.hemisphere, old.hemisphere, None, enter)
            self.answer(new.latitude, old.latitude,
                        NOT_NUMBERS_REAL if latitude_refused else None, enter)
            self.answer(new.east_west, old.east_west, None, enter)
            self.answer(new.longitude, old.longitude,
                        NOT_NUMBERS_REAL if longitude_refused else None, enter)
            self.answer(new.time, old.time, None, enter)
        self.contact = contact
        self.observations = observations


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--passes", type=int, default=20000, help="number of passes (20000)")
    parser.add_argument("--seed", type=int, default=SEED, help="random seed (fixed default)")
    parser.add_argument("--summary", metavar="FILE",
                        help="write 'passes N' and 'refusals N' to FILE")
    parser.add_argument("--typed", action="store_true",
                        help="type about 84 %% of the answers out instead of pressing Enter")
    arguments = parser.parse_args()
    if arguments.passes < 0:
        parser.error("--passes must not be negative")

    session = Session(random.Random(arguments.seed), arguments.typed)
    for _ in range(arguments.passes):
        session.add_pass()

    out = sys.stdout.buffer
    out.write(("\n".join(session.lines) + "\n").encode("ascii"))
    out.flush()
    if arguments.summary:
        with open(arguments.summary, "w", encoding="ascii") as summary:
            summary.write("passes %d\nrefusals %d\n" % (arguments.passes, session.refusals))
            typed = sum(1 for line in session.lines if line)
            summary.write("typed %d\nanswers %d\n" % (typed, len(session.lines)))


if __name__ == "__main__":
    main()
