"""A dt argument is a record's time step, 1e-06 to 10 s, as the programs take --dt."""
import re
import subprocess

import numpy as np
import pytest

import njsdof
from conftest import SAMPLE, program

A = np.array([0.0, 0.1, -0.2, 0.05, 0.0])
CALLS = {
    "spectrum": lambda dt: njsdof.spectrum(A, dt, periods=[0, 1]),
    "rotd": lambda dt: njsdof.rotd(A, A, dt, periods=[0, 1]),
    "response": lambda dt: njsdof.response(A, dt, 1.0, 0.05),
    "measures": lambda dt: njsdof.measures(A, dt, unit="g"),
    "fourier": lambda dt: njsdof.fourier(A, dt),
    "process": lambda dt: njsdof.process(A, dt),
    "integrate": lambda dt: njsdof.integrate(A, dt),
    "match": lambda dt: njsdof.match([SAMPLE], "asce7,sds=1,sd1=0.6,tl=8", [1.0], dt=dt,
                                     unit="g"),
}


@pytest.mark.parametrize("name", CALLS)
@pytest.mark.parametrize("dt,shown", [(50, "50"), (10.000001, "10.000001"), (9.99e-7, "9.99e-07")])
def test_a_time_step_outside_the_range_is_refused(name, dt, shown):
    with pytest.raises(ValueError, match="^" + re.escape(
            f"dt must be a time step from 1e-06 to 10 s, not {shown}") + "$"):
        CALLS[name](dt)


@pytest.mark.parametrize("name", CALLS)
@pytest.mark.parametrize("dt", [10, 1e-6])
def test_the_ends_of_the_range_are_taken(name, dt):
    CALLS[name](dt)


def test_the_range_is_the_programs(tmp_path):
    done = subprocess.run([program("NJ_SPECTRUM_PROGRAM"), "--dt", "50", str(SAMPLE)],
                          capture_output=True, text=True)
    assert done.returncode == 2
    assert done.stderr.startswith(
        "nj-sdof-spectrum: --dt takes a time step from 1e-06 to 10 s, not '50'\n")
    with pytest.raises(ValueError, match="resample must be a time step"):
        njsdof.process(A, 0.01, resample=50)
    with pytest.raises(ValueError, match="dt must be a time step"):
        njsdof.write_record(str(tmp_path / "x.txt"), A, 50)
    assert not (tmp_path / "x.txt").exists()
