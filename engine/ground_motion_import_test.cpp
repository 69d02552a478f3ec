/*
 * Runs the import on record files written into a temporary directory and compares the stored
 * fields, the output texts and the error messages with exact expected values. Most tests go
 * through one fixture: it writes the bytes of a record, imports them with default parameter texts
 * and leaves the state for inspection. Failure tests start from a state with recognisable old
 * values, which shows how far the steps had come when the error ended them. The last test checks
 * the line-count limit directly, without a file.
 */
#include "engine/ground_motion_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/checked_float.h"
#include "platform/error.h"
#include "platform/format_settings.h"
#include "platform/string_list.h"
#include "testing/test_support.h"

namespace nj {
namespace {

using namespace std::string_literals;

using test::Utf16WithMark;

// Copies from index 0, so a comparison also covers the two elements that hold no sample: a record
// of n lines gives n + 2 elements, and step 7 assigns only 1 to n.
std::vector<double> Elements(const Series& s) {
  std::vector<double> out;
  for (std::int32_t i = 0; i < s.Length(); ++i) out.push_back(s[i]);
  return out;
}

// The state of an earlier import, so that every field shows whether the import wrote it.
AnalysisState EarlierState() {
  AnalysisState state;
  state.dt = 7;
  state.ScaleFactor = 9;
  state.Nstep = 1;
  state.Duration = 7;
  // Nstep + 2 = 3 elements, the length that an import of one line leaves.
  state.GM.Resize(3);
  state.GM[1] = 42;
  state.GMMax = 42;
  state.GMMin = 0;
  return state;
}

// Checks that each field not named in fields_written still holds its EarlierState value; named
// fields are not checked here. Names are found as substrings, and an empty string means that
// nothing may have changed.
void ExpectUnchangedFrom(const AnalysisState& state, const char* fields_written) {
  const AnalysisState earlier = EarlierState();
  const std::string written = fields_written;
  auto was_written = [&](const char* name) { return written.find(name) != std::string::npos; };
  if (!was_written("dt")) {
    EXPECT_EQ(state.dt, earlier.dt);
  }
  if (!was_written("ScaleFactor")) {
    EXPECT_EQ(state.ScaleFactor, earlier.ScaleFactor);
  }
  if (!was_written("Nstep")) {
    EXPECT_EQ(state.Nstep, earlier.Nstep);
  }
  if (!was_written("Duration")) {
    EXPECT_EQ(state.Duration, earlier.Duration);
  }
  // The space belongs to the name: it keeps GM apart from GMMax and GMMin, so a caller has to
  // write "GM " even at the end of its list.
  if (!was_written("GM ")) {
    EXPECT_EQ(Elements(state.GM), Elements(earlier.GM));
  }
  // Compared without a condition: the searches begin only after step 7 has stored the last sample,
  // and the failures tested here come at step 7 or earlier.
  EXPECT_EQ(state.GMMax, earlier.GMMax);
  EXPECT_EQ(state.GMMin, earlier.GMMin);
}

class ImportTest : public ::testing::Test {
 protected:
  void WriteRecord(const std::string& bytes) { test::WriteFile(path_, bytes); }
  ImportTexts Import(AnalysisState& state, std::string_view edit2 = "0.02",
                     std::string_view edit9 = "1000") {
    return ImportGroundMotion(state, edit2, edit9, path_);
  }

