"""generate() and adjust(): spectrum-compatible records, their spectra checked independently
with SciPy (the exact response of the record taken as linear between samples, on the refined
grid), and the same doubles as nj-sdof-suite."""
import math
import subprocess

import numpy as np
import pytest
from scipy import signal

import njsdof
from conftest import SAMPLE, program

GB = "gb50011,intensity=8,level=frequent,site=II,group=1"


def scipy_psa(samples, dt, period, damping=0.05):
    """w^2 max|u| by scipy.signal.lsim (linear interpolation of the input), the record cut into
    ceil(10 dt / T) sub-steps below 10 dt as a refined spectrum."""
    ns = math.ceil(round(10 * dt / period, 9)) if period < 10 * dt else 1
    n = len(samples)
    t = np.arange(n) * dt
    fine_t = np.arange((n - 1) * ns + 1) * (dt / ns)
    fine = np.interp(fine_t, t, samples)
    w = 2 * math.pi / period
    system = signal.lti([[0, 1], [-w * w, -2 * damping * w]], [[0], [-1]], [[1, 0]], [[0]])
    _, u, _ = signal.lsim(system, fine, fine_t)
    return w * w * np.max(np.abs(u))


def check_against_scipy(r, every=7):
    """The record's PSA at every `every`-th control period, by SciPy, within the tolerance."""
    for j in range(0, len(r["periods"]), every):
        psa = scipy_psa(r["samples"], r["dt"], r["periods"][j])
        assert psa == pytest.approx(r["psa"][j], rel=1e-6)
        assert abs(psa / r["target"][j] - 1) <= 0.1 + 1e-6


def test_generate_meets_the_target_at_its_pga_and_at_rest():
    records = njsdof.generate(GB, count=2, seed=3)
    assert [r["seed"] for r in records] == [3, 4]
    for r in records:
        assert r["samples"].shape == (3001,) and r["dt"] == 0.01
        assert len(r["periods"]) == 100
        assert r["periods"][0] == pytest.approx(0.04) and r["periods"][-1] == pytest.approx(6)
        assert r["max_error"] <= 0.1 and r["mean_error"] <= 0.05
        assert np.max(np.abs(r["errors"])) == r["max_error"]
        assert np.max(np.abs(r["samples"])) == pytest.approx(70 / 980.665, rel=1e-15)
        check_against_scipy(r)
        v = np.concatenate([[0], np.cumsum((r["samples"][1:] + r["samples"][:-1]) / 2 * 0.01)])
        assert abs(v[-1]) <= 0.01 * np.max(np.abs(v))
    assert np.corrcoef(records[0]["samples"], records[1]["samples"])[0, 1] < 0.3


def test_generate_gives_the_programs_doubles(tmp_path):
    suite = program("NJ_SUITE_PROGRAM")
    subprocess.run([suite, "generate", "--target", GB, "--seed", "5", "--jobs", "2",
                    "--output-dir", str(tmp_path)], check=True, capture_output=True)
    written = njsdof.read_record(str(tmp_path / "artificial_seed5.AT2")).samples
    mine = njsdof.generate(GB, seed=5, threads=1)[0]["samples"]
    assert written.tobytes() == mine.tobytes()


def test_adjust_keeps_the_record_like_itself():
    record = njsdof.read_record(SAMPLE)
    r = njsdof.adjust(record.samples, 0.02, GB)
    assert r["max_error"] <= 0.1 and r["mean_error"] <= 0.05
    assert r["max_error_before"] > 1
    assert r["correlation"] > 0.6
    assert np.max(np.abs(r["samples"])) == pytest.approx(70 / 980.665, rel=1e-15)
    check_against_scipy(r, every=11)


def test_refusals():
    with pytest.raises(ValueError, match="pga takes a number in g"):
        njsdof.generate(GB, pga="keep")
    with pytest.raises(ValueError, match="has no value at the control period 8 s"):
        njsdof.generate(GB, control=[0.1, 8])
    with pytest.raises(ValueError, match="seed 1: the spectrum stays"):
        njsdof.generate(GB, tolerance=0.001, max_iterations=1)
