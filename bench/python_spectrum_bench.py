#!/usr/bin/env python3
"""Times njsdof.spectrum against an FFT spectrum in NumPy, in one Python process.

The record: 7,500 samples, dt = 0.01 s, a few sines under a build-up and decay envelope with a
little seeded noise. Both compute the 5 %-damped spectrum at PEER's 111 periods; njsdof by the
exact method with refinement (periods below 10*dt on finer sub-steps, as PEER computes its
spectra) and all of its outputs (SD, SV, SA, PSV, PSA and their times); the FFT spectrum
(per period, the frequency-domain transfer function of w^2 times the relative displacement; no
refinement) gives PSA only. The figure reported is njsdof's time over the FFT's (goal: at most 0.1).

Usage: PYTHONPATH=build/python python3 bench/python_spectrum_bench.py [--repeat N]
"""
import argparse
import time

import numpy as np

import njsdof


def psa_fft(ag, dt, periods, xi=0.05):
    """PSA (w^2 times the peak relative displacement) by the FFT: the record padded to a power
    of two at least twice its length, times the transfer function of each period, transformed
    back."""
    n = 2 ** int(np.ceil(np.log2(2 * len(ag))))
    f = np.fft.rfftfreq(n, dt)
    spectrum = np.fft.rfft(ag, n)
    out = []
    for t in periods:
        fn = 1 / t
        h = -fn ** 2 / (f ** 2 - fn ** 2 - 2j * xi * f * fn)
        out.append(np.max(np.abs(np.fft.irfft(spectrum * h, n)[:len(ag)])))
    return np.array(out)


def record(n=7500, dt=0.01):
    t = np.arange(n) * dt
    envelope = np.where(t < 5, t / 5, np.exp(-0.08 * (t - 5)))
    rng = np.random.default_rng(20261215)
    shaking = (0.3 * np.sin(2 * np.pi * 1.3 * t) + 0.2 * np.sin(2 * np.pi * 3.7 * t + 0.4) +
               0.1 * np.sin(2 * np.pi * 9.1 * t + 1.1) + 0.05 * rng.standard_normal(n))
    return envelope * shaking


def best_of(repeat, function):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=7, help="runs of each; the best is taken")
    args = parser.parse_args()
    dt = 0.01
    ag = record(dt=dt)
    periods = njsdof.spectrum(ag[:2], dt, periods="peer", refine="off").periods
    fft = best_of(args.repeat, lambda: psa_fft(ag, dt, periods))
    ours = best_of(args.repeat, lambda: njsdof.spectrum(ag, dt))
    one_thread = best_of(args.repeat, lambda: njsdof.spectrum(ag, dt, threads=1))
    unrefined = best_of(args.repeat, lambda: njsdof.spectrum(ag, dt, refine="off", threads=1))
    # The transfer function -fn^2/(f^2 - fn^2 - 2j*xi*f*fn) is w^2 times the relative
    # displacement's: the FFT gives PSA. The two differ by the FFT's band-limited reading of the
    # record between the samples, most at short periods.
    psa = njsdof.spectrum(ag, dt).PSA[0]
    gap = np.max(np.abs(psa_fft(ag, dt, periods) / psa - 1)[periods >= 10 * dt])
    print(f"record: {len(ag)} samples, dt {dt} s; 111 PEER periods, 5 % damping")
    print(f"FFT spectrum in NumPy (PSA only, no refinement)   {fft * 1e3:9.2f} ms")
    print(f"njsdof.spectrum, refined, all threads            {ours * 1e3:9.2f} ms"
          f"   ratio {ours / fft:.4f}")
    print(f"njsdof.spectrum, refined, one thread             {one_thread * 1e3:9.2f} ms"
          f"   ratio {one_thread / fft:.4f}")
    print(f"njsdof.spectrum, unrefined, one thread           {unrefined * 1e3:9.2f} ms"
          f"   ratio {unrefined / fft:.4f}")
    print(f"largest relative difference of the FFT's PSA at T >= 10 dt: {gap:.2e}")


if __name__ == "__main__":
    main()
