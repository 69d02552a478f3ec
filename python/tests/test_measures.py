"""measures() and fourier() on the sample record, against independent NumPy evaluations."""
import math

import numpy as np
import pytest

import njsdof
from conftest import SAMPLE

KEYS = ["PGA", "time_PGA", "PGV", "PGD", "arias", "D5_75", "D5_95", "bracketed", "effective",
        "CAV", "CAV5", "SI", "ASI"]
# Sums formed at extended precision in the engine and in doubles here.
CLOSE = 1e-12


@pytest.fixture(scope="module")
def sample():
    return njsdof.read_record(SAMPLE).samples


def test_measures_of_the_sample_record(sample):
    dt = 0.02
    m = njsdof.measures(sample, dt, unit="g")
    assert list(m) == KEYS
    i = int(np.argmax(np.abs(sample)))
    assert m["PGA"] == abs(sample[i]) and m["time_PGA"] == pytest.approx(i * dt, abs=0)
    v = np.concatenate([[0], np.cumsum(dt * (sample[:-1] + sample[1:]) / 2)])
    assert m["PGV"] == pytest.approx(np.abs(v).max(), rel=CLOSE)
    energy = np.sum(dt * (sample[:-1] ** 2 + sample[:-1] * sample[1:] + sample[1:] ** 2) / 3)
    g = 9.80665
    assert m["arias"] == pytest.approx(math.pi / (2 * g) * energy * g * g, rel=CLOSE)
    strong = np.nonzero(np.abs(sample) >= 0.05)[0]
    assert m["bracketed"] == pytest.approx((strong[-1] - strong[0]) * dt, rel=CLOSE)
    assert 0 < m["D5_75"] < m["D5_95"] <= len(sample) * dt
    # SI and ASI: the trapezoid rule over the exact refined 5 % spectrum, 0.01 s apart.
    periods = [round(0.1 + 0.01 * k, 2) for k in range(241)]
    s = njsdof.spectrum(sample, dt, periods=periods)
    assert m["SI"] == pytest.approx(np.trapz(s.PSV[0], periods), rel=CLOSE)
    assert m["ASI"] == pytest.approx(np.trapz(s.PSA[0, :41], periods[:41]), rel=CLOSE)


def test_without_a_unit_the_measures_that_need_one_are_none(sample):
    known = njsdof.measures(sample, 0.02, unit="g")
    unknown = njsdof.measures(sample, 0.02)
    for key in KEYS:
        if key in ("arias", "bracketed", "CAV5"):
            assert unknown[key] is None and known[key] is not None
        else:
            assert unknown[key] == known[key]
    in_gal = njsdof.measures(sample * 980.665, 0.02, unit="cm/s^2")
    assert in_gal["arias"] == pytest.approx(known["arias"], rel=1e-12)
    assert njsdof.measures(sample * 9.80665, 0.02, unit="m/s2")["bracketed"] == known["bracketed"]


def test_measures_refuse_bad_input(sample):
    with pytest.raises(ValueError, match="unit must be"):
        njsdof.measures(sample, 0.02, unit="ft/s2")
    with pytest.raises(ValueError, match="not a finite number"):
        njsdof.measures(np.array([0, np.nan, 1]), 0.02)
    with pytest.raises(ValueError, match="time step"):
        njsdof.measures(sample, -0.02)


def test_fourier_is_the_scaled_discrete_transform(sample):
    f = njsdof.fourier(sample, 0.02)
    n = len(sample)
    assert f.frequency.shape == f.amplitude.shape == (n // 2 + 1,)
    assert np.allclose(f.frequency, np.fft.rfftfreq(n, 0.02), rtol=1e-15, atol=0)
    expected = np.abs(np.fft.rfft(sample)) * 0.02
    assert np.allclose(f.amplitude, expected, rtol=1e-9, atol=1e-12 * expected.max())
    odd = njsdof.fourier(sample[:-1][::-1], 0.02)  # odd length, strided
    assert odd.amplitude.shape == ((n - 1) // 2 + 1,)
    with pytest.raises(ValueError, match="not a finite number"):
        njsdof.fourier([0.0, np.inf], 0.02)
