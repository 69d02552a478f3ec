"""The names of acceleration units: match() and measures() take the same ones as the programs."""
import re

import pytest

import njsdof
from conftest import SAMPLE

ASCE = "asce7,sds=1.0,sd1=0.6,tl=8"
# A name as typed, the unit's CSV text, and standard gravity in that unit (1 g = 9.80665 m/s^2).
NAMES = [
    ("g", "g", 1.0),
    ("G", "g", 1.0),
    ("m/s2", "m/s^2", 9.80665),
    ("m/s^2", "m/s^2", 9.80665),
    ("m/s\u00b2", "m/s^2", 9.80665),
    ("cm/s2", "cm/s^2", 980.665),
    ("cm/s^2", "cm/s^2", 980.665),
    ("gal", "cm/s^2", 980.665),
    ("Gal", "cm/s^2", 980.665),
    ("mm/s2", "mm/s^2", 9806.65),
    ("mm/s^2", "mm/s^2", 9806.65),
]
REFUSAL = 'unit must be g, m/s2, cm/s2 (gal) or mm/s2 or None, not "{}"'


@pytest.fixture(scope="module")
def sample():
    return njsdof.read_record(SAMPLE).samples


@pytest.mark.parametrize("name,csv_text,gravity", NAMES)
def test_match_and_measures_take_every_name(sample, name, csv_text, gravity):
    member = njsdof.match([SAMPLE], ASCE, [1.0], dt=0.02, unit=name)["members"][0]
    assert member["unit"] == csv_text
    # The sample's peak is 0.35 in whatever unit it is said to be in.
    assert member["pga_g"] == pytest.approx(0.35 / gravity, rel=1e-15)
    in_g = njsdof.measures(sample, 0.02, unit="g")
    in_unit = njsdof.measures(sample * gravity, 0.02, unit=name)
    assert in_unit["arias"] == pytest.approx(in_g["arias"], rel=1e-12)


@pytest.mark.parametrize("name", ["ft/s2", "cm/s", "gals", ""])
def test_other_names_are_refused_alike(sample, name):
    message = "^" + re.escape(REFUSAL.format(name)) + "$"
    with pytest.raises(ValueError, match=message):
        njsdof.match([SAMPLE], ASCE, [1.0], dt=0.02, unit=name)
    with pytest.raises(ValueError, match=message):
        njsdof.measures(sample, 0.02, unit=name)
