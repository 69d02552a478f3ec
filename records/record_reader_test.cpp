// Tests of the record reader over small files made for them (tests/data/records/): every
// format and variant it reads, the values and time step exactly, and every refusal with its
// message. Expected values are long double literals, which the compiler rounds correctly to
// the extended format, as the import's reading does.
#include "records/record_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/sample_scale.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// NJ_TEST_DATA must expand to a string literal, since it is joined to "/records/" by the compiler
// before the name is appended. Messages print the path as given, so the refusal tests build the
// expected text from this same string.
std::string Fixture(const std::string& name) { return NJ_TEST_DATA "/records/" + name; }

using Values = std::vector<long double>;
using Unit = AccelerationUnit;

// The L suffix matters: a literal without it is first rounded to double, and where long double is
// wider the exact comparison of the samples would then fail. Several PEER fixtures share this
// list, so differences in header, padding or line endings must not change a value.
const Values kPeerA = {.4205629E-02L,  -.1171122E-02L, .0000000E+01L, .1234567E+00L,
                       -.2500000E+00L, .3141592E-02L,  -.1234500E-05L};
// The same motion as kPeerA with one digit before the point and one more digit in all. The lists
// cannot be merged: the sixth value is 3.1415926E-03 here and .3141592E-02 there.
const Values kPeerNew = {4.2056290E-03L,  -1.1711220E-03L, 0.0000000E+00L, 1.2345670E-01L,
                         -2.5000000E-01L, 3.1415926E-03L,  -1.2345000E-06L};
// Six digits a value, so these are kPeerA rounded, such as 0.420563E-02 for .4205629E-02, and need
// a list of their own.
const Values kPeerWest1 = {0.420563E-02L,  -0.117112E-02L, 0.000000E+01L, 0.123457E+00L,
                           -0.250000E+00L, 0.314159E-02L,  -0.123450E-05L};
// Nine values at eight a line: the last line holds a single value, so a short last line must be
// taken as the end of the data and not as a line of the wrong width.
const Values kEightALine = {0.00630L, 0.00364L,  0.00099L, -0.00428L, -0.10000L,
                            0.12345L, -0.00001L, 0.50000L, 0.25000L};
const Values kPlain = {0.1L, -0.25L, 0.05L, 1.5E-3L, 2.0L, 0.5L, 5.0L};
const Values kCosmos = {1.171726L, -12.626200L, 0.500000L, -10.123456L,
                        2.000000L, -0.000001L,  3.250000L};
const Values kCgs = {1.171726L,  -12.626200L, 0.0L,  -10.5L, 5.25L,
                     -0.123456L, 7.0L,        -1.0L, 2.5L,   -99.123456L};
// The third value is a negative zero on purpose. It is what gives the sign check in the reading
// test something that equality alone would miss.
const Values kEsm = {0.039333L, -0.041439L, -0.0L, 0.300022L, -0.123456L, 0.000001L};

// One good fixture and everything its record must say. The fixture name also becomes the test's
// name, so it may appear only once in the list.
struct ReadCase {
  const char* fixture;
  const char* format;
  // Compared exactly, without tolerance. nullopt demands that the record has no time step; it does
  // not mean that the step goes unchecked.
  std::optional<double> dt;
  Unit unit;
  Values samples;
  // Compared as a whole list, so the order of the notes counts, and a note too many fails as
  // surely as one missing.
  std::vector<std::string> notes;
};

class RecordReadTest : public ::testing::TestWithParam<ReadCase> {};

// Reads with the default options: no column is named and no time step is required. A plain file
// without a time step therefore passes here, though the same file is refused when require_dt is
// set.
TEST_P(RecordReadTest, ReadsValuesTimeStepAndUnitExactly) {
  const ReadCase& c = GetParam();
  const Record r = ReadRecordFile(Fixture(c.fixture));
  EXPECT_EQ(r.format, c.format);
  EXPECT_EQ(r.dt, c.dt);
  EXPECT_EQ(r.unit, c.unit);
  // This must stop the test rather than only record a failure, because the loop indexes both lists
  // by the expected size and would run past the end of a shorter record.
  ASSERT_EQ(r.samples.size(), c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    EXPECT_EQ(r.samples[i], c.samples[i]) << "sample " << i;
    // 0.0 and -0.0 compare equal, so the line above cannot see a lost sign. A reader that parsed
    // "-0.0" as the negative of nothing, or through an integer, would pass there and fail here.
    EXPECT_EQ(std::signbit(r.samples[i]), std::signbit(c.samples[i])) << "sample " << i;
  }
  EXPECT_EQ(r.notes, c.notes);
}

