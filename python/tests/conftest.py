"""Shared helpers of the module's tests: the source tree, the sample record and the programs
whose outputs the module must reproduce. ctest sets NJ_SOURCE_DIR and the programs' paths."""
import csv
import io
import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("NJ_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
SAMPLE = SOURCE / "examples" / "GM1.TXT"
DATA = SOURCE / "tests" / "data"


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
