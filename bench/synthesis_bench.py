#!/usr/bin/env python3
"""Times nj-sdof-suite generate and adjust as whole processes, each against one run of
nj-sdof-spectrum on the same record at the same control periods, measured in the same run (the
figures reported are the ratios, which do not depend on the machine's speed as times do).

1. generate: one 30 s GB 50011 record (8 degrees, frequent, site II, group 1) at dt 0.01 s with
   the 100 default control periods (0.04 to 6 s). Goal: at most 0.5 s, at most 100 spectrum runs.
2. adjust: a 7,500-sample record (75 s at 0.01 s; a seeded non-stationary synthetic written by
   this script: sines whose frequencies fall with time under a build-up and decay, not a
   recording) matched to the same target. Goal: at most 1 s, at most 300 spectrum runs.

Each process is timed REPEAT times and the median kept. Usage (after a build):
    python3 bench/synthesis_bench.py [--build build] [--repeat 5] [--jobs N]
"""
import argparse
import math
import os
import random
import statistics
import subprocess
import tempfile
import time

GB = "gb50011,intensity=8,level=frequent,site=II,group=1"


def timed(args, repeat, allowed=(0,)):
    """The median time of the process and its last exit status (one of `allowed`)."""
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        done = subprocess.run(args, capture_output=True, text=True)
        times.append(time.perf_counter() - start)
        if done.returncode not in allowed:
            raise SystemExit(f"{args[0]} failed ({done.returncode}): {done.stderr}")
    return statistics.median(times), done


def real_like_record(path, n=7500, dt=0.01):
    rng = random.Random(20270101)
    waves = [(rng.uniform(0.2, 12), rng.uniform(0, 2 * math.pi), rng.uniform(0.3, 1.0))
             for _ in range(60)]
    with open(path, "w") as f:
        for i in range(n):
            t = i * dt
            envelope = (t / 8) ** 2 if t < 8 else math.exp(-0.07 * (t - 8))
            # Frequencies falling with time: the later shaking slower, as in a real record.
            slow = 1 / (1 + t / 20)
            a = sum(amp * math.sin(2 * math.pi * fr * slow * t + ph) for fr, ph, amp in waves)
            f.write(f"{0.02 * envelope * a:.9g}\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--jobs", type=int, default=0)
    o = parser.parse_args()
    suite = os.path.join(o.build, "suite_cli", "nj-sdof-suite")
    spectrum = os.path.join(o.build, "spectrum_cli", "nj-sdof-spectrum")
    jobs = ["--jobs", str(o.jobs)] if o.jobs else []
    with tempfile.TemporaryDirectory() as tmp:
        gen, _ = timed([suite, "generate", "--target", GB, "--output-dir",
                        os.path.join(tmp, "g"), *jobs], o.repeat)
        record = os.path.join(tmp, "g", "artificial_seed1.AT2")
        one, _ = timed([spectrum, "--periods", "0.04:6:100", *jobs, record], o.repeat)
        print(f"generate: {gen:.3f} s, {gen / one:.1f} spectrum runs "
              f"(one nj-sdof-spectrum run {one * 1000:.1f} ms); goal <= 0.5 s, <= 100 runs")
        real = os.path.join(tmp, "real.txt")
        real_like_record(real)
        # A record not within the tolerance after the iterations (status 1) is timed all the
        # same: it is the longest run, every iteration done.
        adj, done = timed([suite, "adjust", "--target", GB, "--dt", "0.01", "--units", "g",
                           "--output-dir", os.path.join(tmp, "a"), *jobs, real], o.repeat,
                          allowed=(0, 1))
        one, _ = timed([spectrum, "--periods", "0.04:6:100", "--dt", "0.01", "--units", "g",
                        *jobs, real], o.repeat)
        outcome = "matched" if done.returncode == 0 else "not within the tolerance: " + \
            done.stderr.strip().split(": ", 2)[-1]
        print(f"adjust (7,500 samples): {adj:.3f} s, {adj / one:.1f} spectrum runs "
              f"(one nj-sdof-spectrum run {one * 1000:.1f} ms); goal <= 1 s, <= 300 runs; "
              f"{outcome}")


if __name__ == "__main__":
    main()
