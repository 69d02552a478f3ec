/*
 * Runs the GB 50011 branch of CheckSuite on made-up suites and compares verdicts and exact result
 * texts, then tests the count in CheckSummary. Each case builds a real target and match grid but
 * sets the mean, durations and PGAs by hand, so no record or spectrum is computed. Checks are read
 * by position, so a change in their order or wording in CheckSuite has to be followed here.
 */
#include "suite/suite_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nj {
namespace {

constexpr const char* kGb8 = "gb50011,intensity=8,level=frequent,site=II,group=2";

// A suite of `n` members, `artificial` of them artificial and `adjusted` adjusted (from the
// start), each of effective duration 30 s and scaled PGA `pga_g`.
struct GbCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only characters
  // GoogleTest accepts there.
  const char* name;
  std::size_t n, artificial, adjusted;
  double pga_g, lift;
  bool count, real, pga;
  const char* count_result;
  const char* real_result;
  const char* pga_result;
};

class GbChecksTest : public testing::TestWithParam<GbCase> {};

TEST_P(GbChecksTest, CountRealShareAndScaledPga) {
  const GbCase& c = GetParam();
  const TargetSpectrum target = TargetSpectrum::Parse(kGb8);
  // A single structure period yields a single mean check, which the expected 4 + n relies on. At
  // T1 = 1 s the least duration is 15 s, below the 30 s of each member.
  const std::vector<double> t = {1.0};
  const MatchGrid grid = BuildMatchGrid(target, t, 0.05, std::nullopt);
  std::vector<double> mean = grid.target;  // exactly on the curve
  SuiteCheckInputs in;
  // The inputs only point at or view target, grid, t and mean, so these locals must outlive the
  // CheckSuite call.
  in.target = &target;
  in.grid = &grid;
  in.structure_periods = t;
  in.mean = mean;
  in.lift = c.lift;
  // Adjusted members fill the start and artificial ones the end: with 7, 2 and 1, r1 is adjusted
  // and r6 and r7 are artificial.
  for (std::size_t i = 0; i < c.n; ++i)
    in.members.push_back(
        {"r" + std::to_string(i + 1), 30, c.pga_g, i >= c.n - c.artificial, i < c.adjusted});
  const std::vector<SuiteCheck> checks = CheckSuite(in);
  // count, real share, mean at T1, scaled PGA, then one duration check per member.
  ASSERT_EQ(checks.size(), 4 + c.n);
  EXPECT_EQ(checks[0].pass, c.count) << checks[0].result;
  EXPECT_EQ(checks[0].result, c.count_result);
  EXPECT_EQ(checks[1].pass, c.real) << checks[1].result;
  EXPECT_EQ(checks[1].result, c.real_result);
  EXPECT_TRUE(checks[2].pass);
  EXPECT_EQ(checks[3].pass, c.pga) << checks[3].result;
  EXPECT_EQ(checks[3].result, c.pga_result);
  for (const SuiteCheck& check : checks) {
    EXPECT_NE(check.statistic, "") << check.rule;
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(check.source.rfind("GB 50011-2010", 0), 0u) << check.rule;
  }
}

// 70 cm/s2 is the time-history PGA of 8 degrees, frequent (Table 5.1.2-2).
constexpr double k70 = 70 / 980.665;

// The cases sit on both sides of the limits: 2 and 3 records for the count, 5 and 4 real of 7 for
// the share. The lifted case fails only the PGA check.
INSTANTIATE_TEST_SUITE_P(
    Cases, GbChecksTest,
    testing::Values(
        GbCase{"TwoRecords", 2, 0, 0, k70, 1, false, true, true, "2 records",
               "2 real, 0 artificial of 2", "PGA 70 cm/s2"},
        GbCase{"ThreeTwoRealOneArtificial", 3, 1, 0, k70, 1, true, true, true,
               "3 records: use the envelope of the results", "2 real, 1 artificial of 3",
               "PGA 70 cm/s2"},
        GbCase{"ThreeOneReal", 3, 2, 0, k70, 1, true, false, true,
               "3 records: use the envelope of the results", "1 real, 2 artificial of 3",
               "PGA 70 cm/s2"},
        GbCase{"SevenFiveAndTwo", 7, 2, 1, k70, 1, true, true, true,
               "7 records: use the mean of the results",
               "5 real, 2 artificial of 7; adjusted (counted as real): r1", "PGA 70 cm/s2"},
        GbCase{"SevenFourAndThree", 7, 3, 2, k70, 1, true, false, true,
               "7 records: use the mean of the results",
               "4 real, 3 artificial of 7; adjusted (counted as real): r1, r2", "PGA 70 cm/s2"},
        GbCase{"LiftedAboveTheTable", 3, 0, 0, 1.75 * k70, 1.75, true, true, false,
               "3 records: use the envelope of the results", "3 real, 0 artificial of 3",
               "lift 1.75: PGA 122.5 cm/s2, table 70 cm/s2; 3 not at 70 cm/s2"}),
    [](const testing::TestParamInfo<GbCase>& info) { return std::string(info.param.name); });

// Checks 0 and 2 keep the default pass of false and are the two counted as failed.
TEST(CheckSummary, CountsTheFailed) {
  std::vector<SuiteCheck> checks(5);
  checks[1].pass = checks[3].pass = checks[4].pass = true;
  EXPECT_EQ(CheckSummary(checks), "2 of 5 checks failed");
  EXPECT_EQ(CheckSummary(std::vector<SuiteCheck>{}), "0 of 0 checks failed");
}

}  // namespace
}  // namespace nj
