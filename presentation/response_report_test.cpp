#include "presentation/response_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/format_settings.h"
#include "testing/test_support.h"

namespace nj {
namespace {

const std::string kRule(51, '-');
const std::string kHeader = "      TIME        GM      DISP       VEL       ACC";

struct Step {
  double time, gm, disp, vel, acc;
};

// A state as an analysis leaves it: every series sized to Nstep + 2, steps 1 to Nstep filled.
// Elements 0 and Nstep + 1 hold a marker that must never reach the report.
AnalysisState StateWith(const std::vector<Step>& steps) {
  AnalysisState state;
  state.Nstep = static_cast<std::int32_t>(steps.size());
  Series* all[] = {&state.Time, &state.GM, &state.Disp, &state.Vel, &state.Acc};
  for (Series* s : all) {
    s->Resize(state.Nstep + 2);
    (*s)[0] = 999.0;
    (*s)[state.Nstep + 1] = 999.0;
  }
  for (std::int32_t i = 1; i <= state.Nstep; ++i) {
    const Step& v = steps[static_cast<std::size_t>(i - 1)];
    state.Time[i] = v.time;
    state.GM[i] = v.gm;
    state.Disp[i] = v.disp;
    state.Vel[i] = v.vel;
    state.Acc[i] = v.acc;
  }
  return state;
}

std::vector<std::string> Lines(const LineList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list[i]);
  return lines;
}

class ResponseReportTest : public ::testing::Test {
 protected:
  test::ScopedDecimalSeparator separator_{"."};
};

TEST_F(ResponseReportTest, AlignRightPadsToWidthAndNeverCuts) {
  struct Case {
    std::int32_t width;
    std::string text, aligned;
  };
  const Case cases[] = {
      {10, "0.040", "     0.040"},
      {10, "-7.8900", "   -7.8900"},
      {10, "1234567890", "1234567890"},
      {10, "123456.7890", "123456.7890"},
      {10, "", "          "},
      {0, "abc", "abc"},
      {-5, "abc", "abc"},
      {4, "abc", " abc"},
      // One code unit per code point below U+10000, whatever its UTF-8 length.
      {6,
       "0\xD9\xAB"
       "5",
       "   0\xD9\xAB"
       "5"},                                   // U+066B, 2 bytes
      {4, "\xE4\xB8\xAD", "   \xE4\xB8\xAD"},  // U+4E2D, 3 bytes
      // Two code units (a surrogate pair) above U+FFFF.
      {4, "\xF0\x9F\x98\x80", "  \xF0\x9F\x98\x80"},  // U+1F600
  };
  for (const Case& c : cases)
    EXPECT_EQ(AlignRight(c.width, c.text), c.aligned) << c.width << " '" << c.text << "'";
}

TEST_F(ResponseReportTest, WorkedRowWithPointAndComma) {
  const AnalysisState state = StateWith({{0.04, 1.5, -0.0123, 0.456, -7.89}});
  struct Case {
    const char* separator;
    std::string row;
  };
  const Case cases[] = {
      {".", "     0.040    1.5000   -0.0123    0.4560   -7.8900"},
      {",", "     0,040    1,5000   -0,0123    0,4560   -7,8900"},
      // A two-byte separator (U+066B) is one character: the same positions, 5 more bytes.
      {"\xD9\xAB",
       "     0\xD9\xAB"
       "040    1\xD9\xAB"
       "5000   -0\xD9\xAB"
       "0123    0\xD9\xAB"
       "4560   -7\xD9\xAB"
       "8900"},
  };
  for (const Case& c : cases) {
    SetDecimalSeparator(c.separator);
    LineList report;
    BuildReport(state, report);
    EXPECT_EQ(Lines(report), (std::vector<std::string>{kRule, kHeader, kRule, c.row}));
    ASSERT_EQ(report.Count(), 4u);
    EXPECT_EQ(report[3].size(), 50u + 5 * (std::string_view(c.separator).size() - 1));
  }
}

TEST_F(ResponseReportTest, FieldsRoundAndShift) {
  struct Case {
    Step step;
    std::string row;
  };
  const Case cases[] = {
      // An 11-character field is kept whole and pushes the rest one place right: 51 characters.
      {{0.02, 123456.78901, 0.0, 0.0, 0.0}, "     0.020123456.7890    0.0000    0.0000    0.0000"},
      // Rounds to zero: no sign. Half a unit: away from zero.
      {{0.06, 0.0, -0.00004, -0.00005, 0.00005},
       "     0.060    0.0000    0.0000   -0.0001    0.0001"},
      // Exact binary ties (2^-4, 2^-5) go away from zero for either sign; wide fields shift.
      {{0.0625, 0.03125, -0.03125, 1e6, -1e6},
       "     0.063    0.0313   -0.03131000000.0000-1000000.0000"},
  };
  for (const Case& c : cases) {
    LineList report;
    BuildReport(StateWith({c.step}), report);
    ASSERT_EQ(report.Count(), 4u);
    EXPECT_EQ(report[3], c.row);
  }
  EXPECT_EQ(cases[0].row.size(), 51u);
}

TEST_F(ResponseReportTest, OneRowPerStepAndOnlyTheHeaderWithoutSteps) {
  const AnalysisState three =
      StateWith({{0.01, 1, 2, 3, 4}, {0.02, -1, -2, -3, -4}, {0.03, 0, 0, 0, 0}});
  LineList report;
  BuildReport(three, report);
  EXPECT_EQ(Lines(report),
            (std::vector<std::string>{kRule, kHeader, kRule,
                                      "     0.010    1.0000    2.0000    3.0000    4.0000",
                                      "     0.020   -1.0000   -2.0000   -3.0000   -4.0000",
                                      "     0.030    0.0000    0.0000    0.0000    0.0000"}));

  for (const std::int32_t nstep : {0, -1}) {
    AnalysisState empty;
    empty.Nstep = nstep;
    BuildReport(empty, report);
    EXPECT_EQ(Lines(report), (std::vector<std::string>{kRule, kHeader, kRule})) << nstep;
  }
}

TEST_F(ResponseReportTest, RebuildingReplacesTheReport) {
  const AnalysisState state = StateWith({{0.01, 1, 2, 3, 4}, {0.02, 5, 6, 7, 8}});
  LineList report;
  report.Append("left over");
  BuildReport(state, report);
  const std::vector<std::string> first = Lines(report);
  BuildReport(state, report);
  EXPECT_EQ(Lines(report), first);
  EXPECT_EQ(report.Count(), 5u);
}

TEST_F(ResponseReportTest, ReadsOnlyStepsOneToNstep) {
  // Longer series (from an earlier, longer analysis) contribute only their first Nstep steps.
  AnalysisState state = StateWith({{0.01, 1, 2, 3, 4}, {0.02, 5, 6, 7, 8}});
  state.Nstep = 1;
  LineList report;
  BuildReport(state, report);
  ASSERT_EQ(report.Count(), 4u);
  EXPECT_EQ(report[3], "     0.010    1.0000    2.0000    3.0000    4.0000");
}

}  // namespace
}  // namespace nj
