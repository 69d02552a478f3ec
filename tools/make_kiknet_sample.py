#!/usr/bin/env python3
"""Writes the synthetic sample record of make_sample_record.py as a raw KiK-net ASCII file.

The same 2000 samples at dt = 0.02 s (50 Hz), read as accelerations in g (peak 0.35 g) and
turned into gal, with what a raw recording carries besides the motion: an offset of 4 gal, a
drift growing to 6 gal over the record and a slow wander of 3 gal at 0.05 Hz. They are written
as counts of the scale factor 3920(gal)/6170270, eight a line, under the KiK-net header (origin
time, station, sampling frequency, scale factor, ...). It is not a recorded earthquake: the
station code says so. Used for the README's picture of the record processing window.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sample_record import DT, record  # noqa: E402

GAL_PER_G = 980.665
SCALE_NUMERATOR, SCALE_DENOMINATOR = 3920, 6170270


def main():
    values = record()
    n = len(values)
    counts = []
    for i, g in enumerate(values):
        t = i * DT
        gal = g * GAL_PER_G + 4.0 + 6.0 * i / (n - 1) + 3.0 * math.sin(2 * math.pi * 0.05 * t)
        counts.append(round(gal * SCALE_DENOMINATOR / SCALE_NUMERATOR))
    peak = max(abs(g) for g in values) * GAL_PER_G
    header = [
        ("Origin Time", "2000/01/01 00:00:00"),
        ("Lat.", "35.000"),
        ("Long.", "139.000"),
        ("Depth. (km)", "10"),
        ("Mag.", "6.0"),
        ("Station Code", "SAMPLE"),
        ("Station Lat.", "35.0000"),
        ("Station Long.", "139.0000"),
        ("Station Height(m)", "0"),
        ("Record Time", "2000/01/01 00:00:05"),
        ("Sampling Freq(Hz)", "%dHz" % round(1 / DT)),
        ("Duration Time(s)", "%d" % round(n * DT)),
        ("Dir.", "EW2"),
        ("Scale Factor", "%d(gal)/%d" % (SCALE_NUMERATOR, SCALE_DENOMINATOR)),
        ("Max. Acc. (gal)", "%.3f" % peak),
        ("Last Correction", "2000/01/01 00:00:00"),
        ("Memo.", ""),
    ]
    lines = ["%-18s%s" % (key, value) for key, value in header]
    for i in range(0, n, 8):
        lines.append("".join("%9d" % c for c in counts[i:i + 8]) + " ")
    text = "\n".join(lines) + "\n"
    if len(sys.argv) > 1:
        with open(sys.argv[1], "w", newline="") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
