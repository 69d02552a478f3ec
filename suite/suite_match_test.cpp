#include "suite/suite_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "suite/gravity_units.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// The best factor is the geometric mean of the ratios: the cube root of 2 * 4 * 8 = 64 is 4. The
// tolerance of 8e-16 admits the double just below 4 (4.4e-16 away) but not the one just above
// (8.9e-16 away).
TEST(Scaling, MseFactorWorkedByHand) {
  // ln(S_t/S_r) = ln 2, ln 4, ln 8: their mean is 2 ln 2, so f = 4; at f = 4 the errors are
  // -ln 2, 0, ln 2 and MSE = 2 (ln 2)^2 / 3.
  const std::vector<double> target = {0.2, 0.4, 0.8};
  const std::vector<double> record = {0.1, 0.1, 0.1};
  EXPECT_NEAR(MseFactor(target, record), 4.0, 4 * 2e-16);
  const double ln2 = std::log(2.0);
  EXPECT_NEAR(LogMeanSquaredError(target, record, 4.0), 2 * ln2 * ln2 / 3, 1e-16);
  // Any other factor gives a larger error.
  EXPECT_GT(LogMeanSquaredError(target, record, 4.01), LogMeanSquaredError(target, record, 4.0));
  EXPECT_GT(LogMeanSquaredError(target, record, 3.99), LogMeanSquaredError(target, record, 4.0));
}

TEST(Scaling, LiftIsTheLargestNeed) {
  const std::vector<double> target = {1.0, 1.0, 2.0};
  // Each point needs 0.9 * target / mean: 0.9 / 0.5 = 1.8, 0.9 / 0.9 = 1 and 1.8 / 4 = 0.45, of
  // which the largest is taken. The second suite needs 0.3, 0.45 and 0.45.
  EXPECT_DOUBLE_EQ(LiftFactor(target, std::vector<double>{0.5, 0.9, 4.0}), 1.8);
  // A suite above the target everywhere is lifted down (k < 1).
  EXPECT_DOUBLE_EQ(LiftFactor(target, std::vector<double>{3.0, 2.0, 4.0}), 0.45);
}

TEST(Units, StandardGravity) {
  EXPECT_EQ(GravityInUnitOf(AccelerationUnit::kG, "a.txt"), 1.0);
  EXPECT_EQ(GravityInUnitOf(AccelerationUnit::kCentimetrePerSecondSquared, "a.txt"), 980.665);
  EXPECT_EQ(GravityInUnitOf(AccelerationUnit::kMetrePerSecondSquared, "a.txt"), 9.80665);
  EXPECT_EQ(GravityInUnitOf(AccelerationUnit::kMillimetrePerSecondSquared, "a.txt"), 9806.65);
  EXPECT_ERROR_MESSAGE(
      GravityInUnitOf(AccelerationUnit::kUnknown, "a.txt"),
      "Record \"a.txt\" states no unit of acceleration, so it cannot be compared with a target");
}

// Error messages quote the specification as it was given, so the grid test builds its expected
// text from this same constant.
constexpr const char* kGb8 = "gb50011,intensity=8,level=frequent,site=II,group=1";

