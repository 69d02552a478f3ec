"""njsdof.process, integrate and write_record: the same engine and bytes as nj-sdof-process,
and integration checked against NumPy's cumulative sums of the exact step formulas."""
import subprocess

import numpy as np
import pytest

import njsdof
from conftest import DATA, SAMPLE, program


def gm1():
    return njsdof.read_record(str(SAMPLE)).samples


def run_process(tmp_path, *args):
    done = subprocess.run([program("NJ_PROCESS_PROGRAM"), *map(str, args)], capture_output=True,
                          text=True, cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    return done


def test_process_equals_the_program(tmp_path):
    out = tmp_path / "out.csv"
    run_process(tmp_path, "--dt", "0.01", "--units", "g", "--highpass", "0.1", "--order", "5",
                "--taper", "0.5", "--baseline", "disp6-rest", "--output", out, SAMPLE)
    rows = np.loadtxt(out, delimiter=",", skiprows=1)
    r = njsdof.process(gm1(), 0.01, highpass=0.1, order=5, taper=0.5, baseline="disp6-rest")
    assert r.dt == 0.01
    assert len(r.acceleration) == len(rows) == 2000 + 2 * 3750
    # float() of the shortest texts gives the engine's doubles back exactly.
    assert np.array_equal(rows[:, 1], r.acceleration)
    assert np.array_equal(rows[:, 2], r.velocity)
    assert np.array_equal(rows[:, 3], r.displacement)
    assert np.array_equal(rows[:, 0], r.time)
    assert r.time[3750] == 0
    assert any("Butterworth high-pass 0.1 Hz, order 5" in n for n in r.notes)
    assert abs(r.velocity[-1]) <= 1e-10 * np.abs(r.velocity).max()


def test_integrate_against_cumulative_sums():
    a = gm1()
    h = 0.01
    v = np.concatenate([[0.0], np.cumsum(h * (a[:-1] + a[1:]) / 2)])
    d = np.concatenate([[0.0], np.cumsum(h * v[:-1] + h * h * (2 * a[:-1] + a[1:]) / 6)])
    velocity, displacement = njsdof.integrate(a, h)
    assert np.allclose(velocity, v, rtol=0, atol=1e-12 * np.abs(v).max())
    assert np.allclose(displacement, d, rtol=0, atol=1e-12 * np.abs(d).max())
    # A constant 1 integrates to t and t^2/2 exactly.
    velocity, displacement = njsdof.integrate(np.ones(5), 0.5)
    assert velocity.tolist() == [0, 0.5, 1, 1.5, 2]
    assert displacement.tolist() == [0, 0.125, 0.5, 1.125, 2]


def peer_values(path):
    return np.array([float(v) for line in path.read_text().splitlines()[4:] for v in line.split()])


def test_integrate_reproduces_peer_velocity_files():
    # PEER's velocity file is the trapezoid of its acceleration file in g times 980.5 cm/s^2:
    # integrate() on the samples times 980.5 gives it to its seven printed digits
    # (tests/data/processing/peer_pair.VT2, made so from peer_pair.AT2).
    record = njsdof.read_record(str(DATA / "processing" / "peer_pair.AT2"))
    assert record.unit == "g"
    published = peer_values(DATA / "processing" / "peer_pair.VT2")
    velocity, _ = njsdof.integrate(np.asarray(record.samples) * 980.5, record.dt)
    last_digit = np.where(published == 0, 1e-7 * np.abs(published).max(),
                          10.0 ** (np.floor(np.log10(np.abs(np.where(published == 0, 1, published))))
                                   + 1 - 7))
    assert np.all(np.abs(velocity - published) <= 0.5 * last_digit * (1 + 1e-6))
    # Standard gravity is a visible 1.7e-4 off.
    standard, _ = njsdof.integrate(np.asarray(record.samples) * 980.665, record.dt)
    assert np.max(np.abs(standard - published) / last_digit) > 10


def test_write_record_writes_the_program_bytes(tmp_path):
    run_process(tmp_path, "--dt", "0.01", "--units", "g", "--format", "peer", "--unit", "cm/s2",
                "--output", tmp_path / "p.AT2", SAMPLE)
    written = njsdof.write_record(str(tmp_path / "w.AT2"), gm1(), 0.01, format="peer",
                                  unit="cm/s2", record_unit="g")
    assert written == [str(tmp_path / "w.AT2")]
    program_lines = (tmp_path / "p.AT2").read_text().splitlines()
    module_lines = (tmp_path / "w.AT2").read_text().splitlines()
    assert module_lines[2:] == program_lines[2:]  # lines 1-2 name the record
    back = njsdof.read_record(str(tmp_path / "w.AT2"))
    assert back.dt == 0.01
    assert np.array_equal(back.samples, gm1() * 980.665)
    pair = njsdof.write_record(str(tmp_path / "o.txt"), gm1(), 0.01, format="opensees")
    assert pair == [str(tmp_path / "o.txt"), str(tmp_path / "o.tcl")]
    assert "-dt 0.01 -filePath \"o.txt\"" in (tmp_path / "o.tcl").read_text()


def test_refusals_give_the_figures(tmp_path):
    a = gm1()
    with pytest.raises(ValueError, match="The low-pass corner 60 Hz must be above 0 and below "
                                         "the Nyquist frequency 50 Hz"):
        njsdof.process(a, 0.01, lowpass=60)
    with pytest.raises(ValueError, match="baseline must be"):
        njsdof.process(a, 0.01, baseline="disp7")
    with pytest.raises(ValueError, match="pad must be"):
        njsdof.process(a, 0.01, pad="always")
    with pytest.raises(ValueError, match="its unit is not known, so it cannot be written in g"):
        njsdof.write_record(str(tmp_path / "x.txt"), a, 0.01, unit="g")
    assert not (tmp_path / "x.txt").exists()
    with pytest.raises(ValueError, match="format must be"):
        njsdof.write_record(str(tmp_path / "x.txt"), a, 0.01, format="xls")
