#!/usr/bin/env python3
"""The response spectrum of a record beside a GB 50011 target, with the module njsdof.

Reads the record, scales it to the peak ground acceleration GB 50011 asks of records for
time-history analysis (Table 5.1.2-2), computes its 5 %-damped spectrum by the exact method
(refined as PEER does) and the code's seismic influence coefficient alpha(T) at the same
periods, and prints a small table. With matplotlib present it also draws both curves into a
PNG file; without it the table is all.

    PYTHONPATH=build/python python3 examples/spectrum.py
    PYTHONPATH=build/python python3 examples/spectrum.py RSN763_LOMAP_GIL067.AT2 \
        --target gb50011,intensity=8,level=rare,site=III,group=2 --plot lomap.png

A record that states no time step (as examples/GM1.TXT, one value a line) takes --dt; one that
states no unit is taken to be in g.
"""
import argparse
import pathlib

import numpy as np

import njsdof

HERE = pathlib.Path(__file__).resolve().parent
G_IN = {"g": 1.0, "cm/s^2": 1 / 980.665, "m/s^2": 1 / 9.80665}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("record", nargs="?", default=str(HERE / "GM1.TXT"))
    parser.add_argument("--dt", type=float, default=0.02,
                        help="time step (s) of a record that states none (default 0.02)")
    parser.add_argument("--target", default="gb50011,intensity=8,level=frequent,site=II,group=1",
                        help="the target's text, as nj-sdof-suite takes it")
    parser.add_argument("--damping", type=float, default=0.05)
    parser.add_argument("--plot", default="spectrum.png",
                        help="the PNG file drawn when matplotlib is present")
    args = parser.parse_args()

    record = njsdof.read_record(args.record)
    dt = record.dt or args.dt
    in_g = record.samples * G_IN[record.unit or "g"]

    # The periods of the table and the curves: 0 to 6 s, where GB 50011 defines alpha.
    periods = np.concatenate([[0.0, 0.1, 0.2, 0.3, 0.5, 0.75, 1, 1.5, 2, 3, 4],
                              np.geomspace(0.01, 6.0, 80)])
    periods = np.unique(periods)
    target = njsdof.target(args.target, periods, damping=args.damping)
    scale = 1.0
    if target.scaling_pga is not None:
        scale = target.scaling_pga / np.max(np.abs(in_g))
    s = njsdof.spectrum(in_g * scale, dt, periods=periods, dampings=args.damping)
    sa = s.PSA[0]

    print(f"record   {args.record}: {len(record.samples)} samples, dt {dt} s, "
          f"{record.format}")
    print(f"target   {target.description}, damping {args.damping}")
    if scale != 1.0:
        print(f"scaled by {scale:.4g} to the code's PGA of {target.scaling_pga:.4g} g")
    print()
    print(f"{'T (s)':>7} {'PSA (g)':>9} {'target (g)':>11} {'ratio':>7}")
    for t in [0.0, 0.1, 0.2, 0.3, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0]:
        i = int(np.argmin(np.abs(periods - t)))
        ratio = sa[i] / target.values[i] if target.values[i] > 0 else float("nan")
        print(f"{periods[i]:7.3f} {sa[i]:9.4f} {target.values[i]:11.4f} {ratio:7.3f}")

    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("\n(matplotlib is not installed: no plot)")
        return
    fig, ax = plt.subplots(figsize=(7, 4.5))
    ax.plot(periods, sa, label=f"PSA, {pathlib.Path(args.record).name}")
    ax.plot(periods, target.values, "--", label=f"{target.code} target")
    ax.set_xlabel("Period T (s)")
    ax.set_ylabel("Spectral acceleration (g)")
    ax.set_title(f"{target.description}\n{args.damping:.0%} damping", fontsize=9)
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(args.plot, dpi=120)
    print(f"\nplot written to {args.plot}")


if __name__ == "__main__":
    main()
