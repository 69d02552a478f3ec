"""Arguments the module cannot use: each is a ValueError (or OSError) that names the argument and
the reason, raised where it enters; none may crash the interpreter, lose its message or be
taken silently."""
import math
import warnings

import numpy as np
import pytest

import njsdof
from conftest import SOURCE

GB = "gb50011,intensity=8,level=frequent,site=II,group=1"
SYN1 = str(SOURCE / "examples" / "suite" / "SYN1.AT2")  # states dt 0.01 s and unit g
PLAIN = str(SOURCE / "examples" / "GM1.TXT")  # states neither
NAN, INF = math.nan, math.inf
ONES = np.ones(200)

# Non-finite numbers where they enter (each crashed the interpreter before).
NON_FINITE = [
    (lambda: njsdof.target(GB, damping=NAN), "damping ratio must be at least 0 and below 1, not NAN"),
    (lambda: njsdof.target(GB, damping=INF), "damping ratio must be at least 0 and below 1, not INF"),
    (lambda: njsdof.match([SYN1], GB, [1], damping=NAN), "damping ratio"),
    (lambda: njsdof.match([SYN1], GB, [NAN]), "structure period T1 must be positive, not NAN"),
    (lambda: njsdof.match([SYN1], GB, [1], target_pga=INF), "target PGA"),
    (lambda: njsdof.match([SYN1], GB, [1], factor_limits=(NAN, 1)), "factor limits"),
    (lambda: njsdof.match([SYN1], GB, [1], period_range=(NAN, 1)), "period range"),
    (lambda: njsdof.measures(ONES, 0.01, bracket_threshold_g=NAN), "bracketed-duration threshold"),
    (lambda: njsdof.measures(ONES, 0.01, bracket_threshold_g=INF), "bracketed-duration threshold"),
    # Samples whose integral overflows: an infinite velocity was handed back before.
    (lambda: njsdof.integrate([1e308, 1e308], 10.0),
     "The velocity or displacement is not a finite number: the samples are too large to "
     "integrate at dt 10 s"),
]


@pytest.mark.parametrize("call, reason", NON_FINITE)
def test_non_finite_numbers_are_refused(call, reason):
    with pytest.raises(ValueError) as raised:
        call()
    assert reason in str(raised.value)


# Texts and counts the module could not take in (a crash, an empty message, a RuntimeError of
# the binding layer, or the wrong argument blamed before).
BAD = [
    (lambda: njsdof.target("file"), ValueError, 'Target "file": file takes a path, file=PATH.'),
    (lambda: njsdof.target("file,x=1"), ValueError,
     'Target "file,x=1": file takes a path, file=PATH.'),
    (lambda: njsdof.match([SYN1], "file", [1]), ValueError,
     'Target "file": file takes a path, file=PATH.'),
    (lambda: njsdof.read_record(SYN1 + "\0junk"), ValueError,
     "path holds a NUL character, which no file name has"),
    (lambda: njsdof.target(b"gb50011,\xff"), ValueError,
     'Target "gb50011,\\xff": missing intensity=6|7|7.5|8|8.5|9.'),
    (lambda: njsdof.target(GB + "\0x"), ValueError,
     'Target "gb50011,intensity=8,level=frequent,site=II,group=1\\x00x": group takes 1, 2 or 3, '
     'not "1\\x00x"'),
    (lambda: njsdof.spectrum(ONES, 0.01, periods=(0.01, 6, 10**12)), ValueError,
     "periods (from, to, n) takes n from 1 to 999999, not 1000000000000"),
    (lambda: njsdof.spectrum(ONES, 0.01, threads=10**9), ValueError,
     "threads takes 0 (one per core) to 9999, not 1000000000"),
    # As the program's --count and --max-iterations (a billion records were started before).
    (lambda: njsdof.generate(GB, count=10**9), ValueError, "count takes 1 to 10000, not 1000000000"),
    (lambda: njsdof.generate(GB, max_iterations=-1), ValueError,
     "max_iterations takes 0 to 1000, not -1"),
    (lambda: njsdof.adjust(ONES, 0.01, GB, max_iterations=10**6), ValueError,
     "max_iterations takes 0 to 1000, not 1000000"),
    (lambda: njsdof.process(ONES, 0.01, highpass=0.1, pad=True), ValueError,
     'pad must be "auto", "none", None or a length in seconds, not True'),
    (lambda: njsdof.process(ONES, 0.01, highpass=0.1, pad=[1]), ValueError,
     'pad must be "auto", "none", None or a length in seconds, not [1]'),
    (lambda: njsdof.generate(GB, duration="long"), ValueError,
     "duration must be a number of seconds or None, not 'long'"),
    (lambda: njsdof.generate(GB, pga=[1]), ValueError,
     "pga must be a number in g or a word, not [1]"),
    (lambda: njsdof.generate(GB, threads=10**6), ValueError,
     "threads takes 0 (one per core) to 9999, not 1000000"),
    (lambda: njsdof.generate(GB, damping=0), ValueError,
     "A record is matched at a damping ratio above 0 and below 1, not 0."),
    (lambda: njsdof.adjust(np.zeros(3000), 0.01, GB), ValueError,
     "The record's samples are all 0: there is no motion to match."),
]


