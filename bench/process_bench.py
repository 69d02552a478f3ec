#!/usr/bin/env python3
"""Times nj-sdof-process against SciPy's sosfiltfilt, both as whole processes, in one run.

The record: 1,000,000 samples at dt = 0.01 s (noise under a slow sine and a drift, seeded),
written once as a plain text file (one value a line) for nj-sdof-process and as a .npy file of
the same record already padded for SciPy. Each repetition runs
  nj-sdof-process --dt 0.01 --units cm/s2 --highpass 0.1 --baseline disp6 --output OUT.csv REC
(reading the text, auto pads of 30 s a side, a 4th-order forward-backward high-pass, the disp6
baseline, the integration and the CSV of time, acceleration, velocity and displacement written)
and a Python process that loads the padded record and runs scipy.signal.sosfiltfilt on it
alone (butter(4, 0.1, "highpass", fs=100, output="sos")). The figure reported is the median
time of nj-sdof-process over the median time of the SciPy process (goal: at most 1).

Usage: python3 bench/process_bench.py [--program build/process_cli/nj-sdof-process]
                                      [--python /usr/bin/python3] [--repeat N]
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

import numpy as np

SCIPY_JOB = """
import sys
import numpy as np
from scipy import signal
x = np.load(sys.argv[1])
sos = signal.butter(4, 0.1, "highpass", fs=100, output="sos")
y = signal.sosfiltfilt(sos, x)
assert np.isfinite(y).all()
"""


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default="build/process_cli/nj-sdof-process")
    parser.add_argument("--python", default="/usr/bin/python3")
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()
    n, dt = 1_000_000, 0.01
    rng = np.random.default_rng(20270101)
    t = np.arange(n) * dt
    record = rng.standard_normal(n) + 0.5 * np.sin(2 * np.pi * 0.05 * t) + 1e-4 * t
    pad = 3000  # 1.5 * 4 / 0.1 s in total, half a side, at 0.01 s
    with tempfile.TemporaryDirectory() as folder:
        text = os.path.join(folder, "record.txt")
        np.savetxt(text, record, fmt="%.9g")
        padded = os.path.join(folder, "padded.npy")
        np.save(padded, np.concatenate([np.zeros(pad), record, np.zeros(pad)]))
        out = os.path.join(folder, "out.csv")
        ours = [args.program, "--dt", "0.01", "--units", "cm/s2", "--highpass", "0.1",
                "--baseline", "disp6", "--output", out, text]
        theirs = [args.python, "-c", SCIPY_JOB, padded]
        timed(ours), timed(theirs)  # warm the caches
        a, b = [], []
        for _ in range(args.repeat):
            a.append(timed(ours))
            b.append(timed(theirs))
        rows = sum(1 for _ in open(out)) - 1
    ta, tb = statistics.median(a), statistics.median(b)
    print(f"nj-sdof-process: {ta * 1000:.0f} ms ({rows} rows written)")
    print(f"SciPy sosfiltfilt process: {tb * 1000:.0f} ms")
    print(f"ratio: {ta / tb:.2f} (goal: at most 1)")


if __name__ == "__main__":
    main()