const std::vector<std::string> kNoNotes;

// Cases that share a value list are variants of one content. The two-channel COSMOS file, for
// example, must give the samples of the one-channel file and differ only in its note, which shows
// that the second channel is not appended to the first.
INSTANTIATE_TEST_SUITE_P(
    Formats, RecordReadTest,
    ::testing::Values(
        // PEER, the 1999-2000 database: "NPTS=  n, DT= x SEC", "dt=" without a unit, and a
        // copy with CR CR LF endings and a line padded to 80 columns.
        ReadCase{"peer_smd.AT2", "PEER .AT2 (PEER Strong Motion Database)", 0.01, Unit::kG, kPeerA,
                 kNoNotes},
        ReadCase{"peer_smd_lower_dt.AT2", "PEER .AT2 (PEER Strong Motion Database)", 0.02, Unit::kG,
                 kPeerA, kNoNotes},
        ReadCase{"peer_crcrlf.AT2", "PEER .AT2 (PEER Strong Motion Database)", 0.01, Unit::kG,
                 kPeerA, kNoNotes},
        // NGA-West1: numbers first, labels last, from column 1 or after blanks.
        ReadCase{"peer_west1.at2", "PEER .AT2 (NGA-West1)", 0.005, Unit::kG, kPeerWest1, kNoNotes},
        ReadCase{"peer_west1_blanks.at2", "PEER .AT2 (NGA-West1)", 0.005, Unit::kG, kPeerWest1,
                 kNoNotes},
        // NGA-West2: trailing comma and 75-column padding (the last data line too), the newer
        // number style, CRLF without padding, filter text after DT, hand-edited blanks.
        ReadCase{"peer_west2.AT2", "PEER .AT2 (NGA-West2)", 0.005, Unit::kG, kPeerA, kNoNotes},
        ReadCase{"peer_west2_new_style.AT2", "PEER .AT2 (NGA-West2)", 0.005, Unit::kG, kPeerNew,
                 kNoNotes},
        ReadCase{"peer_west2_crlf.AT2", "PEER .AT2 (NGA-West2)", 0.05, Unit::kG, kPeerNew,
                 kNoNotes},
        ReadCase{"peer_pole.AT2", "PEER .AT2 (NGA-West2)", 0.01, Unit::kG, kPeerA, kNoNotes},
        ReadCase{"peer_hand_edited.AT2", "PEER .AT2 (NGA-West2)", 0.02, Unit::kG, kPeerA, kNoNotes},
        // Free text over a PEER-like count line; 8F10.5 data, no break after the last line.
        ReadCase{"peer_free_text.AT2", "PEER-style .AT2", 0.02, Unit::kUnknown, kEightALine,
                 kNoNotes},
        ReadCase{"esm.ASC", "ESM ASCII (DYNA 1.2)", 0.005, Unit::kCentimetrePerSecondSquared, kEsm,
                 kNoNotes},
        ReadCase{"afad.asc", "ESM ASCII (DYNA 1.2)", 0.01, Unit::kCentimetrePerSecondSquared, kEsm,
                 kNoNotes},
        ReadCase{"cosmos.V2c", "COSMOS V2", 0.005, Unit::kCentimetrePerSecondSquared, kCosmos,
                 kNoNotes},
        ReadCase{"cosmos_two_channels.V2c",
                 "COSMOS V2",
                 0.005,
                 Unit::kCentimetrePerSecondSquared,
                 kCosmos,
                 {"Channel 1 of 2 taken"}},
        ReadCase{"cosmos_v1_g.v1", "COSMOS V1", 0.01, Unit::kG, Values{0.001L, -0.002L, 0.003L},
                 kNoNotes},
        ReadCase{"cgs.V2",
                 "CGS V2",
                 0.02,
                 Unit::kCentimetrePerSecondSquared,
                 kCgs,
                 {"Channel 1 of 2 taken"}},
        // Plain text, every line ending, a byte-order mark, padding, no final break, UTF-16.
        ReadCase{"plain_lf.txt", "Plain text", std::nullopt, Unit::kUnknown, kPlain, kNoNotes},
        ReadCase{"plain_crlf.txt", "Plain text", std::nullopt, Unit::kUnknown, kPlain, kNoNotes},
        ReadCase{"plain_cr.txt", "Plain text", std::nullopt, Unit::kUnknown, kPlain, kNoNotes},
        ReadCase{"plain_crcrlf.txt", "Plain text", std::nullopt, Unit::kUnknown, kPlain, kNoNotes},
        ReadCase{"plain_bom.txt", "Plain text", std::nullopt, Unit::kUnknown, kPlain, kNoNotes},
        ReadCase{"plain_padded.txt", "Plain text", std::nullopt, Unit::kUnknown, kPlain, kNoNotes},
        ReadCase{"plain_no_final_break.txt", "Plain text", std::nullopt, Unit::kUnknown, kPlain,
                 kNoNotes},
        ReadCase{"plain_utf16le.txt", "Plain text", std::nullopt, Unit::kUnknown, kPlain, kNoNotes},
        ReadCase{"plain_comments_header.txt",
                 "Plain text",
                 std::nullopt,
                 Unit::kUnknown,
                 kPlain,
                 {"1 header line skipped"}},
        ReadCase{"plain_eight_a_line.txt",
                 "Plain text",
                 std::nullopt,
                 Unit::kUnknown,
                 kEightALine,
                 {"8 values a line, read in row order"}},
        ReadCase{"plain_five_full_lines.txt",
                 "Plain text",
                 std::nullopt,
                 Unit::kUnknown,
                 Values{0.1L, 0.2L, 0.3L, 0.4L, 0.5L, -0.1L, -0.2L, -0.3L, -0.4L, -0.5L},
                 {"5 values a line, read in row order"}},
        // Time first: dt from the time column.
        ReadCase{"plain_time_two_columns.txt",
                 "Plain text",
                 0.005,
                 Unit::kUnknown,
                 Values{6.1130000e-02L, -1.2300000e-02L, 4.5600000e-02L, 0.0L, -1.0000000e-01L},
                 {"Column 2 of 2 taken; time step from column 1"}},
        ReadCase{"plain_time_zero_row.txt",
                 "Plain text",
                 0.02,
                 Unit::kUnknown,
                 Values{0.0L, -0.00666L, 0.0125L, -0.003L},
                 {"Column 2 of 2 taken; time step from column 1"}},
        ReadCase{"plain_time_four_columns.txt",
                 "Plain text",
                 0.02,
                 Unit::kUnknown,
                 Values{1.0L, 2.0L, 3.0L},
                 {"Column 2 of 4 taken; time step from column 1",
                  "The time column starts at 0.02 s; its first sample is taken as t = 0"}},
        // Times printed to 3 places for a step of 0.0025 s.
        ReadCase{"plain_time_rounded.txt",
                 "Plain text",
                 0.0025,
                 Unit::kUnknown,
                 Values{0.1L, 0.2L, 0.3L, 0.4L, 0.5L, 0.6L, 0.7L, 0.8L, 0.9L},
                 {"Column 2 of 2 taken; time step from column 1"}},
        ReadCase{"plain_csv_comments.csv",
                 "Plain text",
                 0.01,
                 Unit::kUnknown,
                 Values{-1.340300e-02L, 1.5e-02L, -1.0e-03L},
                 {"Column 2 of 4 taken; time step from column 1"}},
        ReadCase{"plain_count_and_dt.txt",
                 "Plain text",
                 0.01,
                 Unit::kUnknown,
                 Values{2.42E-07L, -1.5E-03L, 3.0E-03L, 0.0L},
                 {"1 header line skipped", "The first line read as the count and the time step"}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
      // Google Test accepts only letters, digits and underscores in the name of a parameterised
      // test, so "peer_smd.AT2" becomes "peer_smd_AT2". Without this the dot would make the
      // registration fail.
      std::string name = info.param.fixture;
      // std::isalnum is defined only for the values of unsigned char and EOF. The cast below keeps
      // a negative char, possible where char is signed, out of it.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Works one count through: 7100 * 7845 / 8223790 is about 6.7730 gal. The 20 counts average
// 7077.05, which gives a mean of about 6.7511, so the first sample comes out near 0.0219. The same
// mean, to three places, is the 6.751 that the note must state.
TEST(RecordReader, KnetCountsAreScaledAndTheWholeRecordMeanRemoved) {
  const long double counts[] = {7100, 7083, 7050, 7120, 6990, 7083, 7200, 6950, 7083, 7083,
                                7100, 7000, 7150, 7083, 7040, 7090, 7083, 7060, 7110, 7083};
  // An independent plain evaluation: gal = count * 7845 / 8223790, less the mean of all.
  long double gal[20], sum = 0;
  // The assignment inside stores the scaled count and then adds it to the sum. Multiplying before
  // dividing keeps the product a whole number held exactly, so each value is rounded once, at the
  // division. The comparison below is exact, and another order of operations could differ in the
  // last bit.
  for (int i = 0; i < 20; ++i) sum += gal[i] = counts[i] * 7845.0L / 8223790.0L;
  const long double mean = sum / 20;
  const Record r = ReadRecordFile(Fixture("knet.NS"));
  EXPECT_EQ(r.format, "K-NET ASCII");
  EXPECT_EQ(r.dt, 0.05);
  EXPECT_EQ(r.unit, Unit::kCentimetrePerSecondSquared);
  ASSERT_EQ(r.samples.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r.samples[i], gal[i] - mean) << i;
  EXPECT_EQ(r.event, "2014/12/31 23:49:00 JST, M4.2");
  EXPECT_EQ(r.station, "CHB002");
  EXPECT_EQ(r.component, "N-S");
  // Record Time 2015/01/01 00:00:10 less the 15 s trigger delay, across the year's end.
  EXPECT_EQ(r.start_time, "2014/12/31 23:59:55 JST");
  // Stops here if the note is missing, since the next check reads notes[0].
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_EQ(r.notes[0],
            "Counts scaled by 7845(gal)/8223790; the whole-record mean (6.751 cm/s^2) removed");

  // This fixture holds the first eight counts of the same list with another scale. 8388608 is 2 to
  // the power 23, so the division, the sum and the mean of eight are all exact: the counts average
  // 7072, and the first sample is 28 * 2000 / 8388608, about 0.0067.
  const Record kik = ReadRecordFile(Fixture("kiknet.EW2"));
  EXPECT_EQ(kik.format, "KiK-net ASCII");
  EXPECT_EQ(kik.dt, 0.125);
  EXPECT_EQ(kik.component, "5 (surface E-W)");
  ASSERT_EQ(kik.samples.size(), 8u);
  long double s = 0, g[8];
  for (int i = 0; i < 8; ++i) s += g[i] = counts[i] * 2000.0L / 8388608.0L;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kik.samples[i], g[i] - s / 8) << i;
}

// These fields are descriptions for people, kept close to the way each format writes them. Code
// that uses them cannot expect one layout across formats, nor even between two generations of PEER
// files: one event here has a comma before its date and the other has none.
TEST(RecordReader, WhatTheFileSaysOfItself) {
  const Record peer = ReadRecordFile(Fixture("peer_west2.AT2"));
  EXPECT_EQ(peer.event, "Loma Prieta, 10/18/1989");
  EXPECT_EQ(peer.station, "Gilroy Array #6");
  EXPECT_EQ(peer.component, "67");
  const Record smd = ReadRecordFile(Fixture("peer_smd.AT2"));
  EXPECT_EQ(smd.event, "IMPERIAL VALLEY 10/15/79 2316");
  EXPECT_EQ(smd.station, "EL CENTRO ARRAY #6");
  EXPECT_EQ(smd.component, "230");
  const Record esm = ReadRecordFile(Fixture("esm.ASC"));
  EXPECT_EQ(esm.event, "CENTRAL ITALY (EMSC-20161030_0000029)");
  EXPECT_EQ(esm.station, "IT.NRC");
  EXPECT_EQ(esm.component, "HGE");
  // The start time stays in the form ESM writes, unlike the "2014/12/31 23:59:55 JST" of a K-NET
  // record. It is text to show, not a time to calculate with, unless the format is known.
  EXPECT_EQ(esm.start_time, "20161030_064017.870");
  const Record cosmos = ReadRecordFile(Fixture("cosmos.V2c"));
  EXPECT_EQ(cosmos.event, "Synthetic event of the test suite, M5.0");
  EXPECT_EQ(cosmos.station, "AK-BMR");
}

// One fixture that must be refused. The message begins with ", line <n>: " when the fault has a
// line and with ": " when it concerns the whole file, so the punctuation after the closing quote
// belongs to the case.
struct RefusalCase {
  const char* fixture;
  const char* message;  // after "Record file \"<path>\""
};

class RecordRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RecordRefusalTest, IsRefusedWithItsMessage) {
  const RefusalCase& c = GetParam();
  const std::string path = Fixture(c.fixture);
  EXPECT_ERROR_MESSAGE(ReadRecordFile(path), "Record file \"" + path + "\"" + c.message);
}

// The numbers in the messages follow from the fixtures: 1 s at 20 Hz means 20 values, so 19 are
// refused. The comma-decimal file is refused as two columns because, with "." as the decimal
// separator, a comma parts values and "0,1" reads as 0 and 1. The displacement file is refused by
// its .DT2 extension, so renaming that fixture would change the outcome.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RecordRefusalTest,
    ::testing::Values(
        RefusalCase{"peer_velocity.VT2",
                    ", line 3: the file holds velocity (units CM/S), not acceleration"},
        RefusalCase{"peer_displacement_by_name.DT2",
                    ": a .DT2 file holds displacement, not acceleration"},
        RefusalCase{"peer_count_mismatch.AT2",
                    ", line 4: the header states NPTS = 8 but 7 values follow"},
        RefusalCase{"peer_bad_value.AT2",
                    ", line 6: '0.12.3E-01' is not a valid floating point value"},
        RefusalCase{"peer_nan.AT2", ", line 5: 'NaN' is not a valid floating point value"},
        RefusalCase{"peer_npts_without_dt.AT2",
                    ", line 4: NPTS is stated without DT: 'NPTS=      7'"},
        RefusalCase{"peer_zero_dt.AT2",
                    ", line 4: the time step '0.0' is not a number of seconds above 0"},
        RefusalCase{"knet_bad_scale.NS",
                    ", line 14: the scale factor '7845/8223790' is not of the form "
                    "<numerator>(gal)/<denominator>"},
        RefusalCase{"knet_count_mismatch.NS",
                    ", line 12: the duration 1 s at 20 Hz means 20 values, but 19 follow"},
        RefusalCase{"esm_velocity.ASC", ", line 50: the file holds VELOCITY, not acceleration"},
        RefusalCase{"esm_ndata_mismatch.ASC",
                    ", line 30: the header states NDATA = 7 but 6 values follow"},
        RefusalCase{"cosmos_counts.v0c",
                    ", line 49: the file holds raw counts (V0), not corrected acceleration"},
        RefusalCase{"cosmos_count_mismatch.V2c",
                    ", line 51: value 8 of the 8 stated is missing (field 4 is blank)"},
        RefusalCase{"cgs_count_mismatch.V2", ", line 8: more values follow than the 9 stated"},
        RefusalCase{"plain_time_not_uniform.txt",
                    ", line 2: the time column is not uniform: 0.010 where 0.013 was due for "
                    "a step of 0.013333"},
        RefusalCase{"plain_three_columns.txt",
                    ": holds 3 columns and none is a time column: it is not clear whether they "
                    "are one series in row order or 3 series; name the column to read"},
        RefusalCase{"plain_ragged.txt",
                    ", line 3: holds 2 values where the lines before it hold 1"},
        RefusalCase{"plain_nan.txt", ", line 2: 'nan' is not a valid floating point value"},
        RefusalCase{"plain_inf_first.txt", ", line 1: 'inf' is not a valid floating point value"},
        RefusalCase{"plain_beyond_range.txt",
                    ", line 2: '1E99999' is not a valid floating point value"},
        RefusalCase{"plain_bad_value.txt", ", line 2: '0.2x' is not a valid floating point value"},
        RefusalCase{"plain_word_among_values.txt",
                    ", line 3: 'abc' is not a valid floating point value"},
        RefusalCase{"plain_comma_decimal.txt",
                    ": holds 2 columns and none is a time column: it is not clear whether they "
                    "are one series in row order or 2 series; name the column to read"},
        RefusalCase{"plain_text_only.txt",
                    ": holds no samples: it is not a record file of a format the reader knows"},
        RefusalCase{"plain_empty.txt",
                    ": holds no samples: it is not a record file of a format the reader knows"},
        RefusalCase{"plain_binary.bin",
                    ", line 3: holds a NUL character (code 0); a record file is text"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) {
      // Two cases with the same name stop Google Test at registration, so a second refusal of one
      // fixture needs a test of its own.
      std::string name = info.param.fixture;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// A block's first line is recognised in any case, and so are the blocks counted: the note
// names the channel taken among them.
TEST(RecordReader, CosmosBlocksAreCountedInAnyCase) {
  // Opened in binary mode so that no platform translates the line endings: the bytes handed to
  // ReadRecordBytes must be those that ReadRecordFile would see.
  std::FILE* file = std::fopen(Fixture("cosmos_two_channels.V2c").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::string text;
  char buffer[4096];
  // Appends only the n bytes just read, since the last block is usually shorter than the buffer
  // and the rest of it is stale. A count of 0 ends the loop.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  // Each search starts again from the beginning, which still ends: find is case-sensitive, so a
  // replaced "TEXT LINES" no longer matches. Both texts are 10 characters long, so no column in
  // the header moves.
  for (std::size_t at; (at = text.find("text lines")) != std::string::npos;)
    text.replace(at, 10, "TEXT LINES");
  const Record record = ReadRecordBytes(text, "upper.V2c");
  EXPECT_EQ(record.format, "COSMOS V2");
  // The count of 2 is the point of this check. If only the first block were recognised in
  // capitals, the samples could still be right while the note was wrong or absent.
  EXPECT_EQ(record.notes, std::vector<std::string>{"Channel 1 of 2 taken"});
}

// Only the start and the end of the quoted path are checked, not the whole message, which leaves
// room for whatever else it says about the failure.
TEST(RecordReader, AFileThatCannotBeOpenedIsNamed) {
  const std::string message = test::ErrorMessageOf([] { ReadRecordFile("no/such/record.at2"); });
  // rfind with position 0 can match only at the very start, so this asks whether the message
  // begins with the text.
  EXPECT_EQ(message.rfind("Cannot open file \"", 0), 0u) << message;
  EXPECT_NE(message.find("no/such/record.at2\""), std::string::npos) << message;
}

// Columns are counted from 1 as they stand in the file, the time column included. Asking for
// column 3 of a file with time first therefore takes the second column after the time.
TEST(RecordReader, ColumnsAndTheTimeStepOnRequest) {
  RecordReadOptions third;
  third.column = 3;
  // Choosing another value column does not turn off the time column: the step of 0.02 s is still
  // taken from column 1.
  const Record r = ReadRecordFile(Fixture("plain_time_four_columns.txt"), third);
  EXPECT_EQ(r.samples, (Values{10.0L, 20.0L, 30.0L}));
  EXPECT_EQ(r.dt, 0.02);
  // The same file is refused under the default options because its three columns could be one
  // series or three. Naming a column settles that, and the note then mentions no time step because
  // none of the columns is a time.
  const Record columns = ReadRecordFile(Fixture("plain_three_columns.txt"), third);
  EXPECT_EQ(columns.samples, (Values{0.3L, 0.25L}));
  EXPECT_EQ(columns.notes, std::vector<std::string>{"Column 3 of 3 taken"});

  RecordReadOptions first;
  first.column = 1;
  const std::string path = Fixture("plain_time_zero_row.txt");
  EXPECT_ERROR_MESSAGE(ReadRecordFile(path, first),
                       "Record file \"" + path + "\": its column 1 is the time");
  RecordReadOptions fifth;
  fifth.column = 5;
  EXPECT_ERROR_MESSAGE(ReadRecordFile(path, fifth),
                       "Record file \"" + path + "\": has 2 columns, not 5");

  // The requirement is checked in ReadRecordBytes after the format's reader has finished, so the
  // message can name the format, and a file with another fault is refused for that fault first.
  RecordReadOptions need_dt;
  need_dt.require_dt = true;
  const std::string plain = Fixture("plain_lf.txt");
  EXPECT_ERROR_MESSAGE(ReadRecordFile(plain, need_dt),
                       "Record file \"" + plain + "\": states no time step (Plain text)");
  EXPECT_EQ(ReadRecordFile(Fixture("peer_smd.AT2"), need_dt).dt, 0.01);
}

// The separator decides both how a number is read and what parts two numbers. With "," as the
// decimal separator, "0,1" is one value; if the comma still parted values, the line of five below
// would give ten.
TEST(RecordReader, PlainValuesFollowTheUsersDecimalSeparator) {
  // The setting lasts as long as this object, so it must stay in scope for every read in the test.
  test::ScopedDecimalSeparator comma(",");
  const Record r = ReadRecordBytes("0,1\n-0,25\n", "comma.txt");
  EXPECT_EQ(r.samples, (Values{0.1L, -0.25L}));
  // The database formats always write ".".
  EXPECT_EQ(ReadRecordFile(Fixture("peer_smd.AT2")).samples, kPeerA);
  // A comma is then no separator of values: "0,1 0,2" is two values on a line of blanks.
  EXPECT_EQ(ReadRecordBytes("0,1 0,2 0,3 0,4 0,5\n", "five.txt").samples.size(), 5u);
}

// The text with a NUL at the end of this test is built with its length, 17 bytes. Built from the
// literal alone it would stop at the NUL, and the reader would never see the character it must
// refuse.
TEST(RecordReader, BytesInMemoryAreReadAsTheFileWouldBe) {
  const std::string bytes = test::ReadFile(Fixture("cgs.V2"));
  const Record from_bytes = ReadRecordBytes(bytes, "memory.V2");
  EXPECT_EQ(from_bytes.samples, kCgs);
  EXPECT_EQ(from_bytes.dt, 0.02);
  // The channel line in another case and with other blanks between its words is the same line.
  std::string mixed = bytes;
  // The position is not moved on after a replacement, and need not be: the new text differs in
  // case, so the next search goes past it. It is one character longer than the old because of its
  // second blank before "Data".
  for (std::size_t at = 0; (at = mixed.find("points of accel data", at)) != std::string::npos;)
    mixed.replace(at, 20, "Points Of Accel  Data");
  // Guards the test itself: if the fixture no longer held the phrase, nothing would be replaced
  // and the checks below would pass without proving anything.
  ASSERT_NE(mixed, bytes);
  const Record from_mixed = ReadRecordBytes(mixed, "mixed.V2");
  EXPECT_EQ(from_mixed.samples, kCgs);
  EXPECT_EQ(from_mixed.format, from_bytes.format);
  // A NUL is refused, not taken for the end of the text (the import ends its text there).
  EXPECT_ERROR_MESSAGE(ReadRecordBytes(std::string("0.5\n0.25\n\0garbage", 17), "nul.txt"),
                       "Record file \"nul.txt\", line 3: holds a NUL character (code 0); a record "
                       "file is text");
}

// Texts of megabytes are read in pieces side by side: what breaks the run of plain lines far
// into the text (a comment, a blank line, a bad value, a line of another width, a gap in the
// time column) is met where a line-by-line reading meets it, with the same line numbers.
struct LargeCase {
  int width;            // 1: one value a line; 2: time first
  int at;               // the line (from 0) replaced, -1 for none
  const char* line;     // its text
  const char* message;  // after "Record file \"large.txt\"", empty when read
};

// The broken lines stand far into the text, between 170000 and 240000 of 250000, so that a reader
// working in pieces meets them well after its first piece. Line numbers in messages count from 1,
// so the line at 230000 is reported as 230001.
TEST(RecordReader, LargeTextsReadAsLineByLine) {
  // At least 9 bytes a line, as in "0.012345" and its line break, makes 2.25 million bytes or
  // more, just above the 2 MiB asserted below. A smaller count would fail that check.
  constexpr int kLines = 250000;
  const LargeCase cases[] = {
      {1, -1, "", ""},
      {1, 240000, "# a note", ""},
      {1, 200001, "", ""},
      {1, 230000, "0.2x", ", line 230001: '0.2x' is not a valid floating point value"},
      {1, 190000, "1 2", ", line 190001: holds 2 values where the lines before it hold 1"},
      {2, -1, "", ""},
      {2, 220000, "1100.000 0.5 7",
       ", line 220001: holds 3 values where the lines before it hold 2"},
      {2, 170000, "850.001 0.5",
       ", line 170001: the time column is not uniform: the step from 849.995 to 850.001 is 0.006 "
       "where the mean step is 0.005000"},
  };
  for (const LargeCase& c : cases) {
    std::string text;
    Values samples;
    char line[64];
    for (int i = 0; i < kLines; ++i) {
      const int micro = (i * 7919) % 200001 - 100000;
      // The sign is written apart from the digits because the whole part is always 0, which cannot
      // carry a minus.
      std::snprintf(line, sizeof line, "%s0.%06d", micro < 0 ? "-" : "", std::abs(micro));
      // Copied before the buffer is used again for the time on the next line.
      const std::string value = line;
      // 200 rows a second, 5 ms apart: row 169999 is at 849.995 and row 170000 at 850.000. Putting
      // 850.001 in the latter makes the step of 0.006 that the last case expects.
      if (c.width == 2) std::snprintf(line, sizeof line, "%d.%03d ", i / 200, i % 200 * 5);
      const std::string row = (c.width == 2 ? std::string(line) : "") + value + "\n";
      if (i == c.at) {
        text += std::string(c.line) + "\n";
        // A comment or a blank line goes before the row; anything else replaces it.
        if (c.line[0] != '#' && c.line[0] != '\0') continue;
      }
      text += row;
      // Expected values are read from the same printed text that goes into the file, not computed
      // from micro, so both sides start from the same digits.
      samples.push_back(std::strtold(value.c_str(), nullptr));
    }
    // Keeps the texts at a size worth splitting: a change that shortened the rows would otherwise
    // leave the test passing on small texts.
    ASSERT_GT(text.size(), std::size_t{2} << 20);
    if (c.message[0] == '\0') {
      const Record record = ReadRecordBytes(text, "large.txt");
      EXPECT_EQ(record.samples, samples) << c.at;
      if (c.width == 2) {
        EXPECT_EQ(record.dt, 0.005);
      }
    } else {
      EXPECT_ERROR_MESSAGE(ReadRecordBytes(text, "large.txt"),
                           std::string("Record file \"large.txt\"") + c.message);
    }
  }
}

// The second factor shows where the overflow is found: 1e300 times 1e300 is 1e600, which an 80-bit
// extended number can hold but a double cannot, so the check has to cover the final rounding to
// double.
TEST(RecordReader, ScaleSamplesRoundsOnceAndOverflows) {
  // 0.1L * 1000 at extended precision, rounded once; not the double 0.1 times 1000.
  const std::vector<double> scaled = ScaleSamples({0.1L, -0.25L}, 1000);
  EXPECT_EQ(scaled[0], static_cast<double>(0.1L * 1000.0L));
  EXPECT_EQ(scaled[1], -250.0);
  EXPECT_ERROR_MESSAGE(ScaleSamples({1e300L}, 1e300), "Floating point overflow");
}

// An unknown unit gives an empty text rather than a word, so whoever writes it out gets an empty
// field.
TEST(RecordReader, UnitTexts) {
  EXPECT_EQ(UnitCsvText(Unit::kUnknown), "");
  EXPECT_EQ(UnitCsvText(Unit::kG), "g");
  EXPECT_EQ(UnitCsvText(Unit::kCentimetrePerSecondSquared), "cm/s^2");
  EXPECT_EQ(UnitCsvText(Unit::kMetrePerSecondSquared), "m/s^2");
}

}  // namespace
}  // namespace nj
