#!/usr/bin/env python3
"""Writes seven synthetic ground-acceleration records in the PEER NGA format (.AT2) for the
suite window's example and its README picture: examples/suite/SYN1.AT2 ... SYN7.AT2.

Each record: dt = 0.01 s, 3000 samples (30 s), acceleration in g, stated in the header. The
signal is a sum of 40 sines with periods spread evenly in log T from 0.05 s to 4 s, random
phases and amplitudes falling as the period grows, under a build-up / strong / decay envelope
(rise to 3 s, strong to 3 + S s, exponential decay after), S between 8 and 14 s, a peak of
0.08 to 0.2 g. Seeded, so every run writes the same bytes.
"""
import math
import os
import random
import sys

DT = 0.01
COUNT = 3000


def record(seed):
    rng = random.Random(seed)
    periods = [0.05 * (4 / 0.05) ** (k / 39) for k in range(40)]
    waves = [(2 * math.pi / t, rng.uniform(0, 2 * math.pi), rng.uniform(0.5, 1.5) * t ** -0.3)
             for t in periods]
    strong = rng.uniform(8, 14)
    peak = rng.uniform(0.08, 0.2)
    values = []
    for i in range(COUNT):
        t = i * DT
        if t < 3:
            env = (t / 3) ** 2
        elif t < 3 + strong:
            env = 1.0
        else:
            env = math.exp(-0.35 * (t - 3 - strong))
        values.append(env * sum(a * math.sin(w * t + p) for w, p, a in waves))
    top = max(abs(v) for v in values)
    return [v * peak / top for v in values]


def write(path, name, values):
    with open(path, "w", newline="\n") as out:
        out.write("PEER NGA STRONG MOTION DATABASE RECORD\n")
        out.write(f"Synthetic {name}, sum of sines under an envelope, not a real event\n")
        out.write("ACCELERATION TIME SERIES IN UNITS OF G\n")
        out.write(f"NPTS={len(values):7d}, DT= {DT:.4f} SEC\n")
        for i in range(0, len(values), 5):
            out.write("".join(f"{v:15.7E}" for v in values[i:i + 5]) + "\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "suite")
    os.makedirs(folder, exist_ok=True)
    for k in range(1, 8):
        name = f"SYN{k}"
        write(os.path.join(folder, name + ".AT2"), name, record(1000 + k))
        print(f"wrote {os.path.join(folder, name + '.AT2')}")


if __name__ == "__main__":
    main()
