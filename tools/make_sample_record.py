#!/usr/bin/env python3
"""Writes a synthetic ground-acceleration record, one value per line, to stdout or a file.

The record is made here, not taken from any real earthquake: 2000 samples at dt = 0.02 s
(40 s), a sum of 24 sines between 0.3 and 12 Hz with phases from a fixed-seed generator,
shaped by a build-up / strong-motion / decay envelope and scaled to a peak of 0.35 (in g-like
units: with the amplification factor 1000 the window works in thousandths, e.g. mm/s^2 per
m/s^2). The same seed always gives the same file, byte for byte.
"""
import math
import random
import sys

SAMPLES = 2000
DT = 0.02
PEAK = 0.35
SEED = 19690101


def envelope(t):
    if t < 4.0:
        return (t / 4.0) ** 2
    if t < 14.0:
        return 1.0
    return math.exp(-0.18 * (t - 14.0))


def record():
    rng = random.Random(SEED)
    waves = []
    for k in range(24):
        frequency = 0.3 * (40.0 ** (k / 23.0))  # 0.3 Hz to 12 Hz, geometric steps
        amplitude = 1.0 / (1.0 + (frequency / 2.5) ** 2) ** 0.5
        waves.append((frequency, amplitude, rng.uniform(0.0, 2.0 * math.pi)))
    values = []
    for i in range(SAMPLES):
        t = i * DT
        a = sum(amp * math.sin(2.0 * math.pi * f * t + phase) for f, amp, phase in waves)
        values.append(envelope(t) * a)
    scale = PEAK / max(abs(v) for v in values)
    return [v * scale for v in values]


def main():
    text = "".join("%.6f\r\n" % v for v in record())
    if len(sys.argv) > 1:
        with open(sys.argv[1], "w", newline="") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