TEST(MatchGrid, LogSpacedRangeWithThePrincipalPeriods) {
  const TargetSpectrum gb = TargetSpectrum::Parse(kGb8);
  // The longer period comes first on purpose: T1 is the first one given, and principal must keep
  // that order although the grid itself is sorted.
  const std::vector<double> t = {1.0, 0.37};
  const MatchGrid g = BuildMatchGrid(gb, t, 0.05, std::nullopt);
  // The default range follows the shortest and longest period, not T1: 0.2 * 0.37 = 0.074 and 2 *
  // 1.0 = 2.
  EXPECT_EQ(g.range.from, 0.074);
  EXPECT_EQ(g.range.to, 2.0);
  ASSERT_EQ(g.periods.size(), 102u);  // 100 log-spaced, 1.0 and 0.37 added
  EXPECT_EQ(g.periods.front(), 0.074);
  EXPECT_EQ(g.periods.back(), 2.0);
  EXPECT_EQ(g.periods[g.principal[0]], 1.0);
  EXPECT_EQ(g.periods[g.principal[1]], 0.37);
  EXPECT_TRUE(std::is_sorted(g.periods.begin(), g.periods.end()));
  for (std::size_t i = 0; i < g.periods.size(); ++i)
    EXPECT_EQ(g.target[i], gb.Value(g.periods[i], 0.05));
  EXPECT_TRUE(g.notes.empty());

  // GB 50011 stops at 6.0 s: 0.8 to 8 s is cut, with a note.
  const MatchGrid cut = BuildMatchGrid(gb, std::vector<double>{4.0}, 0.05, std::nullopt);
  // The default range for 4 s would be 0.8 to 8 s; after the cut the last grid point lies exactly
  // on the new end.
  EXPECT_EQ(cut.range.to, 6.0);
  EXPECT_EQ(cut.periods.back(), 6.0);
  ASSERT_EQ(cut.notes.size(), 1u);
  EXPECT_EQ(cut.notes[0], "The period range 0.8 to 8 s is cut to 0.8 to 6 s. " + gb.Note());

  // A range that overshoots is cut with a note, but a structure period outside the target is an
  // error, since there would be no value to compare with at that period.
  EXPECT_ERROR_MESSAGE(BuildMatchGrid(gb, std::vector<double>{7.0}, 0.05, std::nullopt),
                       "The structure period T1 = 7 s is where the target \"" + std::string(kGb8) +
                           "\" has no value. " + gb.Note());
  EXPECT_ERROR_MESSAGE(BuildMatchGrid(gb, std::vector<double>{1.0}, 0.05, PeriodRange{2, 1}),
                       "The period range must run from a positive period to a longer one, not "
                       "2:1");
  const TargetSpectrum asce = TargetSpectrum::Parse("asce7,sds=1,sd1=0.6,tl=8");
  EXPECT_ERROR_MESSAGE(BuildMatchGrid(asce, std::vector<double>{1.0}, 0.02, std::nullopt),
                       "Target \"asce7,sds=1,sd1=0.6,tl=8\": the ASCE 7 spectrum is defined at "
                       "5 % damping only (damping 0.05), not 0.02");
}

// A record of our own: sines under a build-up and decay envelope, `seconds` long at 0.01 s.
SuiteRecord Synthetic(const std::string& name, double seconds, double amplitude, double phase,
                      AccelerationUnit unit = AccelerationUnit::kG) {
  SuiteRecord r;
  r.name = name;
  r.dt = 0.01;
  r.unit = unit;
  // 20 s at 0.01 s gives 2000 samples, the length that the pair test below pads back to.
  const std::size_t n = static_cast<std::size_t>(seconds / r.dt);
  r.samples.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * r.dt;
    // Rises linearly to 1 at 2 s, where the decay also starts from 1, so there is no jump. After
    // 20 s it is down to exp(-1.44), about 0.24.
    const double envelope = t < 2 ? t / 2 : std::exp(-0.08 * (t - 2));
    double s = 0;
    for (int k = 0; k < 12; ++k) {
      // Twelve frequencies evenly spaced in the logarithm, from 0.25 Hz at k = 0 to 0.25 * 60 = 15
      // Hz at k = 11.
      const double f = 0.25 * std::pow(60.0, k / 11.0);
      // The divisor weakens the high frequencies: at 15 Hz it is sqrt(57.25), about 7.6. The phase
      // grows with k, so the sines do not all start together.
      s += std::sin(6.283185307179586 * f * t + phase * (k + 1)) / std::sqrt(1 + f * f / 4);
    }
    // amplitude multiplies a sum of twelve sines, so it is not the record's PGA; read that from
    // pga_g.
    r.samples[i] = amplitude * envelope * s;
  }
  return r;
}

std::vector<SuiteRecord> Suite(std::size_t count, double seconds, double amplitude) {
  std::vector<SuiteRecord> records;
  // The strengths run 0.7, 0.77, 0.84, ... times amplitude, reaching 1.4 for the eleventh record,
  // and each record has a phase of its own, so the members differ in shape as well as in size.
  for (std::size_t i = 0; i < count; ++i)
    records.push_back(
        Synthetic("r" + std::to_string(i + 1), seconds, amplitude * (0.7 + 0.07 * i), 0.3 + i));
  return records;
}

