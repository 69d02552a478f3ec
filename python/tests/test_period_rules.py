"""--periods and the module's periods argument take the same periods under the same limits:
nj-sdof-spectrum, nj-sdof-suite target and njsdof.spectrum / njsdof.target agree on each."""
import subprocess

import numpy as np
import pytest

import njsdof
from conftest import program

TARGET = "asce7,sds=1,sd1=0.6,tl=8"

# (periods as --periods takes them, as the module takes them, taken by all)
CASES = [
    ("0,1e-10,0.5", [0, 1e-10, 0.5], True),
    ("0.1:1:999999", (0.1, 1, 999999), True),
    ("0.1,9.9999999999999e-11", [0.1, 9.9999999999999e-11], False),
    ("1e-300:1:5", (1e-300, 1, 5), False),
    ("0.1:1:1000000", (0.1, 1, 1000000), False),
    ("0.1,-1", [0.1, -1], False),
    ("1:0.1:5", (1, 0.1, 5), False),
]


def programs_take(text, tmp_path):
    record = tmp_path / "r.txt"
    record.write_text("0.1\n-0.2\n0.05\n")
    spectrum = subprocess.run([program("NJ_SPECTRUM_PROGRAM"), "--dt", "1e-6", "--periods", text,
                               "--output", str(tmp_path / "s.csv"), str(record)],
                              capture_output=True, text=True)
    suite = subprocess.run([program("NJ_SUITE_PROGRAM"), "target", "--target", TARGET,
                            "--periods", text, "--output", str(tmp_path / "t.csv")],
                           capture_output=True, text=True)
    return spectrum.returncode, suite.returncode, suite.stderr


@pytest.mark.parametrize("text,periods,taken", CASES)
def test_the_programs_and_the_module_take_the_same_periods(text, periods, taken, tmp_path):
    spectrum_status, suite_status, suite_err = programs_take(text, tmp_path)
    if taken:
        assert (spectrum_status, suite_status) == (0, 0), suite_err
        assert len(njsdof.target(TARGET, periods).periods) in (3, 999999)
    else:
        assert (spectrum_status, suite_status) == (2, 2), suite_err
        with pytest.raises(ValueError):
            njsdof.target(TARGET, periods)
        with pytest.raises(ValueError):
            njsdof.spectrum(np.array([0.1, -0.2, 0.05]), 0.02, periods=periods)


def test_the_module_names_the_shortest_period():
    with pytest.raises(ValueError, match=r"^periods: a period must be 0 or at least 1e-10 s, "
                                         r"not 1e-300$"):
        njsdof.spectrum(np.array([0.1, -0.2]), 0.02, periods=[0.5, 1e-300])
