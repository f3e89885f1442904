#!/usr/bin/python3
"""Writes what the page's map must show for some passes, worked with Python's decimal alone.

Usage: /usr/bin/python3 figure_reference.py [OUTPUT]   (default: figure_reference.json beside this)

Worked at 50 digits from the method as the README states it, not from the program: a place at
latitude phi (north positive) and longitude lambda (WEST positive) is the point
{cos phi cos lambda, cos phi sin lambda, sin phi} on the unit sphere; a contact with the
coefficients (X, Y, Z) is seen there (X, Y, Z).p * 6364 / (0.398 * AU) seconds after the
Earth's centre would see it. The sine and cosine are their Taylor series, the arctangent its
series after halving the argument twice, pi the series of the decimal module's documentation
(its "Recipes"); the arcsine and the two-argument arctangent are made from them.

The Sun's place is the Astronomical Almanac's low-precision formula (good to 0.01 degrees from
1950 to 2050): n = JD - 2451545.0, L = 280.460 + 0.9856474 n, g = 357.528 + 0.9856003 n,
lambda = L + 1.915 sin g + 0.020 sin 2g, epsilon = 23.439 - 0.0000004 n, the right ascension
atan2(cos epsilon sin lambda, cos lambda), the declination asin(sin epsilon sin lambda); the
Greenwich mean sidereal time is 18.697374558 + 24.06570982441908 n hours. The Sun stands in the
zenith at latitude = declination, longitude (east) = right ascension - sidereal time. The
times are the geocentric contacts of 8 June 2004 that F. Espenak published in the Observer's
Handbook 2004 of the Royal Astronomical Society of Canada: 05:13:29, 05:32:55, 11:06:33 and
11:25:59 UT.

The model's time of a contact at a place p is the time at the Earth's centre plus
(X, Y, Z).p * 6364 / (0.398 * AU); the Sun's altitude there is judged at that time, the
place's own, and below -0.833 degrees (the Sun's centre, with the refraction at the horizon and
the Sun's radius) it is night there. Each curve of equal contact time is seen at one time, the
centre's plus its minutes: where on it the Sun is up is an arc about the curves' centre, given
as the bearing of its middle (from north through east, seen from the centre) and its half
width.

The passes (the answers typed, read as the README says):
  example:  the built-in example, Enter at every question: contact 1, 51.47 N 7.0 E at
            05:19:51, 26.18 S 28.0 E at 05:17:21.
  misread:  the answers 3, sud, 33.9, w, 18.4, 5:19, s, 34.0, e, 151.2, 09:30:00: only the
            last letter counts, so "sud" is north; "5:19" is 5 h 19 s.
  lisbon-singapore, lagos-hong-kong: two places of data/transit-2004-contacts.csv at contact 1
            and 2, with their times from the ephemeris as they stand there.
  vienna:   contact 1 at Vienna (48.21 N, 16.37 E) with its time of contact 2, 05:39:35, and
            Singapore as before.
  short:    contact 4 at Athens (37.98 N, 23.73 E) at 11:23:33 and Istanbul (41.01 N, 28.98 E)
            at 11:23:03, 30 s apart.
"""
import csv
import decimal
import json
import os
import sys
from decimal import Decimal as D

decimal.getcontext().prec = 50


