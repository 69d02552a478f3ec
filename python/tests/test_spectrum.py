"""spectrum() and rotd() give the very doubles nj-sdof-spectrum writes; their inputs."""
import numpy as np
import pytest

import njsdof
from conftest import DATA, SAMPLE, grid, run_spectrum

QUANTITIES = ["SD", "SV", "SA", "PSV", "PSA", "time_SD", "time_SV", "time_SA"]
ROTD_QUANTITIES = ["SD_RotD50", "SD_RotD100", "PSA_RotD50", "PSA_RotD100"]


def same_bits(actual, expected):
    actual = np.asarray(actual)
    assert actual.dtype == np.float64
    assert actual.tobytes() == np.asarray(expected, dtype=np.float64).tobytes()


@pytest.fixture(scope="module")
def sample():
    return njsdof.read_record(SAMPLE).samples


# (periods as spectrum() takes them, as --periods takes them, how many)
PERIODS = [("peer", "peer", 111), ((0.01, 10, 50), "0.01:10:50", 50),
           ([0, 0.1, 0.2, 1, 7.5], "0,0.1,0.2,1,7.5", 5)]
SETTINGS = [("exact", "auto", [0.05]), ("exact", "off", [0.05, 0.02]),
            ("classic", "auto", [0.05, 0.1])]


@pytest.mark.parametrize("periods,periods_text,count", PERIODS)
@pytest.mark.parametrize("method,refine,dampings", SETTINGS)
def test_sample_record_bit_equal_to_the_program(sample, periods, periods_text, count, method,
                                                refine, dampings):
    # The program refuses --refine with the classic method, which is never refined; spectrum()
    # ignores it.
    refine_option = ["--refine", refine] if method == "exact" else []
    rows = run_spectrum("--dt", "0.02", "--periods", periods_text, "--damping",
                        ",".join(map(str, dampings)), "--method", method, *refine_option, SAMPLE)
    s = njsdof.spectrum(sample, 0.02, periods=periods, dampings=dampings, method=method,
                        refine=refine)
    same_bits(s.periods, [float(r["period"]) for r in rows[:count]])
    same_bits(s.dampings, dampings)
    for q in QUANTITIES:
        assert getattr(s, q).shape == (len(dampings), count)
        same_bits(getattr(s, q), grid(rows, q, len(dampings), count))


def test_a_record_stating_dt_and_unit_scaled_as_the_program_scales():
    path = DATA / "spectrum" / "pair_h1.at2"
    rows = run_spectrum("--scale", "981", "--periods", "0,0.05,0.5,2", path)
    r = njsdof.read_record(path, scale=981)
    assert r.dt == 0.01 and r.unit == "g"
    s = njsdof.spectrum(r.samples, r.dt, periods=[0, 0.05, 0.5, 2])
    for q in QUANTITIES:
        same_bits(getattr(s, q), grid(rows, q, 1, 4))


def test_rotd_bit_equal_to_the_program():
    h1, h2 = DATA / "spectrum" / "pair_h1.at2", DATA / "spectrum" / "pair_h2.at2"
    rows = run_spectrum("--rotd", "--damping", "0.05,0.1", h1, h2)
    a, b = njsdof.read_record(h1), njsdof.read_record(h2)
    s = njsdof.rotd(a.samples, b.samples, a.dt, dampings=[0.05, 0.1])
    same_bits(s.periods, [float(r["period"]) for r in rows[:111]])
    for q in ROTD_QUANTITIES:
        assert getattr(s, q).shape == (2, 111)
        same_bits(getattr(s, q), grid(rows, q, 2, 111))


def test_threads_give_identical_results(sample):
    runs = [njsdof.spectrum(sample, 0.02, dampings=[0.02, 0.05], threads=t) for t in (1, 2, 0)]
    for q in QUANTITIES:
        for other in runs[1:]:
            same_bits(getattr(other, q), getattr(runs[0], q))
    r1 = njsdof.rotd(sample, sample[::-1], 0.02, periods=[0.05, 1], threads=1)
    r2 = njsdof.rotd(sample, sample[::-1], 0.02, periods=[0.05, 1], threads=2)
    for q in ROTD_QUANTITIES:
        same_bits(getattr(r2, q), getattr(r1, q))