  // Reading and formatting numbers depend on the decimal separator, so it is fixed before a test
  // body runs.
  test::ScopedDecimalSeparator separator_{"."};
  test::ScopedNarrowCodeset codeset_{"UTF-8"};
  test::ScopedTempDir tmp_;
  // Has to stay below tmp_: members are initialised in the order of declaration, and both strings
  // are taken from it.
  const std::string dir_ = tmp_.path().string();
  const std::string path_ = tmp_.File("GM1.TXT");
};

struct RecordVariant {
  const char* name;
  // A std::string, since the UTF-16 forms and the NUL case contain zero bytes, which would end a C
  // string early.
  std::string bytes;
};

// The three-line record in every form the load accepts gives one and the same import.
TEST_F(ImportTest, ThreeLineRecordInEveryEncodingAndBreak) {
  // The UTF-8 mark is a literal of its own because a hex escape takes in every hex digit after it,
  // and the record begins with 0.
  const RecordVariant variants[] = {
      {"CR LF", "0.1\r\n-0.25\r\n0.05\r\n"},
      {"LF", "0.1\n-0.25\n0.05\n"},
      {"CR", "0.1\r-0.25\r0.05\r"},
      {"no final break", "0.1\r\n-0.25\r\n0.05"},
      {"blanks around the numbers", "  0.1\r\n-0.25   \r\n  0.05  \r\n"},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "0.1\r\n-0.25\r\n0.05\r\n"},
      {"UTF-16LE", Utf16WithMark("0.1\r\n-0.25\r\n0.05\r\n", false)},
      {"UTF-16BE", Utf16WithMark("0.1\r\n-0.25\r\n0.05\r\n", true)},
      {"text ends at NUL",
       "0.1\r\n-0.25\r\n0.05\r\n\0"
       "garbage\r\n"s},
  };
  for (const RecordVariant& v : variants) {
    SCOPED_TRACE(v.name);
    WriteRecord(v.bytes);
    AnalysisState state;
    const ImportTexts texts = Import(state);
    EXPECT_EQ(state.dt, 0.02);
    EXPECT_EQ(state.ScaleFactor, 1000.0);
    EXPECT_EQ(state.Nstep, 3);
    // Repeats step 5: the stored double 0.02 is widened, multiplied at extended precision and
    // rounded once, so the comparison can be exact.
    EXPECT_EQ(state.Duration, StoreDouble(3.0L * static_cast<Ext>(0.02)));
    EXPECT_EQ(Elements(state.GM), (std::vector<double>{0, 100, -250, 50, 0}));
    EXPECT_EQ(state.GMMax, 100.0);
    EXPECT_EQ(state.GMMin, -250.0);
    EXPECT_EQ(texts.Edit8, "100.000");
    EXPECT_EQ(texts.Edit7, "-250.000");
    EXPECT_EQ(texts.Edit4, "3");
    EXPECT_EQ(texts.Edit10, "0.060");
  }
}

struct LineCase {
  const char* line;
  bool valid;
  // Compared only when valid is true; the 0 in the other rows has no meaning.
  double value;  // with ScaleFactor 1
};

TEST_F(ImportTest, ValueOfALine) {
  // Blanks around a number are dropped but tabs are not, and a lone point reads as 0. 1e5000
  // exceeds even the extended range, so the text itself is refused; 1e400 can still be read and
  // fails only when stored as a double, with the overflow message.
  const LineCase cases[] = {
      {"   1.5   ", true, 1.5}, {"1.5E-3", true, 1.5e-3}, {"+2", true, 2},
      {".5", true, 0.5},        {"5.", true, 5},          {".", true, 0},
      {"-1e+2", true, -100},    {"2e", true, 2},          {"\t1.5", false, 0},
      {"1.5\t", false, 0},      {"1,5", false, 0},        {"1.5 2.5", false, 0},
      {"1.5,2.5", false, 0},    {"", false, 0},           {"   ", false, 0},
      {"1,000.5", false, 0},    {"INF", false, 0},        {"NAN", false, 0},
      {"abc", false, 0},        {"1e5000", false, 0},     {"+", false, 0},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    WriteRecord(std::string(c.line) + "\r\n");
    AnalysisState state = EarlierState();
    if (c.valid) {
      Import(state, "0.02", "1");
      EXPECT_EQ(state.GM[1], c.value);
    } else {
      EXPECT_ERROR_MESSAGE(Import(state, "0.02", "1"),
                           "'"s + c.line + "' is not a valid floating point value");
      EXPECT_EQ(state.GM[1], 42.0);  // the failing element keeps what it held
    }
  }
}

// A plain file is read straight from its bytes, each plain number by the exact fast reading;
// the same lines behind a UTF-8 byte-order mark go through the line list and TextToFloat. Both
// must store the very same bits, for numbers of every length and exponent, also those the fast
// reading declines (more than 19 digits, large exponents, "2e").
TEST_F(ImportTest, FastAndGeneralReadingsStoreTheSameBits) {
  std::string lines;
  unsigned seed = 99;
  // A linear congruential generator from a fixed seed. The comma operator steps it first and then
  // returns the value without its low eight bits, which repeat with short periods.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int k = 0; k < 3000; ++k) {
    // Each part has at most 8 digits, so the joined text reaches up to 24 and can pass the 19
    // digits of the fast reading; the next line cuts it to a random length of at least 1.
    std::string digits = std::to_string(next()) + std::to_string(next()) + std::to_string(next());
    digits.resize(1 + next() % digits.size());
    // Ranges from 0 to the full length, so the point may also stand before the first digit or
    // after the last.
    const std::size_t point = next() % (digits.size() + 1);
    std::string line =
        (next() % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
    // About a third of the lines get an exponent, from -40 to 39.
    if (next() % 3 == 0) line += "E" + std::to_string(static_cast<int>(next() % 80) - 40);
    if (k % 500 == 0) line = "  2e  ";
    lines += line + (k % 2 ? "\r\n" : "\n");
  }
  WriteRecord(lines);
  AnalysisState fast = EarlierState();
  Import(fast, "0.02", "1.7");
  WriteRecord("\xEF\xBB\xBF" + lines);
  AnalysisState general = EarlierState();
  Import(general, "0.02", "1.7");
  // Stops the test before the loop, which indexes GM up to 3000.
  ASSERT_EQ(fast.Nstep, 3000);
  ASSERT_EQ(general.Nstep, 3000);
  for (std::int32_t i = 1; i <= 3000; ++i)
    ASSERT_EQ(std::memcmp(&fast.GM[i], &general.GM[i], sizeof(double)), 0) << "line " << i;
}

TEST_F(ImportTest, TrailingEmptyLineFailsAtItsLineWithTheCountAlreadyTaken) {
  WriteRecord("0.1\r\n-0.25\r\n0.05\r\n\r\n");
  AnalysisState state = EarlierState();
  EXPECT_ERROR_MESSAGE(Import(state), "'' is not a valid floating point value");
  EXPECT_EQ(state.Nstep, 4);
  EXPECT_EQ(state.Duration, StoreDouble(4.0L * static_cast<Ext>(0.02)));
  // Four lines give six elements: three scaled samples, the failing GM[4] and the extra GM[5],
  // both 0 because the earlier series ended at index 2.
  EXPECT_EQ(Elements(state.GM), (std::vector<double>{0, 100, -250, 50, 0, 0}));
  ExpectUnchangedFrom(state, "dt ScaleFactor Nstep Duration GM ");
}

// Only CR followed by LF counts as one break. In the reverse order each ends a line, so the record
// reads as 0.1, an empty line and -0.25.
TEST_F(ImportTest, LineFeedThenCarriageReturnIsAnEmptyLine) {
  WriteRecord("0.1\n\r-0.25\r\n");
  AnalysisState state = EarlierState();
  EXPECT_ERROR_MESSAGE(Import(state), "'' is not a valid floating point value");
  EXPECT_EQ(state.Nstep, 3);
  EXPECT_EQ(state.GM[1], 100.0);
}

// A failing line leaves the elements from it on as the earlier record had them, and 0.0 where
// GM grew.
TEST_F(ImportTest, FailedLineLeavesTheEarlierRecordBehindIt) {
  WriteRecord("1\n2\n3\n4\n5\n");
  AnalysisState state;
  Import(state, "0.01", "1");
  WriteRecord("1\n2\nx\n4\n5\n6\n7\n");
  EXPECT_ERROR_MESSAGE(Import(state, "0.01", "10"), "'x' is not a valid floating point value");
  EXPECT_EQ(state.Nstep, 7);
  EXPECT_EQ(Elements(state.GM), (std::vector<double>{0, 10, 20, 3, 4, 5, 0, 0, 0}));
  EXPECT_EQ(state.GMMax, 5.0);  // still the earlier record's
}

TEST_F(ImportTest, DecimalCommaLocale) {
  SetDecimalSeparator(",");
  WriteRecord("0,1\r\n-0,25\r\n0,05\r\n");
  AnalysisState state = EarlierState();
  // The default text with a point already fails at step 1, so neither the parameters nor the
  // record are touched.
  EXPECT_ERROR_MESSAGE(Import(state, "0.02", "1000"), "'0.02' is not a valid floating point value");
  ExpectUnchangedFrom(state, "");

  const ImportTexts texts = Import(state, "0,02", "1000");
  EXPECT_EQ(Elements(state.GM), (std::vector<double>{0, 100, -250, 50, 0}));
  EXPECT_EQ(texts.Edit8, "100,000");
  EXPECT_EQ(texts.Edit7, "-250,000");
  EXPECT_EQ(texts.Edit4, "3");
  EXPECT_EQ(texts.Edit10, "0,060");
}

struct ExtremesCase {
  const char* record;
  const char* edit8;
  const char* edit7;
};

// Both searches start from 0.
TEST_F(ImportTest, ExtremesStartFromZero) {
  // 1.0625 is exact in binary, so the third decimal is a true tie and rounds away from zero to
  // 1.063. -0.0004 becomes the minimum but prints as 0.000 without a sign, and so does -0.
  const ExtremesCase cases[] = {
      {"1\r\n2\r\n3\r\n", "3.000", "0.000"}, {"-1\r\n-2\r\n-3\r\n", "0.000", "-3.000"},
      {"-0.0004\r\n", "0.000", "0.000"},     {"1.0625\r\n-1.0625\r\n", "1.063", "-1.063"},
      {"0\r\n-0\r\n", "0.000", "0.000"},     {"2\r\n-5\r\n7\r\n-1\r\n", "7.000", "-5.000"},
  };
  for (const ExtremesCase& c : cases) {
    SCOPED_TRACE(c.record);
    WriteRecord(c.record);
    // The old GMMax of 42 would survive in every row if the search went on from the stored value.
    AnalysisState state = EarlierState();
    const ImportTexts texts = Import(state, "0.02", "1");
    EXPECT_EQ(texts.Edit8, c.edit8);
    EXPECT_EQ(texts.Edit7, c.edit7);
    EXPECT_GE(state.GMMax, 0.0);
    EXPECT_LE(state.GMMin, 0.0);
  }
}

// An empty file has no lines at all, unlike a file holding one break, whose single empty line
// fails. The loops do not run, and GM keeps just its two extra elements.
TEST_F(ImportTest, EmptyRecord) {
  WriteRecord("");
  AnalysisState state;
  const ImportTexts texts = Import(state);
  EXPECT_EQ(state.Nstep, 0);
  EXPECT_EQ(Elements(state.GM), (std::vector<double>{0, 0}));
  EXPECT_EQ(state.Duration, 0.0);
  EXPECT_EQ(state.GMMax, 0.0);
  EXPECT_EQ(state.GMMin, 0.0);
  EXPECT_EQ(texts.Edit8, "0.000");
  EXPECT_EQ(texts.Edit7, "0.000");
  EXPECT_EQ(texts.Edit4, "0");
  EXPECT_EQ(texts.Edit10, "0.000");
}

TEST_F(ImportTest, MissingRecordNamesTheFullPathAndChangesOnlyTheParameters) {
  AnalysisState state = EarlierState();
  std::string message;
  {
    // The record name is relative, so it resolves against this directory, where no record has been
    // written.
    test::ScopedWorkingDirectory in(dir_);
    message =
        test::ErrorMessageOf([&] { ImportGroundMotion(state, "0.02", "1000", kRecordFileName); });
  }
  // The message gives the working directory with symbolic links resolved, and the temporary path
  // may contain some.
  const std::string cwd = std::filesystem::canonical(dir_).string();
  EXPECT_EQ(message, "Cannot open file \"" + cwd + "/GM1.TXT\". No such file or directory");
  EXPECT_EQ(state.dt, 0.02);
  EXPECT_EQ(state.ScaleFactor, 1000.0);
  ExpectUnchangedFrom(state, "dt ScaleFactor");
}

TEST_F(ImportTest, InvalidUtf8AfterTheMarkChangesOnlyTheParameters) {
  // C3 opens a two-byte sequence that 28 cannot continue. The whole text is converted before the
  // lines are counted, so the good first line does not reach GM either.
  WriteRecord(
      "\xEF\xBB\xBF"
      "0.1\r\n\xC3\x28\r\n");
  AnalysisState state = EarlierState();
  EXPECT_ERROR_MESSAGE(Import(state), kNoMappingMessage);
  EXPECT_EQ(state.dt, 0.02);
  ExpectUnchangedFrom(state, "dt ScaleFactor");
}

struct FailureCase {
  const char* name;
  const char* edit2;
  const char* edit9;
  const char* record;
  const char* message;
  const char* written;  // the fields already changed when it fails
};

TEST_F(ImportTest, FailuresLeaveTheStepsBeforeThemDone) {
  // In the last row 2 * 1e308 passes the largest double, about 1.8e308: Nstep is already 2, while
  // Duration and the size of GM are still the old ones.
  const FailureCase cases[] = {
      {"Edit2 invalid, blanks kept", " 0.02x ", "1", "1\n",
       "' 0.02x ' is not a valid floating point value", ""},
      {"Edit2 beyond the 64-bit range", "1e400", "1", "1\n", "Floating point overflow", ""},
      {"Edit9 invalid", "0.02", "", "1\n", "'' is not a valid floating point value", "dt"},
      {"Edit9 beyond the 64-bit range", "0.02", "-1e400", "1\n", "Floating point overflow", "dt"},
      {"Duration beyond the 64-bit range", "1e308", "1", "1\n2\n", "Floating point overflow",
       "dt ScaleFactor Nstep"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRecord(c.record);
    AnalysisState state = EarlierState();
    EXPECT_ERROR_MESSAGE(Import(state, c.edit2, c.edit9), c.message);
    ExpectUnchangedFrom(state, c.written);
  }
}

TEST_F(ImportTest, ScaledLineBeyondTheRangeKeepsItsElement) {
  WriteRecord("1\r\n1e10\r\n3\r\n");
  AnalysisState state = EarlierState();
  EXPECT_ERROR_MESSAGE(Import(state, "0.02", "1e300"), "Floating point overflow");
  EXPECT_EQ(state.Nstep, 3);
  // 1e10 * 1e300 = 1e310 does not fit a double, so GM[2] keeps its 0 and the third line is never
  // scaled.
  EXPECT_EQ(Elements(state.GM), (std::vector<double>{0, 1e300, 0, 0, 0}));
  ExpectUnchangedFrom(state, "dt ScaleFactor Nstep Duration GM ");
}

// A product below the 64-bit range is no error: it becomes subnormal or zero.
TEST_F(ImportTest, ScaledLineBelowTheRangeUnderflowsSilently) {
  WriteRecord("1e-300\r\n1e-320\r\n");
  AnalysisState state;
  // 1e-300 * 1e-30 = 1e-330 lies below the smallest subnormal double, about 4.9e-324, and rounds
  // to 0; the factor 1e-10 further down gives 1e-310, which is still representable.
  const ImportTexts texts = Import(state, "0.02", "1e-30");
  EXPECT_EQ(state.GM[1], 0.0);
  EXPECT_EQ(state.GM[2], 0.0);
  EXPECT_EQ(texts.Edit8, "0.000");
  WriteRecord("1e-300\r\n");
  Import(state, "0.02", "1e-10");
  EXPECT_EQ(state.GM[1], static_cast<double>(1e-310L));
  EXPECT_LT(state.GM[1], 2.2250738585072014e-308);  // subnormal
}

TEST_F(ImportTest, ShorterRecordShrinksGMAndLeavesTheResponseAlone) {
  WriteRecord("1\n2\n3\n4\n5\n");
  AnalysisState state;
  Import(state, "0.01", "1");
  // Sized as an analysis of five steps would leave them, 5 + 2; the import resizes GM alone.
  state.Disp.Resize(7);
  state.Disp[3] = 0.5;
  state.Time.Resize(7);
  WriteRecord("1\n2\n3\n");
  Import(state, "0.01", "1");
  EXPECT_EQ(state.Nstep, 3);
  EXPECT_EQ(state.GM.Length(), 5);
  EXPECT_EQ(state.Disp.Length(), 7);
  EXPECT_EQ(state.Disp[3], 0.5);
  EXPECT_EQ(state.Time.Length(), 7);
  EXPECT_EQ(state.Acc.Length(), 0);
}

TEST(StepCountTest, RefusesACountWhoseSeriesLengthWouldNotFit) {
  EXPECT_EQ(StepCountOf(0), 0);
  // The largest count accepted: adding 2 gives 2147483647, the largest 32-bit length.
  EXPECT_EQ(StepCountOf(2147483645u), 2147483645);
  EXPECT_ERROR_MESSAGE(
      StepCountOf(2147483646u),
      "The record has too many lines: 2147483646, at most 2147483645 can be imported");
  // 2^40 would become 0 if cut to 32 bits, so this shows that the limit is checked before the
  // count is narrowed.
  EXPECT_ERROR_MESSAGE(
      StepCountOf(std::size_t{1} << 40),
      "The record has too many lines: 1099511627776, at most 2147483645 can be imported");
}

}  // namespace
}  // namespace nj
