"""response() and response_classic(): histories by the exact method and by the window's own
analysis, against the spectrum program and the window's golden histories."""
import os
import subprocess

import numpy as np
import pytest

import njsdof
from conftest import DATA, SAMPLE, grid, program, run_spectrum

PERIODS = [0.05, 0.3, 1, 1.9264, 6]


@pytest.fixture(scope="module")
def sample():
    return njsdof.read_record(SAMPLE).samples


def first_peak(history, dt):
    i = int(np.argmax(np.abs(history)))  # the first index of the largest
    return abs(history[i]), i


@pytest.mark.parametrize("damping", [0, 0.05, 0.2])
def test_exact_peaks_are_the_unrefined_spectrum_of_the_program(sample, damping):
    rows = run_spectrum("--dt", "0.02", "--refine", "off", "--damping", damping, "--periods",
                        ",".join(map(str, PERIODS)), SAMPLE)
    for p, period in enumerate(PERIODS):
        r = njsdof.response(sample, 0.02, period, damping)
        for history in (r.time, r.displacement, r.velocity, r.acceleration):
            assert history.dtype == np.float64 and history.shape == sample.shape
        assert r.displacement[0] == r.velocity[0] == r.acceleration[0] == 0
        for q, t, history in [("SD", "time_SD", r.displacement), ("SV", "time_SV", r.velocity),
                              ("SA", "time_SA", r.acceleration)]:
            peak, at = first_peak(history, 0.02)
            assert peak == grid(rows, q, 1, len(PERIODS))[0][p]
            assert r.time[at] == grid(rows, t, 1, len(PERIODS))[0][p]


def test_exact_response_of_a_rigid_oscillator_is_the_ground(sample):
    r = njsdof.response(sample, 0.02, 0, 0.05)
    assert r.acceleration.tobytes() == sample.tobytes()
    assert not r.displacement.any() and not r.velocity.any()
    assert r.time[201] == 4.02


def read_golden():
    values, rows = {}, []
    with open(DATA / "engine" / "gm1_histories.txt") as f:
        for line in f:
            if line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) == 2:
                values[parts[0]] = float.fromhex(parts[1])
            else:
                rows.append([float.fromhex(x) for x in parts[1:]])
    return values, np.array(rows)


def test_classic_histories_are_the_windows_golden_histories_bit_for_bit():
    values, rows = read_golden()  # T 1.9264, dt 0.02, damping 0.05, amplification 1000
    scaled = njsdof.read_record(SAMPLE, scale=1000).samples
    assert scaled.tobytes() == rows[:, 0].tobytes()
    r = njsdof.response_classic(scaled, 0.02, 1.9264, 0.05)
    for column, history in [(1, r.time), (2, r.displacement), (3, r.velocity),
                            (4, r.acceleration)]:
        assert history.tobytes() == rows[:, column].tobytes()
    assert (r.PeakDisp, r.PeakVel, r.PeakAcc) == (values["PeakDisp"], values["PeakVel"],
                                                  values["PeakAcc"])


def test_classic_peaks_are_the_programs_classic_spectrum(sample):
    rows = run_spectrum("--dt", "0.02", "--method", "classic", "--periods",
                        ",".join(map(str, PERIODS)), SAMPLE)
    for p, period in enumerate(PERIODS):
        r = njsdof.response_classic(sample, 0.02, period, 0.05)
        assert r.displacement.shape == r.acceleration.shape == sample.shape
        assert r.PeakDisp == grid(rows, "SD", 1, len(PERIODS))[0][p]
        assert r.PeakVel == grid(rows, "SV", 1, len(PERIODS))[0][p]
        assert r.PeakAcc == grid(rows, "SA", 1, len(PERIODS))[0][p]


def test_classic_peaks_as_the_batch_program_shows_them(tmp_path):
    batch = program("NJ_BATCH_PROGRAM")
    out = subprocess.run([batch, "--record", SAMPLE, "--period", "0.7", "--damping", "0.02"],
                         capture_output=True, text=True, check=True).stdout
    shown = dict(line.split(": ") for line in out.splitlines())
    r = njsdof.response_classic(njsdof.read_record(SAMPLE, scale=1000).samples, 0.02, 0.7, 0.02)
    assert [shown["PeakDisp"], shown["PeakVel"], shown["PeakAcc"]] == [
        f"{r.PeakDisp:.3f}", f"{r.PeakVel:.3f}", f"{r.PeakAcc:.3f}"]


def test_the_windows_messages_for_refused_input(sample):
    with pytest.raises(ValueError, match=r"^Floating point division by zero\.$"):
        njsdof.response_classic(sample, 0.02, 0, 0.05)
    with pytest.raises(ValueError, match=r"^'nan' is not a valid floating point value\.$"):
        njsdof.response_classic(sample, 0.02, float("nan"), 0.05)
    bad = sample.copy()
    bad[5] = np.nan
    for function in (njsdof.response, njsdof.response_classic):
        with pytest.raises(ValueError, match="not a finite number"):
            function(bad, 0.02, 1, 0.05)
    with pytest.raises(ValueError, match="A damping ratio must be at least 0 and below 1"):
        njsdof.response(sample, 0.02, 1, 1.5)


def test_non_contiguous_and_other_dtypes(sample):
    doubled = np.repeat(sample, 2)[::2]
    a = njsdof.response(doubled, 0.02, 1, 0.05)
    b = njsdof.response(sample, 0.02, 1, 0.05)
    assert a.displacement.tobytes() == b.displacement.tobytes()
    c = njsdof.response_classic(sample.astype(np.float32), 0.02, 1, 0.05)
    d = njsdof.response_classic(sample.astype(np.float32).astype(np.float64), 0.02, 1, 0.05)
    assert c.acceleration.tobytes() == d.acceleration.tobytes()
