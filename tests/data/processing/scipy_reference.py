#!/usr/bin/env python3
"""Independent evaluations for the processing tests, by SciPy and NumPy.

Usage: scipy_reference.py CASES, where each line of the file CASES is one of
  filter KIND ORDER F1 F2 DT BEFORE AFTER INPUT OUTPUT
      KIND highpass, lowpass or bandpass (F2 the band's upper corner, else unused); the input
      padded with BEFORE and AFTER zeros, then sos = butter(ORDER, corner(s), KIND, fs=1/DT,
      output="sos"), y = sosfilt(sos, x), sosfilt(sos, y[::-1])[::-1] (both from rest)
  baseline KIND DT INPUT OUTPUT
      KIND mean, poly:D, disp6 or disp6-rest; the corrected acceleration, fitted with
      numpy.linalg.lstsq (disp6-rest: in the null space of its two constraints)
  integrate DT INPUT OUTPUT
      velocity and displacement from rest, exact for the record linear between samples,
      as cumulative sums: "v d" a line
INPUT holds one value a line; OUTPUT is written with repr() values, one (or two) a line."""
import sys

import numpy as np
from scipy import linalg, signal


def integrate(a, h):
    v = np.concatenate([[0.0], np.cumsum(h * (a[:-1] + a[1:]) / 2)])
    d = np.concatenate([[0.0], np.cumsum(h * v[:-1] + h * h * (2 * a[:-1] + a[1:]) / 6)])
    return v, d


def baseline(kind, a, h):
    n = len(a)
    tau = np.arange(n) / (n - 1)
    length = (n - 1) * h
    if kind == "mean":
        return a - a.mean()
    if kind.startswith("poly:"):
        degree = int(kind[5:])
        columns = np.stack([tau**k for k in range(degree + 1)], axis=1)
        c = np.linalg.lstsq(columns, a, rcond=None)[0]
        return a - columns @ c
    v, d = integrate(a, h)
    columns = np.stack([tau**k for k in range(2, 7)], axis=1)
    second = np.stack([k * (k - 1) * tau**(k - 2) / length**2 for k in range(2, 7)], axis=1)
    if kind == "disp6":
        c = np.linalg.lstsq(columns, d, rcond=None)[0]
    else:
        ends = np.array([[integrate(second[:, j], h)[q][-1] for j in range(5)] for q in (0, 1)])
        target = np.array([v[-1], d[-1]])
        c0 = np.linalg.lstsq(ends, target, rcond=None)[0]
        z = linalg.null_space(ends)
        w = np.linalg.lstsq(columns @ z, d - columns @ c0, rcond=None)[0]
        c = c0 + z @ w
    return a - second @ c


def main():
    with open(sys.argv[1]) as cases:
        for line in cases:
            words = line.split()
            if not words:
                continue
            if words[0] == "filter":
                kind, order, f1, f2, dt, before, after, src, dst = words[1:]
                x = np.loadtxt(src, ndmin=1)
                x = np.concatenate([np.zeros(int(before)), x, np.zeros(int(after))])
                corner = [float(f1), float(f2)] if kind == "bandpass" else float(f1)
                sos = signal.butter(int(order), corner, kind, fs=1 / float(dt), output="sos")
                y = signal.sosfilt(sos, x)
                y = signal.sosfilt(sos, y[::-1])[::-1]
                np.savetxt(dst, y, fmt="%r")
            elif words[0] == "baseline":
                kind, dt, src, dst = words[1:]
                np.savetxt(dst, baseline(kind, np.loadtxt(src, ndmin=1), float(dt)), fmt="%r")
            elif words[0] == "integrate":
                dt, src, dst = words[1:]
                v, d = integrate(np.loadtxt(src, ndmin=1), float(dt))
                np.savetxt(dst, np.stack([v, d], axis=1), fmt="%r")


if __name__ == "__main__":
    main()
