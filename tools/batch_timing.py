#!/usr/bin/python3
"""Times nj-sdof-batch on a long record beside scipy's lsim on the same record.

Makes a synthetic record of 1,000,000 samples (by default) in a scratch folder, then, in one
run so that the figures share the machine's load:
  - times each given nj-sdof-batch with and without --report (hyperfine when it is installed,
    otherwise a loop of runs, best and median kept),
  - takes each one's peak resident memory from /usr/bin/time -v,
  - times scipy.signal.lsim computing the same oscillator's time history (displacement,
    velocity, absolute acceleration) from the same samples, linear between them.
Several programs may be given (for instance a build before and after a change) as NAME=PATH;
they are measured one after another in the same run.

Needs: Debian's python3 with python3-numpy and python3-scipy; hyperfine and the GNU time program (package "time")
are optional. Example:
  tools/batch_timing.py --program before=/tmp/old/nj-sdof-batch \
                        --program after=build/batch/nj-sdof-batch --runs 5
"""
import argparse
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PERIOD = 1.9264  # the window's starting texts
DT = 0.02
DAMPING = 0.05
SCALE = 1000.0
OMEGA_CONSTANT = 6.28318  # the program's period-to-frequency constant


def write_record(path, samples, seed=19690101):
    """A noisy, enveloped sum of sines, "%.6f" per line with CR LF, made here."""
    import numpy as np

    rng = np.random.default_rng(seed)
    t = np.arange(samples) * DT
    a = np.zeros(samples)
    for k in range(24):
        frequency = 0.3 * (40.0 ** (k / 23.0))
        amplitude = 1.0 / math.sqrt(1.0 + (frequency / 2.5) ** 2)
        a += amplitude * np.sin(2.0 * math.pi * frequency * t + rng.uniform(0, 2 * math.pi))
    a *= 1.0 + 0.5 * np.sin(2.0 * math.pi * t / (samples * DT))
    a += 0.2 * rng.standard_normal(samples)
    a *= 0.35 / np.max(np.abs(a))
    with open(path, "w", newline="") as out:
        out.write("".join("%.6f\r\n" % v for v in a))
    return a


def time_lsim(samples, repeats):
    """Seconds of scipy.signal.lsim for the oscillator's three histories (best, median)."""
    import numpy as np
    from scipy import signal

    g = samples * SCALE
    omega = OMEGA_CONSTANT / PERIOD
    xi_omega = DAMPING * omega
    # x'' + 2 xi w x' + w^2 x = -g: state (x, x'); outputs x, x' and x'' + g.
    a = [[0.0, 1.0], [-omega * omega, -2.0 * xi_omega]]
    b = [[0.0], [-1.0]]
    c = [[1.0, 0.0], [0.0, 1.0], [-omega * omega, -2.0 * xi_omega]]
    d = [[0.0], [0.0], [0.0]]
    system = signal.StateSpace(a, b, c, d)
    t = np.arange(len(g)) * DT
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        signal.lsim(system, U=g, T=t)
        times.append(time.perf_counter() - start)
    return min(times), statistics.median(times)


def batch_command(program, report):
    args = [program, "--period", str(PERIOD), "--dt", str(DT), "--damping", str(DAMPING),
            "--scale", "%g" % SCALE]
    if report:
        args += ["--report", "report.txt"]
    return args


def time_loop(args, folder, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(args, cwd=folder, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return min(times), statistics.median(times)


def time_hyperfine(commands, folder, runs):
    """{name: (best, median)} for shell command lines, run by hyperfine in one go."""
    result_file = os.path.join(folder, "hyperfine.json")
    names = list(commands)
    cmd = ["hyperfine", "--warmup", "1", "--runs", str(runs), "--style", "none",
           "--export-json", result_file]
    for name in names:
        cmd += ["-n", name, commands[name]]
    subprocess.run(cmd, cwd=folder, check=True, stdout=subprocess.DEVNULL)
    with open(result_file) as f:
        results = json.load(f)["results"]
    return {r["command"]: (min(r["times"]), r["median"]) for r in results}


def peak_rss_mb(args, folder):
    if not os.path.exists("/usr/bin/time"):
        return float("nan")
    run = subprocess.run(["/usr/bin/time", "-v"] + args, cwd=folder, check=True,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    match = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    return int(match.group(1)) / 1024.0 if match else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", action="append", default=[],
                        help="NAME=PATH of an nj-sdof-batch (repeatable); "
                             "default: build/batch/nj-sdof-batch")
    parser.add_argument("--samples", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--lsim-runs", type=int, default=2)
    parser.add_argument("--loop", action="store_true", help="time with a loop, not hyperfine")
    options = parser.parse_args()

    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    programs = {}
    for item in options.program or ["now=" + os.path.join(root, "build/batch/nj-sdof-batch")]:
        name, _, path = item.partition("=")
        programs[name] = os.path.abspath(path)

    folder = tempfile.mkdtemp(prefix="nj-batch-timing-")
    try:
        samples = write_record(os.path.join(folder, "GM1.TXT"), options.samples)
        size_mb = os.path.getsize(os.path.join(folder, "GM1.TXT")) / 1e6
        print("record: %d samples, %.1f MB" % (options.samples, size_mb))

        runs = {}
        for name, program in programs.items():
            runs[name + " no report"] = batch_command(program, False)
            runs[name + " --report"] = batch_command(program, True)
        use_hyperfine = shutil.which("hyperfine") and not options.loop
        if use_hyperfine:
            timed = time_hyperfine(
                {k: " ".join("'%s'" % a for a in v) + " >/dev/null" for k, v in runs.items()},
                folder, options.runs)
        else:
            timed = {k: time_loop(v, folder, options.runs) for k, v in runs.items()}
        rss = {k: peak_rss_mb(v, folder) for k, v in runs.items()}
        lsim_best, lsim_median = time_lsim(samples, options.lsim_runs)

        print("timer: %s, %d runs each" % ("hyperfine" if use_hyperfine else "loop",
                                           options.runs))
        print("scipy.signal.lsim: best %.3f s, median %.3f s" % (lsim_best, lsim_median))
        print("%-28s %9s %9s %10s %12s" % ("nj-sdof-batch", "best s", "median s",
                                            "peak MB", "median/lsim"))
        for key in runs:
            best, median = timed[key]
            print("%-28s %9.3f %9.3f %10.1f %12.3f" % (key, best, median, rss[key],
                                                       median / lsim_median))
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    sys.exit(main())
