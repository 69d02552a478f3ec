#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/ (run from any folder).

The seeds are small inputs of the project's own that reach the main paths of each target;
the fuzzer grows its own corpus from them."""
import math
import pathlib
import struct
from fractions import Fraction

HERE = pathlib.Path(__file__).resolve().parent


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


# record_import: the first byte picks the field texts (0: the window's starting texts).
three = b"0.1\r\n-0.25\r\n0.05\r\n"
sine = "".join(f"{math.sin(i / 7) * 0.3:.6f}\n" for i in range(200)).encode()
for name, choice, body in [
    ("three_lines", 0, three),
    ("utf8_mark", 0, b"\xef\xbb\xbf" + three),
    ("utf16le", 0, b"\xff\xfe" + three.decode().encode("utf-16-le")),
    ("utf16be", 0, b"\xfe\xff" + three.decode().encode("utf-16-be")),
    ("bad_line", 0, b"0.1\nabc\n0.2\n"),
    ("number_forms", 0, b"  1.5  \n.5\n5.\n+2\n1E-3\n-0.0004\n"),
    ("nul_ends_text", 0, b"1\n2\x003\n"),
    ("empty", 0, b""),
    ("one_sample", 0, b"1\n"),
    ("sine", 0, sine),
    ("sine_short_period", 0x01 | 0x04, sine),
    ("huge_scale", 0x80, b"1e10\n-1e10\n1\n"),
    ("negative_damping", 0x30, sine),
    ("invalid_utf8", 0, b"\xef\xbb\xbf1\n\xc3\x28\n"),
]:
    write("record_import", name, bytes([choice]) + body)

# number_read: the first byte picks the separator (0 ".", 1 ",").
for i, (sep, text) in enumerate([
    (0, b" -1.5E-3 "), (1, b"2,5"), (0, b"."), (0, b"-."), (0, b"1e"), (0, b"1e+"),
    (0, b"INF"), (0, b"1.18973149535723176502e+4932"), (0, b"1.2e4932"), (0, b"3e-4951"),
    (0, b"12345678901234567890123"), (0, b"0.000000000000000000000000001234"), (0, b"  "),
    (0, b"+"), (0, b"1 2"), (0, b"\t1"), (1, b"1.5"), (0, b"00000000000000000000001e-30"),
    (0, b"1e99999999999999999999"), (0, b"123456789012345678901234567890e-10"),
    # The plain reading's bounds: 19/20 digits, 10^+-27/28, runs of eight digits, zeros.
    (0, b"9999999999999999999"), (0, b"18446744073709551615"), (0, b"1e27"), (0, b"1e-28"),
    (0, b"0.000000000000000000000000001"), (0, b"00000000000000000000000001.5"),
    (0, b"-0.012345"), (1, b"-12345678,12345678"), (0, b"1.0000000000000000000"),
    (0, b"+.5E+0026"), (0, b"0e9999"),
]):
    write("number_read", f"text_{i:02d}", bytes([sep]) + text)


# number_write: 8 bytes of mantissa, 2 of binary exponent, decimals, sign and separator.
def value_seed(value, decimals, negative=False, comma=False):
    value = Fraction(value)
    if value == 0:
        mantissa, exponent = 0, 0
    else:
        k = 0
        while value * Fraction(2) ** k >= 2 ** 64:
            k -= 1
        while value * Fraction(2) ** k < 2 ** 63:
            k += 1
        mantissa = round(value * Fraction(2) ** k)
        exponent = 63 - k
    flags = (1 if negative else 0) | (2 if comma else 0)
    return struct.pack("<Qh", mantissa, exponent) + bytes([decimals, flags])


for i, (value, decimals, negative, comma) in enumerate([
    (Fraction(17, 16), 3, False, False),            # 1.0625: a tie at the third decimal
    (Fraction(4, 10000), 3, True, False),           # -0.0004 writes 0.000
    (Fraction(1, 3), 17, False, True),
    (Fraction(10) ** 18, 3, False, False),          # the scientific form begins
    (Fraction(10) ** 18 - 1, 0, True, False),
    (Fraction(123456789012345675, 10), 0, False, False),  # a tie at the 18th digit
    (Fraction(5, 10 ** 17), 17, False, False),
    (Fraction(0), 5, True, False),
    (Fraction(2) ** 16000, 2, False, False),
    (Fraction(1, 2 ** 16440), 17, False, False),
]):
    write("number_write", f"value_{i:02d}", value_seed(value, decimals, negative, comma))

# record_reader: the first byte picks the file name (its extension) and the options.
for name, choice, body in [
    ("plain", 0, three),
    ("several_per_line", 0, b"0.1 -0.25 0.05 0.2\n0.3 0.1\n"),
    ("time_first_columns", 2, b"0.00 0.1\n0.02 -0.25\n0.04 0.05\n"),
    ("csv", 2, b"time,acc\n0.00,0.1\n0.02,-0.25\n0.04,0.05\n"),
    ("require_dt", 0x10, three),
    ("second_column", 0x08, b"1 2 3\n4 5 6\n"),
    ("sine", 0, sine),
]:
    write("record_reader", name, bytes([choice]) + body)

# record_formats: the first byte picks the format's reader (byte % 6: K-NET, ESM, COSMOS, CGS,
# PEER, plain text) and, in bits 4-5, the file name; the rest is a file of the test suite.
DATA = HERE.parent / "tests" / "data" / "records"
for name, choice, fixture in [
    ("knet", 0, "knet.NS"),
    ("kiknet", 0, "kiknet.EW2"),
    ("esm", 1, "esm.ASC"),
    ("cosmos", 2, "cosmos.V2c"),
    ("cosmos_two_channels", 2, "cosmos_two_channels.V2c"),
    ("cgs", 3, "cgs.V2"),
    ("peer_west2", 4 | 0x10, "peer_west2.AT2"),
    ("peer_west1", 4 | 0x10, "peer_west1.at2"),
    ("plain_time_columns", 5, "plain_time_two_columns.txt"),
    ("plain_count_and_dt", 5, "plain_count_and_dt.txt"),
]:
    write("record_formats", name, bytes([choice]) + (DATA / fixture).read_bytes())
# Lines that a backtracking or recursive matcher cannot take.
write("record_formats", "cgs_blanks", bytes([3]) +
      b"1 points of accel data equally spaced at .01 sec, in " + b" " * 400 + b"x\n")
write("record_formats", "peer_long_npts", bytes([4]) + b"NPTS=" + b"7" * 4000 + b", DT=0.01\n")
