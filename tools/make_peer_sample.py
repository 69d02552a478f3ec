#!/usr/bin/env python3
"""Writes the synthetic sample record of make_sample_record.py as a PEER NGA-West2 file (.AT2).

The same 2000 samples at dt = 0.02 s, read as accelerations in g (peak 0.35 g), under the
four-line header of the PEER format: the title, "event, date, station, component", the unit
line and the NPTS/DT line; five values a line. It is not a recorded earthquake: the header
says so. Used for the README's picture of the workbench with a PEER record open.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sample_record import DT, record  # noqa: E402


def main():
    values = record()
    lines = [
        "PEER NGA STRONG MOTION DATABASE RECORD",
        "Synthetic sample not an earthquake, 01/01/2000, NJ-SDOF sample station, 090",
        "ACCELERATION TIME SERIES IN UNITS OF G",
        "NPTS=%7d, DT=%9.4f SEC" % (len(values), DT),
    ]
    for i in range(0, len(values), 5):
        lines.append("".join("%15.7E" % v for v in values[i:i + 5]))
    text = "\r\n".join(lines) + "\r\n"
    if len(sys.argv) > 1:
        with open(sys.argv[1], "w", newline="") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
