#!/usr/bin/env python3
"""Draws docs/processing.png: the sample record's velocity and displacement integrated as it is
and after processing (auto pads, a 4th-order forward-backward high-pass at 0.1 Hz, the
disp6-rest baseline), through njsdof.process, the engine of nj-sdof-process.

Usage (after a build): PYTHONPATH=build/python python3 tools/make_processing_figure.py
"""
import pathlib

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import njsdof  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[1]
G = 980.665  # cm/s^2


def main():
    a = njsdof.read_record(str(ROOT / "examples" / "GM1.TXT")).samples * G
    dt = 0.01
    raw_v, raw_d = njsdof.integrate(a, dt)
    t = np.arange(len(a)) * dt
    p = njsdof.process(a, dt, highpass=0.1, order=4, baseline="disp6-rest")
    fig, axes = plt.subplots(3, 1, figsize=(8, 7.5), sharex=True)
    axes[0].plot(p.time, p.acceleration, color="tab:blue", lw=0.7, label="processed")
    axes[0].set_ylabel("acceleration (cm/s²)")
    axes[1].plot(t, raw_v, color="tab:red", lw=1, label="raw, integrated as it is")
    axes[1].plot(p.time, p.velocity, color="tab:blue", lw=1, label="processed")
    axes[1].set_ylabel("velocity (cm/s)")
    axes[2].plot(t, raw_d, color="tab:red", lw=1, label="raw, integrated as it is")
    axes[2].plot(p.time, p.displacement, color="tab:blue", lw=1, label="processed (pads kept)")
    axes[2].set_ylabel("displacement (cm)")
    axes[2].set_xlabel("time (s); the zero pads lie before 0 and after 20 s")
    for ax in axes:
        ax.axhline(0, color="0.6", lw=0.5)
        ax.axvspan(p.time[0], 0, color="0.93")
        ax.axvspan((len(a) - 1) * dt, p.time[-1], color="0.93")
        ax.legend(loc="upper right", fontsize=8)
    fig.suptitle("GM1.TXT: high-pass 0.1 Hz (order 4, forward-backward), auto pads, "
                 "disp6-rest baseline", fontsize=10)
    fig.tight_layout()
    fig.savefig(ROOT / "docs" / "processing.png", dpi=100)


if __name__ == "__main__":
    main()
