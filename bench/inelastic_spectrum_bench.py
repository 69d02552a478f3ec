#!/usr/bin/env python3
"""Times nj-sdof-spectrum's constant-ductility spectrum against its elastic spectrum, as whole
processes in one run.

The record: 7,500 samples, dt = 0.01 s, a few sines under a build-up and decay envelope with a
little seeded noise (the record of python_spectrum_bench.py), written to a scratch file. Both
runs take PEER's 111 periods and 5 % damping: the elastic spectrum (exact method, refinement)
and the constant-ductility spectrum for mu = 2, 4, 8 (exact method, elastoplastic). Each
process is timed whole, best of --repeat, the two kinds interleaved so that a loaded machine
slows both alike; then the same with --jobs 1. The figure reported is the inelastic time over
the elastic one, per ductility (goal: at most 20).

Usage: python3 bench/inelastic_spectrum_bench.py [--program build/spectrum_cli/nj-sdof-spectrum]
       [--repeat N]
"""
import argparse
import math
import os
import random
import subprocess
import tempfile
import time


def record(n=7500, dt=0.01):
    rng = random.Random(20261215)
    out = []
    for i in range(n):
        t = i * dt
        envelope = t / 5 if t < 5 else math.exp(-0.08 * (t - 5))
        shaking = (0.3 * math.sin(2 * math.pi * 1.3 * t) +
                   0.2 * math.sin(2 * math.pi * 3.7 * t + 0.4) +
                   0.1 * math.sin(2 * math.pi * 9.1 * t + 1.1) + 0.05 * rng.gauss(0, 1))
        out.append(envelope * shaking)
    return out


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default="build/spectrum_cli/nj-sdof-spectrum")
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "record7500.txt")
        with open(path, "w") as f:
            f.write("".join(f"{a:.6f}\n" for a in record()))
        common = [args.program, "--dt", "0.01", "--units", "g", path]
        for jobs in ([], ["--jobs", "1"]):
            elastic, inelastic = [], []
            for _ in range(args.repeat):
                elastic.append(timed(common + jobs))
                inelastic.append(timed(common + jobs + ["--ductility", "2,4,8"]))
            e, i = min(elastic), min(inelastic)
            label = "one thread" if jobs else "all cores"
            print(f"{label}: elastic spectrum {e * 1000:.1f} ms, constant ductility (mu = 2, 4, 8) "
                  f"{i * 1000:.1f} ms: {i / e / 3:.1f} elastic spectra per ductility")


if __name__ == "__main__":
    main()
