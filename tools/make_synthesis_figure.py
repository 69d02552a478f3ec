#!/usr/bin/env python3
"""Draws docs/synthesis-spectra.png, the figure of docs/synthesis.md: the worked GB 50011
example run again (two artificial records and examples/suite/SYN1.AT2 matched, by
nj-sdof-suite generate and adjust), their 5 % PSA against the target with the +-10 % band, and
SYN1's acceleration before and after the match.

Usage (after a build with the Python module):
    PYTHONPATH=build/python python3 tools/make_synthesis_figure.py [--build build] [OUT.png]
"""
import argparse
import os
import pathlib
import subprocess
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import njsdof  # noqa: E402

GB = "gb50011,intensity=8,level=frequent,site=II,group=1"
SOURCE = pathlib.Path(__file__).resolve().parents[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=str(SOURCE / "build"))
    parser.add_argument("out", nargs="?", default=str(SOURCE / "docs" / "synthesis-spectra.png"))
    o = parser.parse_args()
    suite = os.path.join(o.build, "suite_cli", "nj-sdof-suite")
    real = SOURCE / "examples" / "suite" / "SYN1.AT2"
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([suite, "generate", "--target", GB, "--count", "2", "--output-dir", tmp],
                       check=True, capture_output=True)
        subprocess.run([suite, "adjust", "--target", GB, "--output-dir", tmp, str(real)],
                       check=True, capture_output=True)
        records = {name: njsdof.read_record(os.path.join(tmp, name))
                   for name in ("artificial_seed1.AT2", "artificial_seed2.AT2",
                                "SYN1_adjusted.AT2")}
    periods = np.geomspace(0.04, 6, 200)
    target = njsdof.target(GB, periods).values
    original = njsdof.read_record(str(real))
    scaled = original.samples * (70 / 980.665) / np.max(np.abs(original.samples))

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(8, 8), gridspec_kw={"height_ratios": [3, 2]})
    top.fill_between(periods, 0.9 * target, 1.1 * target, color="0.85", label="target ±10 %")
    top.plot(periods, target, "k", lw=2, label="GB 50011 α(T): 8 degrees, frequent, site II, group 1")
    for name, r in records.items():
        psa = njsdof.spectrum(r.samples, r.dt, periods=periods).PSA[0]
        top.plot(periods, psa, lw=1, label=name)
    psa = njsdof.spectrum(scaled, original.dt, periods=periods).PSA[0]
    top.plot(periods, psa, ":", color="C2", lw=1, label="SYN1.AT2 scaled to 70 cm/s² (before)")
    top.set_xscale("log")
    top.set_xlabel("period T (s)")
    top.set_ylabel("PSA, 5 % (g)")
    top.set_xlim(0.04, 6)
    top.legend(fontsize=8)
    top.grid(True, which="both", lw=0.3)
    t = np.arange(len(scaled)) * original.dt
    bottom.plot(t, scaled, color="0.6", lw=0.6, label="SYN1.AT2 scaled (before)")
    bottom.plot(t, records["SYN1_adjusted.AT2"].samples, color="C2", lw=0.6,
                label="SYN1_adjusted.AT2 (after)")
    bottom.set_xlabel("time (s)")
    bottom.set_ylabel("acceleration (g)")
    bottom.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(o.out, dpi=100)


if __name__ == "__main__":
    main()
