/*
 * Runs the import, open and analysis commands against a view that logs calls instead of driving a
 * window, then compares the log with the exact expected sequence. Reads through FieldText are not
 * logged, so the log holds only what a command changes or triggers. Records come from real files
 * in a temporary directory, and the decimal separator is pinned so that number texts do not depend
 * on the machine. Where a command is expected to fail, the log is also used to show that the
 * window was not touched.
 */
#include "presentation/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/format_settings.h"
#include "testing/test_support.h"

namespace nj {
namespace {

namespace fs = std::filesystem;

// Records what the commands do to the window, in order.
class RecordingView : public CommandView {
 public:
  // operator[] adds an empty string for a field that has no entry yet, so an output not written so
  // far reads as empty, just as StartingText has it.
  std::string FieldText(Field field) override { return texts[field]; }
  void SetFieldText(Field field, const std::string& text) override {
    texts[field] = text;
    // The number logged is the enumerator's position in Field, not the digits in its name: Edit8
    // is seventh in the list, so it logs as "set 6 200.000".
    calls.push_back("set " + std::to_string(static_cast<int>(field)) + " " + text);
  }
  void ClearMemo() override { calls.push_back("clear memo"); }
  void SelectFirstSeries() override { calls.push_back("select 0"); }
  void DRAW_IMAGE(std::int32_t KI) override { calls.push_back("draw " + std::to_string(KI)); }
  void print_report() override { calls.push_back("print_report"); }

  // Only the four inputs are filled, with the window's starting texts, so a test can run a command
  // without typing anything first.
  std::map<Field, std::string> texts = {{Field::Edit1, std::string(StartingText(Field::Edit1))},
                                        {Field::Edit2, std::string(StartingText(Field::Edit2))},
                                        {Field::Edit3, std::string(StartingText(Field::Edit3))},
                                        {Field::Edit9, std::string(StartingText(Field::Edit9))}};
  std::vector<std::string> calls;
};

// Builds the same string that SetFieldText logs; the two formats must change together or the
// comparisons fail.
std::string Set(Field f, const std::string& text) {
  return "set " + std::to_string(static_cast<int>(f)) + " " + text;
}

class CommandsTest : public ::testing::Test {
 protected:
  test::ScopedDecimalSeparator separator_{"."};
  test::ScopedTempDir tmp_;
  // Members are initialized in declaration order, so this one has to stay below tmp_, which writes
  // the file.
  const fs::path record_ = tmp_.Write("GM1.TXT", "0.1\r\n0.2\r\n-0.05\r\n0\r\n");
};

// With the starting factor 1000 and dt 0.02, the samples become 100, 200, -50 and 0: the maximum
// is 200.000, the minimum -50.000, and 4 steps of 0.02 s last 0.080 s.
TEST_F(CommandsTest, ImportWritesTheWindowInOrder) {
  AnalysisState state;
  RecordingView view;
  RunImportCommand(state, view, record_.string());
  const std::vector<std::string> expected = {"clear memo",
                                             Set(Field::Edit8, "200.000"),
                                             Set(Field::Edit7, "-50.000"),
                                             Set(Field::Edit4, "4"),
                                             Set(Field::Edit10, "0.080"),
                                             "select 0",
                                             "draw 1"};
  EXPECT_EQ(view.calls, expected);
}

TEST_F(CommandsTest, AnalysisShowsPeaksThenReportsAndDrawsNothing) {
  AnalysisState state;
  RecordingView view;
  RunImportCommand(state, view, record_.string());
  // Drops the import's calls so that the comparison covers the analysis alone. Because the whole
  // list is compared, a stray "draw" would fail the test.
  view.calls.clear();
  RunAnalysisCommand(state, view);
  const std::vector<std::string> expected = {Set(Field::Edit5, "0.191"),
                                             Set(Field::Edit11, "4.449"),
                                             Set(Field::Edit6, "3.302"), "print_report"};
  EXPECT_EQ(view.calls, expected);
}

TEST_F(CommandsTest, AFailedCommandLeavesTheWindowAlone) {
  AnalysisState state;
  RecordingView view;
  view.texts[Field::Edit9] = "x";
  EXPECT_THROW(RunImportCommand(state, view, record_.string()), Error);
  view.texts[Field::Edit9] = "1000";
  RunImportCommand(state, view, record_.string());
  // Clearing here makes the final check speak for the failed analysis only, after a good import
  // has given it a record.
  view.calls.clear();
  // The analysis rejects a damping ratio of 1.2 by throwing, before any peak is written.
  view.texts[Field::Edit3] = "1.2";
  EXPECT_THROW(RunAnalysisCommand(state, view), Error);
  EXPECT_TRUE(view.calls.empty());
}

}  // namespace
}  // namespace nj