@pytest.mark.parametrize("call, kind, message", BAD)
def test_bad_arguments_name_the_argument_and_the_reason(call, kind, message):
    with pytest.raises(kind) as raised:
        call()
    assert str(raised.value) == message


def test_a_path_that_is_not_utf8_keeps_its_message(tmp_path):
    with pytest.raises(OSError) as raised:
        njsdof.read_record(bytes(tmp_path) + b"/\xff\xfe.AT2")
    assert str(raised.value).startswith('Record file "') and "\\xff\\xfe.AT2" in str(raised.value)
    assert "No such file or directory" in str(raised.value)


def test_a_record_named_in_bytes_that_are_not_utf8_is_read(tmp_path):
    path = bytes(tmp_path) + b"/\xff\xfe.AT2"
    with open(path, "wb") as f:
        f.write((SOURCE / "examples" / "suite" / "SYN1.AT2").read_bytes())
    record = njsdof.read_record(path)
    assert record.dt == 0.01 and len(record.samples) == 3000
    assert record.path.encode("utf-8", "surrogateescape") == path


def test_dt_and_unit_apply_to_records_that_state_none():
    """A record that states its own dt and unit keeps them; the dt= and unit= it contradicts
    are said once each in a warning; the record that states none takes them."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        r = njsdof.match([SYN1, PLAIN], "asce7,sds=1,sd1=0.6,tl=8", [1], dt=0.02,
                         unit="cm/s^2", method="none")
    said = [str(w.message) for w in caught if issubclass(w.category, UserWarning)]
    assert said == [
        f'Record "{SYN1}" states a time step of 0.01 s, which it keeps: dt 0.02 s is for records '
        "that state none",
        f'Record "{SYN1}" states its unit as g, which it keeps: unit cm/s^2 is for records that '
        "state none",
    ]
    assert [m["name"] for m in r["members"]] == [SYN1, PLAIN]
    # Unscaled (method none): the PGA in g of each record in its own unit.
    syn1 = njsdof.read_record(SYN1)
    plain = njsdof.read_record(PLAIN)
    assert r["members"][0]["pga_g"] == pytest.approx(np.abs(syn1.samples).max(), rel=1e-12)
    assert r["members"][1]["pga_g"] == pytest.approx(np.abs(plain.samples).max() / 980.665,
                                                     rel=1e-12)


def test_a_record_that_cannot_be_scaled_is_left_out(tmp_path):
    """A record without motion is named (warning and left_out) and the others are matched as
    they would be alone."""
    zeros = tmp_path / "zeros.txt"
    zeros.write_text("0\n" * 500)
    target = "asce7,sds=1,sd1=0.6,tl=8"
    alone = njsdof.match([SYN1], target, [1])
    with pytest.warns(UserWarning, match="has no motion") as caught:
        r = njsdof.match([str(zeros), SYN1], target, [1], dt=0.01, unit="g")
    assert [str(w.message) for w in caught] == [
        f'Record "{zeros}" has no motion (PGA 0): it cannot be scaled.']
    assert r["left_out"] == [{"name": str(zeros),
                              "reason": f'Record "{zeros}" has no motion (PGA 0): it cannot be '
                                        "scaled."}]
    assert [m["name"] for m in r["members"]] == [SYN1]
    assert r["members"][0]["factor"] == alone["members"][0]["factor"]


def test_a_path_with_a_nul_is_refused_and_nothing_written(tmp_path):
    # The path ended at the NUL before: the record went to a file of another name.
    with pytest.raises(ValueError) as raised:
        njsdof.write_record(str(tmp_path / "a\0b.txt"), ONES, 0.01)
    assert str(raised.value) == "path holds a NUL character, which no file name has"
    assert list(tmp_path.iterdir()) == []
    # A path-like or bytes path is taken as it is.
    assert njsdof.write_record(tmp_path / "c.txt", ONES, 0.01) == [str(tmp_path / "c.txt")]
    assert njsdof.write_record(bytes(tmp_path / "d.txt"), ONES, 0.01) == [str(tmp_path / "d.txt")]
