"""examples/spectrum.py runs on the sample record, with matplotlib and without it."""
import os
import subprocess
import sys

import pytest

import njsdof
from conftest import SOURCE

EXAMPLE = SOURCE / "examples" / "spectrum.py"
# Runs the example with matplotlib hidden from it.
WITHOUT_MATPLOTLIB = ("import runpy, sys; sys.modules['matplotlib'] = None; "
                      "sys.argv = sys.argv[1:]; runpy.run_path(sys.argv[0], run_name='__main__')")


def run(*args, cwd):
    return subprocess.run([sys.executable, *args], capture_output=True, text=True, check=True,
                          cwd=cwd).stdout


@pytest.mark.needs_module("matplotlib", "python3-matplotlib")
def test_example_prints_the_table_and_plots(tmp_path):
    plot = tmp_path / "spectrum.png"
    out = run(EXAMPLE, "--plot", plot, cwd=tmp_path)
    rows = [line.split() for line in out.splitlines() if line[:8].strip().replace(".", "").isdigit()]
    assert len(rows) == 12
    # The record is scaled to the code's PGA: PSA at T = 0 is that PGA.
    pga = njsdof.target("gb50011,intensity=8,level=frequent,site=II,group=1", [0]).scaling_pga
    assert rows[0][:2] == ["0.000", f"{pga:.4f}"]
    assert plot.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_example_without_matplotlib_prints_the_table_only(tmp_path):
    out = run("-c", WITHOUT_MATPLOTLIB, EXAMPLE, cwd=tmp_path)
    assert "T (s)" in out and "matplotlib is not installed" in out
    assert os.listdir(tmp_path) == []
