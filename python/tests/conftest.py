"""Shared helpers of the module's tests: the source tree, the sample record and the programs
whose outputs the module must reproduce. ctest sets NJ_SOURCE_DIR and the programs' paths."""
import csv
import io
import os
import pathlib
import re
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("NJ_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))

# tools/constrained_tests.sh names optional modules to hide (NJ_HIDE_PYTHON_MODULES): hidden
# here, and in every interpreter a test starts, by tools/python_without/sitecustomize.py.
if os.environ.get("NJ_HIDE_PYTHON_MODULES"):
    import runpy
    _without = SOURCE / "tools" / "python_without"
    os.environ["PYTHONPATH"] = os.pathsep.join(
        p for p in (str(_without), os.environ.get("PYTHONPATH", "")) if p)
    # This interpreter read the system's sitecustomize: the hiding finder is installed here.
    runpy.run_path(str(_without / "sitecustomize.py"))
SAMPLE = SOURCE / "examples" / "GM1.TXT"
DATA = SOURCE / "tests" / "data"


def pytest_configure(config):
    config.addinivalue_line(
        "markers", "needs_module(module, package): the test uses an optional Python module, "
        "which the Debian package installs (tools/setup.sh must list it)")


def _setup_packages():
    text = (SOURCE / "tools" / "setup.sh").read_text()
    listed = re.search(r"packages=\((.*?)\)", text, re.S)
    return set(listed.group(1).split()) if listed else set()


def _hidden_modules():
    return {m for m in os.environ.get("NJ_HIDE_PYTHON_MODULES", "").split(",") if m}


def pytest_runtest_setup(item):
    """A test that needs an optional module runs only where tools/setup.sh installs it (so it
    never passes by luck), and is skipped when tools/constrained_tests.sh hides the module."""
    for mark in item.iter_markers(name="needs_module"):
        module, package = mark.args
        if package not in _setup_packages():
            pytest.fail(f"{item.name} needs {module}: tools/setup.sh must install {package}")
        if module in _hidden_modules():
            pytest.skip(f"{module} is hidden for this run")


def program(variable):
    path = os.environ.get(variable)
    if not path or not os.path.exists(path):
        pytest.skip(f"{variable} names no built program")
    return path


def run_spectrum(*args):
    """nj-sdof-spectrum's CSV rows for these arguments, as dicts of texts."""
    done = subprocess.run([program("NJ_SPECTRUM_PROGRAM"), *map(str, args)], capture_output=True,
                          text=True, check=True)
    return list(csv.DictReader(io.StringIO(done.stdout)))


def spectrum_error(*args):
    """The message nj-sdof-spectrum prints for a record it cannot do."""
    done = subprocess.run([program("NJ_SPECTRUM_PROGRAM"), *map(str, args)], capture_output=True,
                          text=True)
    assert done.returncode == 1
    prefix = "nj-sdof-spectrum: "
    assert done.stderr.startswith(prefix)
    return done.stderr[len(prefix):].rstrip("\n")


def grid(rows, column, dampings, periods):
    """One CSV column as a (dampings, periods) list of floats, rows in the program's order."""
    values = [float(r[column]) for r in rows]
    assert len(values) == dampings * periods
    return [values[d * periods:(d + 1) * periods] for d in range(dampings)]
