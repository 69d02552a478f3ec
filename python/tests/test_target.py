"""target(): design codes' spectra from their texts, against the codes' formulas."""
import math

import numpy as np
import pytest

import njsdof

GB = "gb50011,intensity=8,level=frequent,site=II,group=1"  # alpha_max 0.16, Tg 0.35 s


def gb_alpha(t, alpha_max=0.16, tg=0.35):
    """GB 50011's alpha(T) at 5 % damping: gamma 0.9, eta1 0.02, eta2 1."""
    if t < 0.1:
        return (0.45 + 10 * (1 - 0.45) * t) * alpha_max
    if t <= tg:
        return alpha_max
    if t <= 5 * tg:
        return (tg / t) ** 0.9 * alpha_max
    return (0.2 ** 0.9 - 0.02 * (t - 5 * tg)) * alpha_max


def test_gb50011_at_five_percent():
    periods = [0, 0.05, 0.1, 0.35, 0.5, 1, 1.75, 3, 6]
    t = njsdof.target(GB, periods)
    assert t.code == "GB 50011"
    assert t.periods.tolist() == periods
    assert t.values == pytest.approx([gb_alpha(p) for p in periods], rel=1e-14)
    assert t.scaling_pga == 70 / 980.665


def test_periods_without_a_value_are_nan_and_the_note_says_why():
    t = njsdof.target(GB, "peer")
    assert t.values.shape == (111,)
    beyond = t.periods > 6
    assert np.isnan(t.values[beyond]).all() and not np.isnan(t.values[~beyond]).any()
    assert t.note
    assert np.isnan(njsdof.target("ec8,type=1,ground=B,ag=0.3", [5]).values).all()


def test_damping_adjusts_gb50011_and_asce7_refuses_it():
    at_2 = njsdof.target(GB, [0.2], damping=0.02).values[0]
    eta2 = 1 + (0.05 - 0.02) / (0.08 + 1.6 * 0.02)
    assert at_2 == pytest.approx(eta2 * 0.16, rel=1e-14)
    asce = "asce7,sds=1.0,sd1=0.6,tl=8"
    assert njsdof.target(asce, [0.2, 1.2]).values == pytest.approx([1.0, 0.5], rel=1e-14)
    with pytest.raises(ValueError):
        njsdof.target(asce, [1], damping=0.02)


def test_file_target_and_its_errors(tmp_path):
    path = tmp_path / "target.txt"
    path.write_text("# T SA\n0.1 0.5\n1.0 0.2\n")
    t = njsdof.target(f"file={path}", [0.1, math.sqrt(0.1), 1.0, 2.0])
    assert t.values[[0, 2]].tolist() == [0.5, 0.2]
    assert t.values[1] == pytest.approx(math.sqrt(0.1), rel=1e-14)  # log-log midpoint
    assert math.isnan(t.values[3])
    with pytest.raises(OSError, match="Cannot open file"):
        njsdof.target(f"file={tmp_path / 'missing.txt'}", [1])


@pytest.mark.parametrize("text,message", [
    ("gb50011,intensity=10,level=frequent,site=II,group=1", "intensity takes"),
    ("gb50011,intensity=8", "level"),
    ("nosuchcode,x=1", ""),
    ("", ""),
])
def test_malformed_texts_raise_value_error(text, message):
    with pytest.raises(ValueError, match=message):
        njsdof.target(text, [1])
