"""match(): a suite matched to a target, against spectrum() and target() on its grid."""
import math

import numpy as np
import pytest

import njsdof
from conftest import SAMPLE

GB = "gb50011,intensity=8,level=frequent,site=II,group=1"
ASCE = "asce7,sds=1.0,sd1=0.6,tl=8"


def test_members_psa_and_target_on_the_grid_and_the_mse_factor():
    doubled = njsdof.read_record(SAMPLE, scale=2)
    r = njsdof.match([SAMPLE, doubled], ASCE, [1.0, 0.3], dt=0.02, unit="g")
    periods = r["periods"]
    assert r["method"] == "mse"
    assert [periods[i] for i in r["principal"]] == [1.0, 0.3]
    assert r["range"] == (0.06, 2.0)
    assert r["target"].tobytes() == njsdof.target(ASCE, periods).values.tobytes()
    psa = njsdof.spectrum(njsdof.read_record(SAMPLE).samples, 0.02, periods=periods).PSA[0]
    first, second = r["members"]
    assert first["name"] == str(SAMPLE) and first["unit"] == "g"
    assert first["psa_g"].tobytes() == psa.tobytes()
    expected = math.exp(np.mean(np.log(r["target"] / psa)))
    assert first["own_factor"] == pytest.approx(expected, rel=1e-12)
    assert second["own_factor"] == pytest.approx(expected / 2, rel=1e-12)
    assert r["chosen"] == [0, 1] and r["lift"] == 1
    ratios = [first["factor"] * psa[i] / r["target"][i] for i in r["principal"]]
    assert first["ratios"] == pytest.approx(ratios, rel=1e-12)
    for check in r["checks"]:
        assert set(check) == {"rule", "result", "statistic", "source", "pass"}
        assert isinstance(check["pass"], bool) and check["statistic"] and check["source"]
    assert r["summary"] == "%d of %d checks failed" % (
        sum(not c["pass"] for c in r["checks"]), len(r["checks"]))


def test_gb50011_scales_to_its_pga_and_checks_the_mean_at_the_structure_periods():
    r = njsdof.match([SAMPLE], GB, [1.0], dt=0.02, unit="g")
    assert r["method"] == "pga" and r["target_pga_g"] == 70 / 980.665
    member = r["members"][0]
    assert member["pga_g"] == 0.35
    assert member["factor"] == pytest.approx(r["target_pga_g"] / 0.35, rel=1e-15)
    assert any("20 %" in c["rule"] for c in r["checks"])


def test_selection_and_lift():
    records = [njsdof.read_record(SAMPLE, scale=s) for s in (1, 0.5, 0.01)]
    r = njsdof.match(records, ASCE, [1.0], dt=0.02, unit="g", select=2, lift=True)
    assert r["chosen"] == [0, 1]  # the third needs a factor beyond 4
    assert not r["members"][2]["within_limits"] and not r["members"][2]["chosen"]
    lowest = min(r["mean"] / r["target"])
    assert lowest == pytest.approx(0.9, rel=1e-12)


def test_gb50011_components_real_share_and_pga():
    h1 = njsdof.read_record(SAMPLE)
    h2 = njsdof.read_record(SAMPLE, scale=2)  # the principal: PGA 0.7 g
    v = njsdof.read_record(SAMPLE, scale=0.5)
    r = njsdof.match([h1, h2, v], GB, [1.0], dt=0.02, unit="g", components=3,
                     artificial=[0])
    member = r["members"][0]
    assert member["principal"] == 1 and member["pga_g"] == 0.7
    assert member["component_pga_g"] == [0.35, 0.7, 0.175]
    table = 70 / 980.665
    scaled = [f * p for f, p in zip(member["component_factors"], member["component_pga_g"])]
    assert scaled == pytest.approx([0.85 * table, table, 0.65 * table], rel=1e-15)
    assert member["origin"] == "artificial"
    psa = njsdof.spectrum(h2.samples, 0.02, periods=r["periods"]).PSA[0]
    assert member["psa_g"].tobytes() == (psa / 1.0).tobytes()
    by_rule = {c["rule"].split(":")[1].strip()[:20]: c for c in r["checks"]}
    assert not by_rule["at least 3 sets of c"]["pass"]
    assert not by_rule["real records at leas"]["pass"]
    assert by_rule["each record's scaled"]["pass"]
    assert r["summary"].endswith(" checks failed")


def test_origins_from_the_files(tmp_path):
    values = open(SAMPLE).read()
    adjusted = tmp_path / "adj.txt"
    adjusted.write_text("# ADJUSTED ACCELEROGRAM, matched\n" + values)
    artificial = tmp_path / "art.txt"
    artificial.write_text("# ARTIFICIAL ACCELEROGRAM, seed 1\n" + values)
    assert njsdof.read_record(adjusted).origin == "adjusted"
    assert njsdof.read_record(SAMPLE).origin == "recorded"
    r = njsdof.match([SAMPLE, adjusted, artificial], GB, [1.0], dt=0.02, unit="g")
    assert [m["origin"] for m in r["members"]] == ["recorded", "adjusted", "artificial"]
    real = [c for c in r["checks"] if "real records" in c["rule"]][0]
    assert real["pass"] and "adjusted (counted as real): " in real["result"]


def test_refusals(tmp_path):
    with pytest.raises(ValueError, match="states no time step"):
        njsdof.match([SAMPLE], ASCE, [1.0], unit="g")
    with pytest.raises(ValueError, match="states no unit"):
        njsdof.match([SAMPLE], ASCE, [1.0], dt=0.02)
    with pytest.raises(ValueError, match="method must be"):
        njsdof.match([SAMPLE], ASCE, [1.0], dt=0.02, unit="g", method="best")
    with pytest.raises(OSError, match="Cannot open file"):
        njsdof.match([tmp_path / "missing.AT2"], ASCE, [1.0], dt=0.02, unit="g")
