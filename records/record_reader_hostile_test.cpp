// Tests of the record reader on hostile and broken files: lines made to make pattern matching
// recurse or backtrack, a NUL in the text, a time column with a gap, time steps no record can
// have, header counts that lie, scale factors beyond the range of numbers, and files far too
// large to be records. Each is refused with a message naming the file and, where there is
// one, the line, or read as what it is.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "records/record_reader.h"
#include "testing/test_support.h"

namespace nj {
namespace {

std::string Fixture(const std::string& name) { return NJ_TEST_DATA "/records/" + name; }

// The text with its line i (from 0) replaced; lines end with LF.
std::string WithLine(const std::string& text, std::size_t i, const std::string& line) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < i; ++k) start = text.find('\n', start) + 1;
  const std::size_t end = text.find('\n', start);
  return text.substr(0, start) + line + text.substr(end);
}

struct HostileCase {
  const char* name;
  std::string bytes;
  std::string message;  // after "Record file \"<name>\""; empty when the file is read
  std::vector<long double> samples;
};

class RecordHostileTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(RecordHostileTest, IsRefusedOrReadAsWhatItIs) {
  const HostileCase& c = GetParam();
  const std::string name = std::string(c.name) + ".txt";
  if (c.message.empty()) {
    EXPECT_EQ(ReadRecordBytes(c.bytes, name).samples, c.samples);
  } else {
    EXPECT_ERROR_MESSAGE(ReadRecordBytes(c.bytes, name),
                         "Record file \"" + name + "\"" + c.message);
  }
}

const std::string kDigits(40000, '7');
const std::string kBlanks(40 * 1024, ' ');