def Pi():
    decimal.getcontext().prec += 2
    three = D(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s
        n, na = n + na, na + 8
        d, da = d + da, da + 32
        t = (t * n) / d
        s += t
    decimal.getcontext().prec -= 2
    return +s


PI = Pi()


def Alternating(x, term, power):
    """The series term - term x^2/((power+1)(power+2)) + ... , term being x^power / power!."""
    decimal.getcontext().prec += 2
    lasts, s = 0, term
    while s != lasts:
        lasts = s
        term *= -x * x / ((power + 1) * (power + 2))
        power += 2
        s += term
    decimal.getcontext().prec -= 2
    return +s


def Cos(x):
    return Alternating(x, D(1), 0)


def Sin(x):
    return Alternating(x, x, 1)


def Atan(x):
    """The arctangent: beyond 1 by pi/2 - atan(1/x), the argument halved twice, then the series."""
    if x < 0:
        return -Atan(-x)
    if x > 1:
        return PI / 2 - Atan(1 / x)
    decimal.getcontext().prec += 4
    for _ in range(2):
        x = x / (1 + (1 + x * x).sqrt())
    lasts, s, term, n, x2 = None, x, x, 1, x * x
    while s != lasts:
        lasts = s
        term *= -x2
        n += 2
        s += term / n
    decimal.getcontext().prec -= 4
    return +(4 * s)


def Atan2(y, x):
    if x > 0:
        return Atan(y / x)
    if x < 0:
        return Atan(y / x) + (PI if y >= 0 else -PI)
    return PI / 2 if y > 0 else -PI / 2


def Asin(x):
    return Atan2(x, (1 - x * x).sqrt())


def Acos(x):
    return Atan2((1 - x * x).sqrt(), x)


def Radians(degrees):
    return degrees * PI / 180


def Degrees(radians):
    return radians * 180 / PI


def Point(latitude, longitude_west):
    """Degrees in, the point on the unit sphere out."""
    phi, lam = Radians(latitude), Radians(longitude_west)
    return [Cos(phi) * Cos(lam), Cos(phi) * Sin(lam), Sin(phi)]


def Dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


EarthRadiusKm = D(6364)
TransitDivisor = D("0.398")
TrueAuKm = D("149597870.7")  # the IAU's astronomical unit (2012), exactly
SecondsPerUnit = EarthRadiusKm / (TransitDivisor * TrueAuKm)  # seconds per unit of (X, Y, Z).p
Coefficients = {
    1: [D(3610000), D(-31000), D(1614000)],
    2: [D(3682000), D(375000), D(1878000)],
    3: [D(1832000), D(1906000), D(-3199000)],
    4: [D(1565000), D(2138000), D(-2936000)],
}
GeocentricContacts = {1: "05:13:29", 2: "05:32:55", 3: "11:06:33", 4: "11:25:59"}
Day = D("2453164.5")  # 8 June 2004, 0 h UT, as a Julian date


def Seconds(hms):
    h, m, s = (D(part) for part in hms.split(":"))
    return h * 3600 + m * 60 + s


def SubsolarPoint(seconds):
    """Where the Sun stands in the zenith at `seconds` UT on 8 June 2004: [latitude, east]."""
    n = Day + seconds / 86400 - D("2451545.0")
    L = D("280.460") + D("0.9856474") * n
    g = Radians(D("357.528") + D("0.9856003") * n)
    ecliptic = Radians(L + D("1.915") * Sin(g) + D("0.020") * Sin(2 * g))
    obliquity = Radians(D("23.439") - D("0.0000004") * n)
    right_ascension = Degrees(Atan2(Cos(obliquity) * Sin(ecliptic), Cos(ecliptic)))
    declination = Degrees(Asin(Sin(obliquity) * Sin(ecliptic)))
    sidereal = (D("18.697374558") + D("24.06570982441908") * n) * 15
    east = (right_ascension - sidereal) % 360
    if east > 180:
        east -= 360
    if east <= -180:
        east += 360
    return [declination, east]


NightAltitude = D("-0.833")  # the Sun's centre below this: night (refraction and radius)
TimeLeeway = 180  # seconds: a typed time farther than this from the model's is warned of
ShortDifference = 60  # seconds: a typed difference shorter than this is warned of


def Unit(c):
    length = Dot(c, c).sqrt()
    return [v / length for v in c], length


def SunPoint(seconds):
    """The Sun's direction at `seconds` UT, as a point of the unit sphere in the program's frame."""
    north, east = SubsolarPoint(seconds)
    return Point(north, -east)


def Altitude(p, seconds):
    """The Sun's altitude in degrees at the point p at `seconds` UT."""
    return Degrees(Asin(Dot(p, SunPoint(seconds))))


def ModelTime(contact, p):
    """When the program's model, at the true distance, has `contact` seen at the point p."""
    return Seconds(GeocentricContacts[contact]) + Dot(Coefficients[contact], p) * SecondsPerUnit


def Site(contact, latitude, longitude_west, hms):
    p = Point(latitude, longitude_west)
    t = Seconds(hms)
    model = ModelTime(contact, p)
    altitude = Altitude(p, model)
    models = {k: ModelTime(k, p) for k in Coefficients}
    fits = [k for k in models if abs(t - models[k]) <= TimeLeeway]
    return {
        "latitude_deg": latitude, "longitude_west_deg": longitude_west, "time_s": t,
        "point": p, "offset_s": Dot(Coefficients[contact], p) * SecondsPerUnit,
        "model_time_s": model, "sun_altitude_deg": altitude, "night": altitude < NightAltitude,
        "off_by_s": t - model, "fits": fits,
    }


def DayArc(centre, radius, sun):
    """Where on the circle of `radius` (radians) about the point `centre` the Sun, in the
    direction `sun`, stands above NightAltitude: [bearing of the arc's middle, half width] in
    degrees, the bearing seen from the centre, from north through east; the half width 180
    for the whole circle, 0 for none of it."""
    # The local north and east at the centre, in the program's frame (y to the WEST).
    cx, cy, cz = centre
    across = (cx * cx + cy * cy).sqrt()
    north = [-cz * cx / across, -cz * cy / across, across]
    east = [cy / across, -cx / across, D(0)]
    a = Cos(radius) * Dot(centre, sun)
    n, e = Dot(north, sun), Dot(east, sun)
    b = Sin(radius) * (n * n + e * e).sqrt()
    middle = Degrees(Atan2(e, n)) % 360
    limit = (Sin(Radians(NightAltitude)) - a) / b
    if limit <= -1:
        return [middle, D(180)]
    if limit >= 1:
        return [middle, D(0)]
    return [middle, Degrees(Acos(limit))]


def Pass(contact, first, second):
    """first, second: (latitude north, longitude west, time) with the letters applied."""
    c = Coefficients[contact]
    sites = [Site(contact, *first), Site(contact, *second)]
    p1, p2 = sites[0]["point"], sites[1]["point"]
    t1, t2 = sites[0]["time_s"], sites[1]["time_s"]
    weighted = Dot(c, [b - a for a, b in zip(p1, p2)])
    centre, length = Unit(c)
    widest = length * SecondsPerUnit  # the curve farthest from the centre lies this many s away
    centre_time = Seconds(GeocentricContacts[contact])
    sun = SubsolarPoint(centre_time)
    minutes = range(-int(widest // 60), int(widest // 60) + 1)
    radii = [Atan2((1 - (D(60 * m) / widest) ** 2).sqrt(), D(60 * m) / widest) for m in minutes]
    warnings = []
    for n, site in enumerate(sites, 1):
        if abs(site["off_by_s"]) > TimeLeeway:
            warnings.append({"kind": "time", "place": n, "off_by_s": site["off_by_s"],
                             "model_time_s": site["model_time_s"], "fits": site["fits"]})
    for n, site in enumerate(sites, 1):
        if site["night"]:
            warnings.append({"kind": "night", "place": n, "sun_altitude_deg": site["sun_altitude_deg"]})
    if abs(t2 - t1) < ShortDifference:
        warnings.append({"kind": "short", "difference_s": abs(t2 - t1)})
    return {
        "contact": contact,
        "sites": sites,
        "typed_difference_s": t2 - t1,
        "model_difference_s": weighted * SecondsPerUnit,  # the model's, at the true distance
        "sensitivity_percent": 100 / abs(t2 - t1) if t2 != t1 else None,
        "distance_km": weighted * EarthRadiusKm / (t2 - t1) / TransitDivisor,
        "parallax_arcsec": Degrees(EarthRadiusKm / (weighted * EarthRadiusKm / (t2 - t1) /
                                                    TransitDivisor)) * 3600,
        "warnings": warnings,
        # The curves of equal contact time: circles about the point of the sphere where
        # (X, Y, Z).p is largest, a minute m at the angle acos(60 m / widest) from it, seen m
        # minutes after the centre's time; the Sun up on the arc `day` of each.
        "curves": {
            "centre": [Degrees(Asin(centre[2])), -Degrees(Atan2(centre[1], centre[0]))],
            "widest_s": widest,
            "minutes": list(minutes),
            "radii_deg": [Degrees(r) for r in radii],
            "day": [DayArc(centre, r, SunPoint(centre_time + 60 * m)) for m, r in zip(minutes, radii)],
        },
        "subsolar": sun,
    }


# Points well inside a sea or a land, away from the grid's lines, to see the map's colours at:
# [latitude, east], with the Sun's altitude at each contact, judged at the point's own time.
Probes = {
    "india, land": [D(23), D(78)], "indian ocean, sea": [D(-20), D(75)],
    "north america, land": [D(38), D(-100)], "pacific, sea": [D(-10), D(-140)],
}


def ProbesAt(contact):
    result = {}
    for name, (north, east) in Probes.items():
        p = Point(north, -east)
        altitude = Altitude(p, ModelTime(contact, p))
        result[name] = {"at": [north, east], "sun_altitude_deg": altitude,
                        "night": altitude < NightAltitude}
    return result


def FromData(name, contact):
    """A place of data/transit-2004-contacts.csv: (latitude, longitude west, its time)."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "data", "transit-2004-contacts.csv"), encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if row["site"] == name:
                return (D(row["latitude_deg_north"]), -D(row["longitude_deg_east"]),
                        row[f"contact{contact}_ut"])
    raise KeyError(name)


def Plain(value):
    """Decimals as JSON numbers of 17 significant digits, enough to give back each double."""
    if isinstance(value, D):
        return float(value.normalize().__format__(".17g"))
    if isinstance(value, dict):
        return {k: Plain(v) for k, v in value.items()}
    if isinstance(value, list):
        return [Plain(v) for v in value]
    return value


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                            "figure_reference.json")
    singapore = FromData("Singapore", 1)
    passes = {
        "example": Pass(1, (D("51.47"), D("-7.0"), "05:19:51"),
                        (D("-26.18"), D("-28.0"), "05:17:21")),
        "misread": Pass(3, (D("33.9"), D("18.4"), "05:00:19"),
                        (D("-34.0"), D("-151.2"), "09:30:00")),
        "lisbon-singapore": Pass(1, FromData("Lisbon", 1), singapore),
        "vienna": Pass(1, (D("48.21"), D("-16.37"), "05:39:35"), singapore),
        "lagos-hong-kong": Pass(2, FromData("Lagos", 2), FromData("Hong Kong", 2)),
        "short": Pass(4, (D("37.98"), D("-23.73"), "11:23:33"),
                      (D("41.01"), D("-28.98"), "11:23:03")),
    }
    subsolar = {str(c): SubsolarPoint(Seconds(t)) for c, t in GeocentricContacts.items()}
    probes = {str(c): ProbesAt(c) for c in GeocentricContacts}
    with open(out, "w", encoding="utf-8") as f:
        json.dump(Plain({"passes": passes, "subsolar_by_contact": subsolar, "probes": probes}), f,
                  indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