struct CheckCase {
  const char* name;
  const char* target;
  double t1;
  std::size_t count;
  double seconds;
  double amplitude;
  ScalingMethod method;
  bool lift;
  // The length depends on the code and, for GB 50011, on the number of records: the three-record
  // case lists four results and the two-record case three.
  std::vector<bool> pass;  // each check in order
};

class SuiteCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(SuiteCheckTest, BuiltToPassOrToFail) {
  const CheckCase& c = GetParam();
  const TargetSpectrum target = TargetSpectrum::Parse(c.target);
  SuiteOptions o;
  o.structure_periods = {c.t1};
  o.method = c.method;
  o.lift = c.lift;
  o.threads = 1;
  const std::vector<SuiteRecord> records = Suite(c.count, c.seconds, c.amplitude);
  const SuiteResult r = MatchSuite(target, records, o);
  // Stops the test here if the number of checks differs, because the loop indexes r.checks by the
  // expected list.
  ASSERT_EQ(r.checks.size(), c.pass.size());
  for (std::size_t i = 0; i < c.pass.size(); ++i)
    EXPECT_EQ(r.checks[i].pass, c.pass[i]) << r.checks[i].rule << ": " << r.checks[i].result;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SuiteCheckTest,
    testing::Values(
        // GB 50011 (count, real share, mean at T1, scaled PGA, each duration): scaled at T1 the
        // mean meets alpha there, but the PGAs are not the table's; 30 s records last long
        // enough.
        CheckCase{"GbPass",
                  kGb8,
                  1.0,
                  3,
                  30,
                  0.1,
                  ScalingMethod::kPeriod,
                  false,
                  {true, true, true, false, true, true, true}},
        // Scaled to the table's PGA: the PGA check passes; these records' spectra are richer
        // at 1 s than alpha, so the mean is far above it there.
        CheckCase{"GbTablePga",
                  kGb8,
                  1.0,
                  3,
                  30,
                  0.1,
                  ScalingMethod::kPga,
                  false,
                  {true, true, false, true, true, true, true}},
        // Lifted after the PGA scaling: the PGAs leave the table's and the check says so.
        CheckCase{"GbLifted",
                  kGb8,
                  1.0,
                  3,
                  30,
                  0.1,
                  ScalingMethod::kPga,
                  true,
                  {true, true, false, false, true, true, true}},
        // Two unscaled records far above alpha; 8 s records are too short.
        CheckCase{"GbFail",
                  kGb8,
                  1.0,
                  2,
                  8,
                  1.0,
                  ScalingMethod::kNone,
                  false,
                  {false, true, false, false, false, false}},
        // ASCE 7: eleven records lifted to 90 % pass; ten records by MSE alone do not.
        CheckCase{"AscePass",
                  "asce7,sds=1,sd1=0.6,tl=8",
                  1.0,
                  11,
                  20,
                  0.1,
                  ScalingMethod::kMse,
                  true,
                  {true, true}},
        CheckCase{"AsceFail",
                  "asce7,sds=1,sd1=0.6,tl=8",
                  1.0,
                  10,
                  20,
                  0.1,
                  ScalingMethod::kMse,
                  false,
                  {false, false}},
        // EN 1998-1: three strong records pass all; two weak ones fail all.
        CheckCase{"Ec8Pass",
                  "ec8,type=1,ground=C,ag=0.1",
                  0.5,
                  3,
                  20,
                  5.0,
                  ScalingMethod::kNone,
                  false,
                  {true, true, true}},
        CheckCase{"Ec8Fail",
                  "ec8,type=1,ground=C,ag=0.1",
                  0.5,
                  2,
                  20,
                  0.01,
                  ScalingMethod::kNone,
                  false,
                  {false, false, false}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(MatchSuite, PgaScalingToTheCodeTableAndRatios) {
  const TargetSpectrum gb = TargetSpectrum::Parse(kGb8);
  SuiteOptions o;
  o.structure_periods = {1.0, 0.3};
  o.threads = 1;
  const std::vector<SuiteRecord> records = Suite(2, 20, 0.2);
  const SuiteResult r = MatchSuite(gb, records, o);
  // No method was set, so this is the default for a GB 50011 target.
  EXPECT_EQ(r.method, ScalingMethod::kPga);
  // The target PGA is 70 cm/s2, about 0.0714 g, taken from the target itself as the options give
  // none.
  EXPECT_EQ(*r.target_pga_g, 70 / 980.665);
  ASSERT_EQ(r.members.size(), 2u);
  for (const SuiteMember& m : r.members) {
    EXPECT_NEAR(m.factor * m.pga_g, 70 / 980.665, 1e-17);
    ASSERT_EQ(m.ratios.size(), 2u);
    // principal[1] belongs to 0.3 s, the second period given, although it comes before 1.0 s on
    // the grid.
    const std::size_t i = r.grid.principal[1];
    EXPECT_EQ(m.ratios[1], m.factor * m.psa_g[i] / r.grid.target[i]);
    EXPECT_GT(m.effective_duration, 10.0);
  }
  // With select 0 both records are chosen, so the mean is half the sum of the two scaled values.
  EXPECT_NEAR(
      r.mean[0],
      (r.members[0].factor * r.members[0].psa_g[0] + r.members[1].factor * r.members[1].psa_g[0]) /
          2,
      1e-17);

  EXPECT_ERROR_MESSAGE(MatchSuite(TargetSpectrum::Parse("asce7,sds=1,sd1=0.6,tl=8"), records,
                                  [&] {
                                    // Works on a copy, so o keeps its unset method.
                                    SuiteOptions p = o;
                                    p.method = ScalingMethod::kPga;
                                    return p;
                                  }()),
                       "Scaling to PGA needs a target PGA: ASCE 7 gives none, so give one in g");
}

TEST(MatchSuite, UnitsAreBroughtToG) {
  const TargetSpectrum asce = TargetSpectrum::Parse("asce7,sds=1,sd1=0.6,tl=8");
  SuiteRecord in_g = Synthetic("g", 20, 0.1, 0.5);
  SuiteRecord in_cm = in_g;
  in_cm.unit = AccelerationUnit::kCentimetrePerSecondSquared;
  // The same motion written in cm/s2: after conversion it must yield the same PGA and the same
  // factor, apart from the rounding of this product and the later division.
  for (double& a : in_cm.samples) a *= 980.665;
  SuiteOptions o;
  o.structure_periods = {1.0};
  o.threads = 1;
  const SuiteResult r = MatchSuite(asce, std::vector<SuiteRecord>{in_g, in_cm}, o);
  EXPECT_NEAR(r.members[1].own_factor / r.members[0].own_factor, 1.0, 1e-13);
  EXPECT_NEAR(r.members[1].pga_g / r.members[0].pga_g, 1.0, 1e-15);

  in_cm.unit = AccelerationUnit::kUnknown;
  in_cm.name = "x.txt";
  EXPECT_ERROR_MESSAGE(
      MatchSuite(asce, std::vector<SuiteRecord>{in_g, in_cm}, o),
      "Record \"x.txt\" states no unit of acceleration, so it cannot be compared with a target");
}

TEST(MatchSuite, SelectionKeepsTheBestWithinTheFactorLimits) {
  const TargetSpectrum asce = TargetSpectrum::Parse("asce7,sds=1,sd1=0.6,tl=8");
  std::vector<SuiteRecord> records = Suite(5, 20, 0.1);
  SuiteOptions o;
  o.structure_periods = {1.0};
  o.threads = 1;
  const SuiteResult all = MatchSuite(asce, records, o);
  // The record that fits best, made 1000 times weaker: same error, factor beyond 4.
  std::size_t best = 0;
  // Finds the smallest error in a run without selection, where each of the five records is
  // measured and kept.
  for (std::size_t i = 1; i < all.members.size(); ++i)
    if (all.members[i].mse < all.members[best].mse) best = i;
  SuiteRecord weak = records[best];
  weak.name = "weak";
  // Scaling by 1/1000 shifts every ln PSA by the same amount, which the MSE factor takes up by
  // growing 1000 times. The error stays as good as the best, so the factor limit alone can keep
  // this record out.
  for (double& a : weak.samples) a /= 1000;
  records.push_back(weak);
  o.select = 2;
  o.lift = true;
  const SuiteResult chosen = MatchSuite(asce, records, o);
  ASSERT_EQ(chosen.chosen.size(), 2u);
  EXPECT_FALSE(chosen.members.back().within_limits);
  EXPECT_FALSE(chosen.members.back().chosen);
  EXPECT_NEAR(chosen.members.back().mse, all.members[best].mse, 1e-12);
  // The two smallest errors among the others, in the order given.
  std::vector<std::size_t> order = {0, 1, 2, 3, 4};
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return all.members[a].mse < all.members[b].mse; });
  // The weak copy has index 5 and is absent from this ranking, which covers the first run's five
  // members. Sorting the two picks matches the input order in which chosen is returned.
  std::vector<std::size_t> expected = {order[0], order[1]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(chosen.chosen, expected);
  // The lift makes the chosen mean reach 90 % of the target where it is lowest.
  double lowest = INFINITY;
  for (std::size_t i = 0; i < chosen.mean.size(); ++i)
    lowest = std::min(lowest, chosen.mean[i] / chosen.grid.target[i]);
  // The lift was computed from own factors, so this also shows that the final mean was built with
  // the lifted ones.
  EXPECT_NEAR(lowest, 0.9, 1e-14);
  EXPECT_EQ(chosen.members[expected[0]].factor,
            chosen.members[expected[0]].own_factor * chosen.lift);
}

TEST(MatchSuite, RotDPairs) {
  const TargetSpectrum asce = TargetSpectrum::Parse("asce7,sds=1,sd1=0.6,tl=8");
  std::vector<SuiteRecord> records = {Synthetic("a1", 20, 0.1, 0.5), Synthetic("a2", 20, 0.3, 1.5),
                                      Synthetic("b1", 20, 0.1, 2.5)};
  SuiteOptions o;
  o.structure_periods = {1.0};
  o.threads = 1;
  o.rotd = true;
  EXPECT_ERROR_MESSAGE(MatchSuite(asce, records, o),
                       "RotD takes the records in pairs: 3 records cannot be paired");
  records.pop_back();
  // Cuts the motion at 15 s, then pads with zeros to 2000 samples: without the padding the pair
  // would be refused for unequal lengths.
  records[1].samples.resize(1500);  // shorter: its effective duration too
  records[1].samples.resize(2000, 0.0);
  const SuiteResult pair = MatchSuite(asce, records, o);
  ASSERT_EQ(pair.members.size(), 1u);
  EXPECT_EQ(pair.members[0].name, "a1+a2");
  o.rotd = false;
  const SuiteResult single = MatchSuite(asce, records, o);
  // Exact equality holds because both runs take the peaks from the same samples and divide by the
  // same g.
  EXPECT_EQ(pair.members[0].pga_g, std::max(single.members[0].pga_g, single.members[1].pga_g));
  EXPECT_EQ(pair.members[0].effective_duration,
            std::max(single.members[0].effective_duration, single.members[1].effective_duration));
  // RotD100 is the largest response over all directions, the two recorded ones included, so it
  // cannot be below either component; the factor 1 + 1e-12 allows for rounding.
  for (std::size_t i = 0; i < pair.grid.periods.size(); ++i)
    EXPECT_GE(pair.members[0].psa_g[i] * (1 + 1e-12),
              std::max(single.members[0].psa_g[i], single.members[1].psa_g[i]));
}

// A synthetic record whose PGA is exactly `pga` g: divided by its own peak, then times a power
// of two.
SuiteRecord WithPga(SuiteRecord r, double pga) {
  double peak = 0;
  for (double a : r.samples) peak = std::max(peak, std::abs(a));
  for (double& a : r.samples) a = a / peak * pga;
  return r;
}

TEST(MatchSuite, ComponentsScaledOneToPointEightFiveToPointSixFive) {
  const TargetSpectrum gb = TargetSpectrum::Parse(kGb8);
  const double table = 70 / 980.665;
  // H1 weaker than H2: H2 is the principal.
  const std::vector<SuiteRecord> records = {WithPga(Synthetic("h1", 30, 0.1, 0.4), 0.25),
                                            WithPga(Synthetic("h2", 30, 0.1, 1.4), 0.5),
                                            WithPga(Synthetic("v", 30, 0.1, 2.4), 0.125)};
  SuiteOptions o;
  o.structure_periods = {1.0};
  o.threads = 1;
  o.components = 3;
  const SuiteResult r = MatchSuite(gb, records, o);
  ASSERT_EQ(r.members.size(), 1u);
  const SuiteMember& m = r.members[0];
  EXPECT_EQ(m.name, "h1+h2+v");
  EXPECT_EQ(m.principal, 1u);
  EXPECT_EQ(m.pga_g, 0.5);
  ASSERT_EQ(m.component_factors.size(), 3u);
  // Scaled PGAs: the table's, 0.85 and 0.65 of it, to the bit (the PGAs are powers of two).
  EXPECT_EQ(m.component_factors[1] * 0.5, table);
  EXPECT_EQ(m.component_factors[0] * 0.25, 0.85 * table);
  EXPECT_EQ(m.component_factors[2] * 0.125, 0.65 * table);
  // The spectrum is the principal's alone.
  o.components = 1;
  const SuiteResult single = MatchSuite(gb, records, o);
  EXPECT_EQ(m.psa_g, single.members[1].psa_g);
  EXPECT_EQ(r.mean_ratios, single.members[1].ratios);

  // The first horizontal taken as principal whatever its PGA; two components: no vertical.
  o.components = 2;
  o.principal_first = true;
  const std::vector<SuiteRecord> pair(records.begin(), records.begin() + 2);
  const SuiteResult first = MatchSuite(gb, pair, o);
  EXPECT_EQ(first.members[0].principal, 0u);
  EXPECT_EQ(first.members[0].component_factors[0] * 0.25, table);
  EXPECT_EQ(first.members[0].component_factors[1] * 0.5, 0.85 * table);
  EXPECT_EQ(first.members[0].psa_g, single.members[0].psa_g);

  o.principal_first = false;
  EXPECT_ERROR_MESSAGE(MatchSuite(gb, records, o),
                       "Components are taken 2 at a time: 3 records do not make whole groups");
  o.rotd = true;
  EXPECT_ERROR_MESSAGE(MatchSuite(gb, pair, o),
                       "RotD pairs and components scaled 1 : 0.85 : 0.65 cannot be asked together");
}

TEST(MatchSuite, ScreeningSkipsShortRecordsAndASecondComponentOfAStation) {
  const TargetSpectrum gb = TargetSpectrum::Parse(kGb8);
  std::vector<SuiteRecord> records = {
      Synthetic("short", 8, 0.1, 0.5), Synthetic("st1_ew", 30, 0.1, 1.5),
      Synthetic("st1_ns", 30, 0.1, 2.5), Synthetic("weak", 30, 0.001, 3.5)};
  for (std::size_t i = 0; i < 3; ++i) {
    records[i].event = "Event A";
    records[i].station = "ST1";
  }
  records[3].event = "Event B";
  SuiteOptions o;
  o.structure_periods = {1.0};
  o.threads = 1;
  o.select = 2;
  const SuiteResult r = MatchSuite(gb, records, o);
  // The short record is out whatever its error; of the two components of ST1 the better one is
  // taken; the weak record, whose PGA factor is far beyond the limits, stays a candidate
  // (the factor of pga scaling is not chosen) and is flagged.
  EXPECT_FALSE(r.members[0].long_enough);
  EXPECT_EQ(r.members[0].out_reason.rfind("effective duration ", 0), 0u) << r.members[0].out_reason;
  EXPECT_EQ(r.members[0].rank, 0u);
  const std::size_t better = r.members[1].mse <= r.members[2].mse ? 1 : 2;
  const std::size_t other = 3 - better;
  EXPECT_EQ(r.chosen, (std::vector<std::size_t>{better, 3}));
  EXPECT_EQ(r.members[other].out_reason, "same event and station as " + r.members[better].name);
  EXPECT_TRUE(r.members[3].within_limits);
  EXPECT_GT(r.members[3].factor, 10.0);
  EXPECT_TRUE(r.members[3].factor_flagged);
  EXPECT_FALSE(r.members[better].factor_flagged);
  for (std::size_t j : r.chosen) EXPECT_EQ(r.members[j].out_reason, "");

  // With a free factor the limits screen: the weak record is out.
  o.method = ScalingMethod::kMse;
  o.factor_low = 0.01;
  o.factor_high = 10;
  const SuiteResult mse = MatchSuite(gb, records, o);
  EXPECT_FALSE(mse.members[3].within_limits);
  EXPECT_EQ(mse.chosen.size(), 1u);
  EXPECT_NE(mse.members[3].out_reason.find("outside the limits 0.01 to 10"), std::string::npos)
      << mse.members[3].out_reason;
}

// A record that cannot be scaled (no motion; a pair not sampled together) is named and left out,
// and the others are matched as they would be alone; with none left the reasons are the error.
TEST(MatchSuite, AnUnusableRecordIsLeftOutAndTheOthersMatched) {
  const TargetSpectrum asce = TargetSpectrum::Parse("asce7,sds=1,sd1=0.6,tl=8");
  SuiteOptions o;
  o.structure_periods = {1.0};
  o.threads = 1;
  const std::vector<SuiteRecord> good = {Synthetic("r0", 20, 0.1, 0.5),
                                         Synthetic("r1", 20, 0.3, 1.5)};
  SuiteRecord zeros = good[0];
  zeros.name = "zeros";
  std::fill(zeros.samples.begin(), zeros.samples.end(), 0.0);
  for (const std::optional<ScalingMethod> method :
       {std::optional<ScalingMethod>(), std::optional<ScalingMethod>(ScalingMethod::kNone)}) {
    o.method = method;
    const SuiteResult alone = MatchSuite(asce, good, o);
    const std::vector<SuiteRecord> with = {zeros, good[0], good[1]};
    const SuiteResult r = MatchSuite(asce, with, o);
    ASSERT_EQ(r.left_out.size(), 1u);
    EXPECT_EQ(r.left_out[0].name, "zeros");
    EXPECT_EQ(r.left_out[0].records, std::vector<std::size_t>{0});
    EXPECT_EQ(r.left_out[0].message, "Record \"zeros\" has no motion (PGA 0): it cannot be scaled");
    ASSERT_EQ(r.members.size(), 2u);
    EXPECT_EQ(r.members[0].records, std::vector<std::size_t>{1});
    EXPECT_EQ(r.members[1].records, std::vector<std::size_t>{2});
    for (std::size_t j = 0; j < 2; ++j) EXPECT_EQ(r.members[j].factor, alone.members[j].factor);
    EXPECT_EQ(r.mean, alone.mean);
  }
  EXPECT_ERROR_MESSAGE(MatchSuite(asce, std::vector<SuiteRecord>{zeros}, o),
                       "Record \"zeros\" has no motion (PGA 0): it cannot be scaled");

  // Pairs: the one whose second record is shorter is left out, the good pair matched.
  o.method.reset();
  o.rotd = true;
  SuiteRecord short_one = good[1];
  short_one.name = "short";
  short_one.samples.resize(500);
  const std::vector<SuiteRecord> pairs = {good[0], short_one, good[0], good[1]};
  const SuiteResult p = MatchSuite(asce, pairs, o);
  ASSERT_EQ(p.left_out.size(), 1u);
  EXPECT_EQ(p.left_out[0].records, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(p.left_out[0].message,
            "The pair \"r0\" and \"short\" are not sampled together (same dt and number of "
            "samples)");
  ASSERT_EQ(p.members.size(), 1u);
  EXPECT_EQ(p.members[0].name, "r0+r1");
}

}  // namespace
}  // namespace nj