// 1,000 rows of "<t> <a>" at 0.01 s, the row at 5.00 s left out.
std::string TimeColumnWithGap() {
  std::string text;
  for (int k = 0; k < 1000; ++k) {
    if (k == 500) continue;
    text += std::to_string(k / 100) + "." + (k % 100 < 10 ? "0" : "") + std::to_string(k % 100) +
            " 0.5\n";
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, RecordHostileTest,
    ::testing::Values(
        // Lines that made the format patterns recurse (and overflow the stack) or backtrack
        // for minutes: each must be looked at in time linear in its length.
        HostileCase{"digits",
                    kDigits + "\n0.5\n",
                    ", line 1: '" + kDigits + "' is not a valid floating point value",
                    {}},
        HostileCase{"blanks", kBlanks + "0.5\n" + kBlanks + "0.25\n", "", {0.5L, 0.25L}},
        HostileCase{"npts",
                    "NPTS=" + kDigits + ", DT=0.01\n0.5\n",
                    ", line 1: '" + kDigits + "' is not a count",
                    {}},
        HostileCase{
            "cgs_blanks",
            "1 points of accel data equally spaced at .01 sec, in " + std::string(400, ' ') + "x\n",
            ": holds no samples: it is not a record file of a format the reader knows",
            {}},
        HostileCase{"cgs_blanks_then_format",
                    "1 points of accel data equally spaced at .01 sec, in " +
                        std::string(400, ' ') + "x (8f10.6)\n  0.500000\n",
                    "",
                    {0.5L}},
        // A NUL is refused where it stands, not taken for the end of the file.
        HostileCase{"nul",
                    std::string("0.1\n0.2\n0.3\n\0\n0.4\n0.9\n", 21),
                    ", line 4: holds a NUL character (code 0); a record file is text",
                    {}},
        HostileCase{"nul_in_line",
                    std::string("0.1\r\n0.2\r\n0.3\0 0.9\r\n", 20),
                    ", line 3: holds a NUL character (code 0); a record file is text",
                    {}},
        HostileCase{"nul_utf16",
                    test::Utf16WithMark(std::string("0.1\n0.2\n0.3\0\n0.9\n", 17), false),
                    ", line 3: holds a NUL character (code 0); a record file is text",
                    {}},
        // A time column with a row missing is not uniform, however close its times stay to
        // uniform ones.
        HostileCase{"gap_of_1000",
                    TimeColumnWithGap(),
                    ", line 501: the time column is not uniform: the step from 4.99 to 5.01 is "
                    "0.02 where the mean step is 0.01001",
                    {}},
        HostileCase{"gap_of_5",
                    "0.00 1\n0.01 2\n0.02 3\n0.04 4\n0.05 5\n",
                    ", line 4: the time column is not uniform: the step from 0.02 to 0.04 is "
                    "0.02 where the mean step is 0.01250",
                    {}},
        // Time steps no record has: from the header, from a count-and-dt line, from times.
        HostileCase{"peer_huge_dt",
                    "PEER NGA STRONG MOTION DATABASE RECORD\nx, 1/1/2000, S, 0\n"
                    "ACCELERATION TIME SERIES IN UNITS OF G\nNPTS=      2, DT=1e308 SEC\n"
                    "0.1 0.2\n",
                    ", line 4: the time step 1e308 s is outside the range of a record's time "
                    "step, 0.000001 s to 10 s",
                    {}},
        HostileCase{"peer_tiny_dt",
                    "PEER NGA STRONG MOTION DATABASE RECORD\nx, 1/1/2000, S, 0\n"
                    "ACCELERATION TIME SERIES IN UNITS OF G\nNPTS=      3, DT=1E-300 SEC\n"
                    "0.1 0.2 0.3\n",
                    ", line 4: the time step 1E-300 s is outside the range of a record's time "
                    "step, 0.000001 s to 10 s",
                    {}},
        HostileCase{"count_and_dt",
                    "3 1e-8\n0.1\n0.2\n0.3\n",
                    ", line 1: the time step 1E-8 s is outside the range of a record's time "
                    "step, 0.000001 s to 10 s",
                    {}},
        HostileCase{"time_column_slow",
                    "0 0.1\n20 0.2\n40 0.3\n",
                    ", line 2: the time step 20 s is outside the range of a record's time "
                    "step, 0.000001 s to 10 s (from the time column)",
                    {}},
        HostileCase{"edges_of_the_range", "2 10\n0.1\n0.2\n", "", {0.1L, 0.2L}},
        // A line of separators alone among columns holds no value (and no first token, whose
        // printing a time column's places are taken from).
        HostileCase{"separators_alone_between_rows",
                    "0.1,0.2\n;;;\n0.3,0.4\n",
                    ", line 2: holds 0 values where the lines before it hold 2",
                    {}},
        HostileCase{"separators_alone_first",
                    ";;;\n0.1,0.2\n0.3,0.4\n",
                    ", line 2: holds 2 values where the lines before it hold 0",
                    {}},
        // Separators alone after a header: rows without values, not columns to check.
        HostileCase{"separators_only",
                    "\x01\x08"
                    "11 \n; \n;",
                    ": holds no samples: it is not a record file of a format the reader knows",
                    {}}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// Broken headers of the database formats, made from the good fixtures.
TEST(RecordReaderHeaderLies, KnetScaleBeyondTheRangeOfNumbers) {
  const std::string knet = test::ReadFile(Fixture("knet.NS"));
  const std::string bytes = WithLine(knet, 13, "Scale Factor      1e4932(gal)/1");
  EXPECT_ERROR_MESSAGE(ReadRecordBytes(bytes, "k.NS"),
                       "Record file \"k.NS\", line 14: the scale factor '1e4932(gal)/1' takes "
                       "the counts beyond the range of numbers; expected "
                       "<numerator>(gal)/<denominator> giving accelerations in cm/s^2");
  const std::string fast = WithLine(knet, 10, "Sampling Freq(Hz) 100000000Hz");
  EXPECT_ERROR_MESSAGE(ReadRecordBytes(fast, "k.NS"),
                       "Record file \"k.NS\", line 11: the sampling frequency '100000000Hz' is "
                       "outside 0.1 Hz to 1000000 Hz (the range of a record's time step, "
                       "0.000001 s to 10 s)");
}

TEST(RecordReaderHeaderLies, CosmosCountsThatLie) {
  const std::string cosmos = test::ReadFile(Fixture("cosmos.V2c"));
  // Fewer values a line than the data hold: the End-of-data line is where value 7 is due.
  EXPECT_ERROR_MESSAGE(
      ReadRecordBytes(WithLine(cosmos, 48,
                               "       7 acceleration pts, approx    0 secs, "
                               "units=cm/sec2(04),Format=(3F10.6)"),
                      "c.V2c"),
      "Record file \"c.V2c\", line 52: value 7 of the 7 stated was expected, but the line holds "
      "text: 'End-of-data for ChanBNZ acceleration'");
  // Text and comment lines beyond the file.
  EXPECT_ERROR_MESSAGE(
      ReadRecordBytes(WithLine(cosmos, 0,
                               "Corrected acceleration    (Format v01.20 with 999999999999999 "
                               "text lines) Src: synthetic"),
                      "c.V2c"),
      "Record file \"c.V2c\", line 1: the header states 999999999999999 text lines, more than "
      "the file holds (52 lines)");
  EXPECT_ERROR_MESSAGE(
      ReadRecordBytes(WithLine(cosmos, 45, "999 Comment line(s) follow, each starting with a |"),
                      "c.V2c"),
      "Record file \"c.V2c\", line 46: the header states 999 comment lines, more than the file "
      "holds (52 lines)");
  // A sampling interval (real header value 62, ms) no record has.
  const std::size_t at = cosmos.find("5.000000       0.035000");
  std::string slow = cosmos;
  slow.replace(at, 8, "20000.00");
  EXPECT_ERROR_MESSAGE(ReadRecordBytes(slow, "c.V2c"),
                       "Record file \"c.V2c\", line 49: the sampling interval of real header "
                       "value 62, 20000.000000 ms, is outside the range of a record's time step, "
                       "0.000001 s to 10 s");
}

// A file far larger than any record is refused before it is read: a sparse file of 2 GiB
// takes no disk and, read whole, 2 GiB of memory.
TEST(RecordReaderSize, AFileTooLargeToBeARecordIsRefusedUnread) {
  test::ScopedTempDir dir;
  const std::string path = dir.File("sparse.txt");
  test::WriteFile(path, "0.5\n");
  std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
  EXPECT_ERROR_MESSAGE(ReadRecordFile(path),
                       "Record file \"" + path +
                           "\": is 2147483648 bytes long, more than the 1073741824 bytes a "
                           "record file may have");
}

}  // namespace
}  // namespace nj
