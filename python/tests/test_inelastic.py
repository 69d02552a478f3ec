"""inelastic_response(), ductility_spectrum() and strength_spectrum(): the program's doubles, the
elastic response of an oscillator that never yields, a target no strength reaches."""
import numpy as np
import pytest

import njsdof
from conftest import SAMPLE, run_spectrum

PERIODS = [0.05, 0.5, 2]


@pytest.fixture(scope="module")
def sample():
    return njsdof.read_record(SAMPLE).samples


def column(rows, name):
    return [float(r[name]) if r[name] != "" else float("nan") for r in rows]


def test_ductility_spectrum_is_the_programs(sample):
    rows = run_spectrum("--dt", "0.02", "--ductility", "1,3", "--hardening", "0.05", "--damping",
                        "0.02,0.05", "--periods", ",".join(map(str, PERIODS)), SAMPLE)
    s = njsdof.ductility_spectrum(sample, 0.02, periods=PERIODS, dampings=(0.02, 0.05),
                                  ductilities=(1, 3), hardening=0.05)
    assert s.fy_ratio.shape == (2, 2, 3) and s.brackets.shape == (2, 2, 3)
    # The program's rows: dampings outer, then targets, then periods.
    for name, values in [("fy_ratio", s.fy_ratio), ("SD", s.SD), ("uy", s.uy), ("Ay", s.Ay),
                         ("residual", s.residual), ("brackets", s.brackets)]:
        assert column(rows, name) == list(values.ravel().astype(float)), name
    assert np.all(s.fy_ratio[:, 0, :] == 1)
    assert np.all(s.R == 1 / s.fy_ratio)
    assert np.all(np.isnan(s.Cy))  # a record of unknown unit


def test_strength_spectrum_with_energies_is_the_programs(sample):
    rows = run_spectrum("--dt", "0.02", "--strength", "0.3", "--method", "newmark", "--energy",
                        "--periods", ",".join(map(str, PERIODS)), SAMPLE)
    s = njsdof.strength_spectrum(sample, 0.02, periods=PERIODS, fy_ratios=0.3, method="newmark",
                                 energy=True)
    for name, values in [("ductility", s.ductility), ("SD", s.SD), ("E_input", s.E_input),
                         ("E_hysteretic", s.E_hysteretic), ("E_strain", s.E_strain),
                         ("E_damping", s.E_damping)]:
        assert column(rows, name) == list(values.ravel()), name
    for unit, gravity in [("cm/s^2", 980.665), ("gal", 980.665), ("m/s2", 9.80665), ("g", 1)]:
        g = njsdof.strength_spectrum(sample, 0.02, periods=PERIODS, fy_ratios=0.3, unit=unit)
        assert np.allclose(g.Cy, g.Ay / gravity, rtol=1e-15, atol=0)


def test_never_yielding_is_the_elastic_response(sample):
    elastic = njsdof.response(sample, 0.02, 0.8, 0.05)
    r = njsdof.inelastic_response(sample, 0.02, 0.8, 0.05, fy_ratio=1.5)
    assert len(r.event_times) == 0 and r.event_kinds == []
    assert np.array_equal(r.displacement, elastic.displacement)
    assert np.array_equal(r.velocity, elastic.velocity)
    assert np.array_equal(r.acceleration, elastic.acceleration)
    assert r.peak == r.u0 == np.max(np.abs(elastic.displacement))


def test_strength_as_force_or_ratio(sample):
    by_ratio = njsdof.inelastic_response(sample, 0.02, 1.0, 0.05, fy_ratio=0.25, hardening=0.1)
    w = 2 * np.pi / 1.0
    by_force = njsdof.inelastic_response(sample, 0.02, 1.0, 0.05, fy=w * w * by_ratio.uy,
                                         hardening=0.1)
    assert by_force.uy == pytest.approx(by_ratio.uy, rel=1e-15)
    assert by_force.peak == pytest.approx(by_ratio.peak, rel=1e-12)
    assert by_ratio.event_kinds[:2] == ["yield", "unload"]
    assert by_ratio.ductility == by_ratio.peak / by_ratio.uy > 1
    # Between events the force stays within its bounds: alpha*k*u +- (1-alpha)*k*uy.
    k = w * w
    bound = 0.1 * k * by_ratio.displacement + 0.9 * k * by_ratio.uy
    assert np.all(by_ratio.force <= bound * (1 + 1e-12) + 1e-15)


def test_a_ductility_not_reached_is_nan(sample):
    s = njsdof.ductility_spectrum(sample, 0.02, periods=[5], ductilities=(2, 1e6))
    assert s.brackets[0, 1, 0] == 0 and np.isnan(s.fy_ratio[0, 1, 0]) and np.isnan(s.SD[0, 1, 0])
    assert s.brackets[0, 0, 0] >= 1 and 0 < s.fy_ratio[0, 0, 0] < 1


def test_refused_input(sample):
    with pytest.raises(ValueError, match="give one of fy_ratio"):
        njsdof.inelastic_response(sample, 0.02, 1.0, 0.05)
    with pytest.raises(ValueError, match="A target ductility must be a number of at least 1"):
        njsdof.ductility_spectrum(sample, 0.02, periods=[1], ductilities=0.5)
    with pytest.raises(ValueError, match="method must be"):
        njsdof.strength_spectrum(sample, 0.02, periods=[1], method="rk4")
    with pytest.raises(ValueError, match="unit must be one of"):
        njsdof.strength_spectrum(sample, 0.02, periods=[1], unit="furlong")
