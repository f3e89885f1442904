#!/usr/bin/env python3
"""Writes the sample class of venus-au-class from the reference contact times.

Usage: python3 class_sample.py [OUTPUT]   (default: class-sample.csv beside this script)

The twenty places of transit-2004-contacts.csv, each with every contact at which the Sun stood
above its horizon (sun_upK = 1), in the command's own input form: a header, then one timing a
line, place by place and contact by contact, as a class would type them into a spreadsheet:
    place,latitude,longitude,contact,time
the latitude and longitude signed, north and east positive, as the reference has them, and the
time rounded to the nearest whole second (a half upwards), hh:mm:ss. A test writes it again and
compares it byte for byte with the committed file. tests/accuracy.py rounds the times of its
pairs by the same whole_seconds.
"""
import csv
import decimal
import os
import sys
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))


def whole_seconds(text):
    """'05:20:57.82' as the nearest whole second of the day, 19258."""
    hours, minutes, seconds = text.split(":")
    rounded = Decimal(seconds).quantize(Decimal(1), rounding=decimal.ROUND_HALF_UP)
    return int(hours) * 3600 + int(minutes) * 60 + int(rounded)


def hh_mm_ss(seconds):
    return f"{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "class-sample.csv")
    with open(os.path.join(HERE, "transit-2004-contacts.csv"), newline="", encoding="utf-8") as f:
        places = list(csv.DictReader(f))
    rows = [["place", "latitude", "longitude", "contact", "time"]]
    for place in places:
        for contact in range(1, 5):
            if place[f"sun_up{contact}"] == "1":
                rows.append([place["site"], place["latitude_deg_north"],
                             place["longitude_deg_east"], str(contact),
                             hh_mm_ss(whole_seconds(place[f"contact{contact}_ut"]))])
    assert len(rows) == 1 + 74
    with open(output, "w", newline="", encoding="utf-8") as out:
        out.write("".join(",".join(row) + "\n" for row in rows))


if __name__ == "__main__":
    main()
