"""read_record(): the reader's record, the programs' messages for files it cannot use."""
import pathlib

import numpy as np
import pytest

import njsdof
from conftest import DATA, SAMPLE, run_spectrum, spectrum_error


def test_sample_record():
    r = njsdof.read_record(SAMPLE)
    lines = SAMPLE.read_text().split()
    assert r.samples.dtype == np.float64 and r.samples.shape == (len(lines),)
    assert r.samples.tolist() == [float(x) for x in lines]
    assert (r.dt, r.unit, r.format, r.notes) == (None, None, "Plain text", [])


def test_peer_file_states_its_time_step_unit_and_names():
    r = njsdof.read_record(DATA / "records" / "peer_west2.AT2")
    assert r.dt == 0.005 and r.unit == "g"
    assert "PEER" in r.format
    assert "Loma Prieta" in r.event + r.station
    expected = ".4205629E-02 -.1171122E-02 .0000000E+01 .1234567E+00 -.2500000E+00 "
    expected += ".3141592E-02 -.1234500E-05"
    assert r.samples.tolist() == [float(x) for x in expected.split()]


def test_unit_as_the_program_writes_it():
    for path in [DATA / "records" / "knet.NS", DATA / "records" / "esm.ASC", SAMPLE]:
        r = njsdof.read_record(path)
        rows = run_spectrum("--dt", r.dt or 0.02, "--periods", "0", path)
        assert (r.unit or "") == rows[0]["unit"]


def test_column_and_time_first_columns():
    three = DATA / "records" / "plain_three_columns.txt"
    assert njsdof.read_record(three, column=2).samples.tolist() == [-0.2, 0.5]
    with pytest.raises(njsdof.RecordFileError, match="name the column to read"):
        njsdof.read_record(three)
    timed = njsdof.read_record(DATA / "records" / "plain_time_two_columns.txt")
    assert timed.dt == 0.005 and timed.samples[:2].tolist() == [0.06113, -0.0123]
    with pytest.raises(ValueError, match="column counts from 1, not 0"):
        njsdof.read_record(three, column=0)


def test_scale_is_applied_once_at_extended_precision():
    # 0.1 read at extended precision times 3, rounded once: not 0.1 * 3 in doubles.
    r = njsdof.read_record(DATA / "records" / "plain_three_columns.txt", column=1, scale=3)
    assert r.samples[0] == 0.3 != 0.1 * 3


def test_path_like_and_str_paths_alike():
    a = njsdof.read_record(pathlib.Path(SAMPLE))
    b = njsdof.read_record(str(SAMPLE))
    assert a.samples.tobytes() == b.samples.tobytes()


def test_missing_file_raises_os_error_with_the_programs_message(tmp_path):
    missing = tmp_path / "missing.AT2"
    with pytest.raises(OSError) as caught:
        njsdof.read_record(missing)
    assert not isinstance(caught.value, ValueError)
    assert str(caught.value) == spectrum_error("--dt", "0.02", missing)
    assert str(caught.value).startswith(f'Record file "{missing}": Cannot open file "')
    with pytest.raises(OSError, match="Is a directory"):
        njsdof.read_record(tmp_path)


@pytest.mark.parametrize("name", ["peer_count_mismatch.AT2", "plain_nan.txt", "plain_empty.txt",
                                  "knet_count_mismatch.NS", "plain_beyond_range.txt"])
def test_refused_content_raises_the_programs_message(name):
    path = DATA / "records" / name
    with pytest.raises(ValueError) as caught:
        njsdof.read_record(path)
    assert str(caught.value) == spectrum_error("--dt", "0.02", path)
    if isinstance(caught.value, njsdof.RecordFileError):
        assert isinstance(caught.value, OSError)
        assert caught.value.path == str(path)