namespace nj {
namespace {

class OpenCommandTest : public ::testing::Test {
 protected:
  test::ScopedDecimalSeparator separator_{"."};
  test::ScopedTempDir tmp_;
};

// The file's DT of .0050 replaces the starting 0.02 and the import then uses it: 3 samples at
// 0.005 s give a duration of 0.015. Factor 1000 turns 0.1 and -0.25 into the extremes 100.000 and
// -250.000.
TEST_F(OpenCommandTest, SetsEdit2ToTheFilesTimeStepFirstThenImports) {
  AnalysisState state;
  RecordingView view;
  const std::string path = tmp_.Write(
      "r.at2",
      "PEER NGA STRONG MOTION DATABASE RECORD\nx, y, z\nACCELERATION TIME SERIES IN UNITS OF G\n"
      "NPTS=      3, DT=   .0050 SEC,\n   .1000000E+00  -.2500000E+00   .5000000E-01\n");
  const Record record = RunOpenCommand(state, view, path);
  EXPECT_EQ(record.format, "PEER .AT2 (NGA-West2)");
  const std::vector<std::string> expected = {Set(Field::Edit2, "0.005"),
                                             "clear memo",
                                             Set(Field::Edit8, "100.000"),
                                             Set(Field::Edit7, "-250.000"),
                                             Set(Field::Edit4, "3"),
                                             Set(Field::Edit10, "0.015"),
                                             "select 0",
                                             "draw 1"};
  EXPECT_EQ(view.calls, expected);
  EXPECT_EQ(state.dt, 0.005);
  EXPECT_EQ(state.Nstep, 3);
  // Scaled as the import scales: the extended value times ScaleFactor, rounded once.
  EXPECT_EQ(state.GM[1], static_cast<double>(0.1L * 1000.0L));
  // Samples sit in GM from index 1, so this is the second one. Both -0.25 and 1000 are exact in
  // binary, so a plain literal can be compared here.
  EXPECT_EQ(state.GM[2], -250.0);
}

// The file has a time and a value column, and the dt of 0.0025 comes from the spacing of the
// times. Edit2 must be written with the comma because the import parses that text again under the
// same separator.
TEST_F(OpenCommandTest, UnderADecimalCommaEdit2GetsTheCommaText) {
  // Overrides the fixture's "." until the end of this test.
  test::ScopedDecimalSeparator comma(",");
  AnalysisState state;
  RecordingView view;
  view.texts[Field::Edit9] = "1";
  RunOpenCommand(state, view, tmp_.Write("t.txt", "0 0,5\n0,0025 0,25\n0,005 0,125\n"));
  EXPECT_EQ(view.texts[Field::Edit2], "0,0025");
  EXPECT_EQ(state.dt, 0.0025);
}

TEST_F(OpenCommandTest, AFileThatCannotBeReadChangesNothing) {
  AnalysisState state;
  // Values a fresh state would not be expected to hold, so that a reset as well as an overwrite
  // would show.
  state.dt = 0.5;
  state.Nstep = 7;
  RecordingView view;
  const std::string path = tmp_.Write("bad.txt", "0.1\nnan\n");
  EXPECT_ERROR_MESSAGE(
      RunOpenCommand(state, view, path),
      "Record file \"" + path + "\", line 2: 'nan' is not a valid floating point value");
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(state.dt, 0.5);
  EXPECT_EQ(state.Nstep, 7);
  // Nothing was imported into this state earlier, so an untouched GM is still empty.
  EXPECT_EQ(state.GM.Length(), 0);
}

}  // namespace
}  // namespace nj