def test_other_dtypes_and_layouts_are_converted(sample):
    periods = [0.05, 0.3, 2]
    as_float64 = lambda a: njsdof.spectrum(np.asarray(a, dtype=np.float64), 0.02, periods=periods)
    small = sample.astype(np.float32)
    integers = np.round(sample * 1000).astype(np.int32)
    every_other = np.repeat(sample, 2)[::2]  # a strided view of the same values
    assert not every_other.flags.c_contiguous
    cases = [(small, as_float64(small)), (integers, as_float64(integers)),
             (list(integers), as_float64(integers)), (every_other, as_float64(sample))]
    for given, expected in cases:
        got = njsdof.spectrum(given, 0.02, periods=periods)
        for q in QUANTITIES:
            same_bits(getattr(got, q), getattr(expected, q))
    # periods and dampings as arrays of any dtype, or one number
    s = njsdof.spectrum(sample, 0.02, periods=np.array([1], dtype=np.int64), dampings=np.float32(0.25))
    t = njsdof.spectrum(sample, 0.02, periods=1.0, dampings=0.25)
    same_bits(s.SD, t.SD)
    assert s.SD.shape == (1, 1)


@pytest.mark.parametrize("value", [np.nan, np.inf, -np.inf])
def test_non_finite_samples_are_refused(sample, value):
    a = sample.copy()
    a[100] = value
    with pytest.raises(ValueError, match=r"^The record holds a sample that is not a finite number\.$"):
        njsdof.spectrum(a, 0.02)
    with pytest.raises(ValueError, match="not a finite number"):
        njsdof.rotd(sample, a, 0.02)


@pytest.mark.parametrize("kwargs,message", [
    (dict(dt=0), r"^The time step must be a positive number of seconds, not 0\.$"),
    (dict(dt=float("nan")), "time step must be a positive"),
    (dict(periods=[1, -0.5]), r"^A period must be zero or a positive number of seconds, not -0\.5\.$"),
    (dict(periods=[float("nan")]), "A period must be"),
    (dict(dampings=[0.05, 1]), r"^A damping ratio must be at least 0 and below 1, not 1\.$"),
    (dict(periods=(1, 0.1, 5)), "Log-spaced periods need"),
    (dict(periods="PEER"), "periods must be"),
    (dict(method="fast"), "method must be"),
    (dict(refine="on"), "refine must be"),
    (dict(threads=-1), "threads must be"),
    (dict(periods=[[1, 2]]), "periods must be a number or a 1-D sequence"),
])
def test_bad_settings_raise_value_error(sample, kwargs, message):
    args = dict(dt=0.02)
    args.update(kwargs)
    with pytest.raises(ValueError, match=message):
        njsdof.spectrum(sample, **args)


def test_bad_shapes_raise_value_error(sample):
    with pytest.raises(ValueError, match="samples must be a 1-D array, not 2-D"):
        njsdof.spectrum(np.zeros((3, 4)), 0.02)
    with pytest.raises(ValueError, match=r"^The record has no samples\.$"):
        njsdof.spectrum([], 0.02)
    with pytest.raises(ValueError):
        njsdof.rotd(sample, sample[:-1], 0.02)


def test_a_tuple_of_three_with_an_int_count_is_log_spaced_a_list_is_not(sample):
    log = njsdof.spectrum(sample, 0.02, periods=(0.1, 10, 3))
    assert log.periods[0] == 0.1 and log.periods[2] == 10 and abs(log.periods[1] - 1) < 1e-15
    listed = njsdof.spectrum(sample, 0.02, periods=[0.1, 10, 3])
    same_bits(listed.periods, [0.1, 10, 3])
    floats = njsdof.spectrum(sample, 0.02, periods=(0.1, 10, 3.0))
    same_bits(floats.periods, [0.1, 10, 3])
