#!/usr/bin/env python3
"""Draws docs/inelastic-spectrum.png: the strength-reduction factor R_y = 1/fy_ratio of the
elastoplastic oscillator against the period for ductilities 1, 2, 4 and 8 (an R-mu-T
spectrum), 5 % damping, of the example record examples/GM1.TXT, by njsdof.ductility_spectrum.

Usage: PYTHONPATH=build/python python3 tools/draw_inelastic_figure.py [OUTPUT.png]
"""
import pathlib
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import njsdof  # noqa: E402

SOURCE = pathlib.Path(__file__).resolve().parents[1]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else str(SOURCE / "docs" / "inelastic-spectrum.png")
    samples = njsdof.read_record(str(SOURCE / "examples" / "GM1.TXT")).samples  # dt 0.02 s
    periods = np.geomspace(0.05, 5, 60)
    s = njsdof.ductility_spectrum(samples, 0.02, periods=periods,
                                  ductilities=(1, 2, 4, 8))
    fig, (left, right) = plt.subplots(1, 2, figsize=(10, 4.2), dpi=110)
    for t, mu in enumerate(s.targets):
        left.plot(s.periods, s.R[0, t], label=f"μ = {mu:g}")
        right.plot(s.periods, s.Ay[0, t], label=f"μ = {mu:g}")
    for axis in (left, right):
        axis.set_xscale("log")
        axis.set_xlabel("T (s)")
        axis.grid(True, which="both", alpha=0.3)
        axis.legend()
    left.set_ylabel("R_y = f_0 / f_y")
    left.set_title("Strength reduction, GM1.TXT, ξ = 5 %, elastoplastic")
    right.set_ylabel("A_y = f_y / m (record unit)")
    right.set_yscale("log")
    right.set_title("Yield strength for constant ductility")
    fig.tight_layout()
    fig.savefig(out)


if __name__ == "__main__":
    main()
