// Artificial and adjusted records: the acceptance for every code's target at several seeds,
// checked with an independent spectrum evaluation (Runge-Kutta on the refined grid); the record
// at rest and at the PGA asked; the misfit falling; the bytes reproducible; the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "design/target_spectrum.h"
#include "platform/error.h"
#include "synthesis/artificial_record.h"
#include "synthesis/independent_spectrum_test.h"
#include "synthesis/record_adjustment.h"
#include "testing/test_support.h"

namespace nj {
namespace {

constexpr double kGravity = 980.665;
constexpr const char* kGb8 = "gb50011,intensity=8,level=frequent,site=II,group=1";

// Runge-Kutta's own error at 16 steps per sub-sample is below 1e-6 of the peak.
constexpr double kIndependentSlack = 1e-5;

// The record's spectrum by Runge-Kutta against the target: the largest and the mean
// |PSA/target - 1|.
std::pair<double, double> IndependentMisfit(const std::vector<double>& x, double dt,
                                            const std::vector<double>& periods,
                                            const std::vector<double>& target) {
  double worst = 0, sum = 0;
  for (std::size_t j = 0; j < periods.size(); ++j) {
    const int ns = testing_synthesis::RefinedSubSteps(dt, periods[j]);
    const double psa = testing_synthesis::RungeKuttaPsa(x, dt, periods[j], 0.05, ns, 16);
    const double error = std::abs(psa / target[j] - 1);
    worst = std::max(worst, error);
    sum += error;
  }
  return {worst, sum / static_cast<double>(periods.size())};
}

// Final velocity and displacement against their peaks, by the trapezoid and its integral.
void ExpectAtRest(const std::vector<double>& x, double dt) {
  double v = 0, d = 0, pgv = 0, pgd = 0;
  for (std::size_t k = 1; k < x.size(); ++k) {
    d += dt * v + dt * dt * (2 * x[k - 1] + x[k]) / 6;
    v += dt * (x[k - 1] + x[k]) / 2;
    pgv = std::max(pgv, std::abs(v));
    pgd = std::max(pgd, std::abs(d));
  }
  EXPECT_LE(std::abs(v), 0.01 * pgv);
  EXPECT_LE(std::abs(d), 0.05 * pgd);
}

double Peak(const std::vector<double>& x) {
  double p = 0;
  for (double a : x) p = std::max(p, std::abs(a));
  return p;
}

struct CodeCase {
  const char* target;
  double pga_g;  // 0: none held
  double longest;
  double effective = 0;   // s: the least effective duration asked (GB 50011's 15 s)
  double stationary = 8;  // s: t2 - t1 of the default envelope (EN 1998-1: 10 s at least)
};

class AcceptanceTest : public testing::TestWithParam<CodeCase> {};

TEST_P(AcceptanceTest, EverySeedMeetsTheTargetAtRestAndAtItsPga) {
  const CodeCase& c = GetParam();
  const TargetSpectrum target = TargetSpectrum::Parse(c.target);
  for (std::uint64_t seed : {1, 2, 3}) {
    const SynthesisResult r = GenerateArtificialRecord(target, ArtificialSettings{}, seed);
    SCOPED_TRACE(std::string(c.target) + " seed " + std::to_string(seed));
    ASSERT_TRUE(r.match.accepted) << r.match.misfit.max_error;
    ASSERT_EQ(r.samples.size(), 3001u);
    EXPECT_EQ(r.envelope.t1, 5);
    EXPECT_EQ(r.envelope.t2 - r.envelope.t1, c.stationary);
    EXPECT_EQ(r.periods.size(), 100u);
    EXPECT_DOUBLE_EQ(r.periods.front(), 0.04);
    EXPECT_DOUBLE_EQ(r.periods.back(), c.longest);
    const auto [worst, mean] = IndependentMisfit(r.samples, 0.01, r.periods, r.target);
    EXPECT_LE(worst, 0.10 + kIndependentSlack);
    EXPECT_LE(mean, 0.05 + kIndependentSlack);
    EXPECT_NEAR(worst, r.match.misfit.max_error, 1e-4);
    ExpectAtRest(r.samples, 0.01);
    if (c.pga_g > 0) EXPECT_NEAR(Peak(r.samples), c.pga_g, 1e-15);
    // GB 50011's effective duration (first to last |a| of 10 % of the peak) of 15 s at least.
    std::size_t first = r.samples.size(), last = 0;
    for (std::size_t k = 0; k < r.samples.size(); ++k)
      if (std::abs(r.samples[k]) >= 0.1 * Peak(r.samples)) {
        first = std::min(first, k);
        last = k;
      }
    EXPECT_GE(0.01 * static_cast<double>(last - first), c.effective);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, AcceptanceTest,
    testing::Values(CodeCase{kGb8, 70 / kGravity, 6, 15},  // Table 5.1.2-2
                    CodeCase{"gb50011,intensity=7,level=rare,site=III,group=2", 220 / kGravity, 6,
                             15},
                    CodeCase{"asce7,sds=1.0,sd1=0.6,tl=8", 0.4, 10},                   // 0.4 SDS
                    CodeCase{"ec8,type=1,ground=C,ag=0.25", 0.25 * 1.15, 4, 0, 10}));  // ag S

TEST(AcceptanceFileTest, AFileTargetWithoutAZeroPeriodHoldsNoPga) {
  const test::ScopedTempDir dir;
  const std::string path = dir.Write("target.txt", "0.04 0.3\n0.3 0.6\n1.0 0.3\n3.0 0.08\n");
  const TargetSpectrum target = TargetSpectrum::Parse("file=" + path);
  const SynthesisResult r = GenerateArtificialRecord(target, ArtificialSettings{}, 5);
  ASSERT_TRUE(r.match.accepted) << r.match.misfit.max_error;
  EXPECT_FALSE(r.pga);
  EXPECT_DOUBLE_EQ(r.periods.back(), 3.0);
  const auto [worst, mean] = IndependentMisfit(r.samples, 0.01, r.periods, r.target);
  EXPECT_LE(worst, 0.10 + kIndependentSlack);
  EXPECT_LE(mean, 0.05 + kIndependentSlack);
}

TEST(ReproducibleTest, SameSeedSameBytesWhateverTheThreadsOtherSeedsDiffer) {
  const TargetSpectrum target = TargetSpectrum::Parse(kGb8);
  ArtificialSettings one, many;
  one.threads = 1;
  many.threads = 5;
  const SynthesisResult a = GenerateArtificialRecord(target, one, 4);
  const SynthesisResult b = GenerateArtificialRecord(target, many, 4);
  ASSERT_EQ(a.samples.size(), b.samples.size());
  EXPECT_EQ(0, std::memcmp(a.samples.data(), b.samples.data(), a.samples.size() * 8));
  const SynthesisResult c = GenerateArtificialRecord(target, one, 5);
  EXPECT_LT(std::abs(Correlation(a.samples, c.samples)), 0.3);
}

// A record of its own, not from the synthesis: 40 sines of periods 0.05 to 5 s, phases by the
// golden angle, amplitudes falling with the period, under a build-up and a decay.
std::vector<double> SomeRecord() {
  std::vector<double> x(2501, 0.0);
  for (int i = 0; i < 40; ++i) {
    const double period = 0.05 * std::pow(100.0, i / 39.0);
    const double w = 2 * std::numbers::pi / period, phase = 2.399963 * i;
    const double amplitude = 0.02 * std::pow(period, -0.3);
    for (std::size_t k = 0; k < x.size(); ++k) {
      const double t = 0.01 * static_cast<double>(k);
      const double envelope = t < 4 ? t / 4 : std::exp(-0.25 * (t - 4));
      x[k] += envelope * amplitude * std::sin(w * t + phase);
    }
  }
  return x;
}

TEST(AdjustTest, ARecordIsMatchedWithItsPgaHeldAndStaysLikeItself) {
  const TargetSpectrum target = TargetSpectrum::Parse(kGb8);
  const std::vector<double> x = SomeRecord();
  const AdjustResult r = AdjustRecord(x, 0.01, target, AdjustSettings{});
  ASSERT_TRUE(r.result.match.accepted) << r.result.match.misfit.max_error;
  EXPECT_NEAR(Peak(r.result.samples), 70 / kGravity, 1e-15);
  EXPECT_GT(r.before.max_error, 0.3);
  EXPECT_EQ(r.after.max_error, r.result.match.misfit.max_error);
  EXPECT_GT(r.correlation, 0.5);
  const auto [worst, mean] =
      IndependentMisfit(r.result.samples, 0.01, r.result.periods, r.result.target);
  EXPECT_LE(worst, 0.10 + kIndependentSlack);
  EXPECT_LE(mean, 0.05 + kIndependentSlack);
  ExpectAtRest(r.result.samples, 0.01);
}

TEST(MatchTest, TheMisfitFallsOverTheFirstIterations) {
  const TargetSpectrum target = TargetSpectrum::Parse(kGb8);
  MatchSettings s;
  s.periods = ResolveControlPeriods(target, {}, 25, 0.01);
  s.target = TargetValues(target, s.periods, 0.05);
  s.tolerance = 1e-6;  // never met: every iteration runs
  s.max_iterations = 4;
  s.cutoff = kAdjustCutoff;
  std::vector<double> x = SomeRecord();
  ScaleToPga(x, 0.07);
  const MatchOutcome m = MatchSpectrum(x, 0.01, s);
  ASSERT_EQ(m.max_error_history.size(), 5u);
  EXPECT_FALSE(m.accepted);
  for (std::size_t k = 1; k < 5; ++k) EXPECT_LT(m.max_error_history[k], m.max_error_history[0]);
  EXPECT_LT(m.max_error_history[4], 0.5 * m.max_error_history[0]);
  // The best met is kept, with the corrections it holds.
  EXPECT_EQ(m.misfit.max_error,
            *std::min_element(m.max_error_history.begin(), m.max_error_history.end()));
}

// A raised flag stops each job: before it starts, and in the middle of a match (the flag raised
// by the baseline step of the second check); a flag never raised changes no byte.
TEST(CancelTest, ARaisedFlagStopsTheJobAndALoweredOneChangesNothing) {
  const TargetSpectrum target = TargetSpectrum::Parse(kGb8);
  std::atomic<bool> raised{true};
  ArtificialSettings generate;
  generate.cancel = &raised;
  EXPECT_THROW(GenerateArtificialRecord(target, generate, 4), SpectrumCancelled);
  AdjustSettings adjust;
  adjust.cancel = &raised;
  EXPECT_THROW(AdjustRecord(SomeRecord(), 0.01, target, adjust), SpectrumCancelled);

  std::atomic<bool> later{false};
  MatchSettings s;
  s.periods = ResolveControlPeriods(target, {}, 25, 0.01);
  s.target = TargetValues(target, s.periods, 0.05);
  s.tolerance = 1e-6;  // never met: every iteration would run
  s.max_iterations = 10;
  int checks = 0;
  s.baseline = [&](std::vector<double>&, double) {
    if (++checks == 2) later = true;
  };
  s.cancel = &later;
  EXPECT_THROW(MatchSpectrum(SomeRecord(), 0.01, s), SpectrumCancelled);
  EXPECT_EQ(checks, 2);

  std::atomic<bool> lowered{false};
  ArtificialSettings plain, watched;
  plain.threads = watched.threads = 2;
  watched.cancel = &lowered;
  const SynthesisResult a = GenerateArtificialRecord(target, plain, 4);
  const SynthesisResult b = GenerateArtificialRecord(target, watched, 4);
  ASSERT_EQ(a.samples.size(), b.samples.size());
  EXPECT_EQ(0, std::memcmp(a.samples.data(), b.samples.data(), a.samples.size() * 8));
}

// Progress rises after each check: the amplitude corrections to one half, the match on to at
// most 1; an adjustment's match from above 0 to at most 1.
TEST(ProgressTest, RisesCheckByCheck) {
  const TargetSpectrum target = TargetSpectrum::Parse(kGb8);
  std::vector<double> seen;
  ArtificialSettings generate;
  generate.progress = [&](double f) { seen.push_back(f); };
  const SynthesisResult r = GenerateArtificialRecord(target, generate, 4);
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(generate.amplitude_iterations +
                                                  r.match.max_error_history.size()));
  EXPECT_EQ(seen[generate.amplitude_iterations - 1], 0.5);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  EXPECT_GT(seen.front(), 0);
  EXPECT_LE(seen.back(), 1);

  seen.clear();
  AdjustSettings adjust;
  adjust.progress = [&](double f) { seen.push_back(f); };
  const AdjustResult a = AdjustRecord(SomeRecord(), 0.01, target, adjust);
  ASSERT_EQ(seen.size(), a.result.match.max_error_history.size());
  EXPECT_EQ(seen.front(), 1.0 / (adjust.max_iterations + 1));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LE(seen.back(), 1);
}

TEST(RefusalTest, TargetsDurationsAndStepsThatCannotCarryTheControlPeriods) {
  const TargetSpectrum gb = TargetSpectrum::Parse(kGb8);
  ArtificialSettings s;
  s.periods = {0.1, 8};
  EXPECT_ERROR_MESSAGE(GenerateArtificialRecord(gb, s, 1),
                       std::string("The target \"") + kGb8 +
                           "\" has no value at the control period 8 s: it is defined from 0 to "
                           "6 s");
  s.periods = {};
  s.duration = 12;
  EXPECT_ERROR_MESSAGE(GenerateArtificialRecord(gb, s, 1),
                       "The control period 6 s is longer than a third of the record's 12 s: a "
                       "longer duration or shorter control periods");
  s.duration = 30;
  s.dt = 0.02;
  s.periods = {0.05, 1};
  EXPECT_ERROR_MESSAGE(GenerateArtificialRecord(gb, s, 1),
                       "The control period 0.05 s is shorter than 4 time steps (0.08 s): a "
                       "shorter dt or longer control periods");
  // Not reached within the iterations: reported with its best error, not accepted.
  ArtificialSettings tight;
  tight.tolerance = 0.001;
  tight.max_iterations = 2;
  const SynthesisResult r = GenerateArtificialRecord(gb, tight, 1);
  EXPECT_FALSE(r.match.accepted);
  EXPECT_GT(r.match.misfit.max_error, 0.001);
  EXPECT_EQ(r.match.max_error_history.size(), 3u);
}

// Work beyond the match's limit, or more control periods than its dense system takes, is
// refused with the figure before any of it is done (each of these ran for minutes, or took
// gigabytes, before). 3000 s at 0.01 s with control periods from 0.1 s: 300001 samples and
// floor(20 Hz * 3000 s) = 60000 harmonics, summed 16 times: 2.88e11 steps.
TEST(RefusalTest, WorkBeyondTheLimitIsRefusedBeforeItStarts) {
  const TargetSpectrum gb = TargetSpectrum::Parse(kGb8);
  struct Case {
    double duration, dt;
    std::vector<double> periods;
    const char* message;
  };
  const Case cases[] = {
      {3000, 0.01, LogSpacedPeriods(0.1, 1, 10),
       "The artificial record needs 2.88e+11 oscillator steps, more than the limit of 1e+10: "
       "fewer samples, control periods or iterations"},
      {30, 0.01, LogSpacedPeriods(0.05, 6, 1001), "There are 1001 control periods, more than 1000"},
  };
  for (const Case& c : cases) {
    ArtificialSettings s;
    s.duration = c.duration;
    s.dt = c.dt;
    s.periods = c.periods;
    EXPECT_ERROR_MESSAGE(GenerateArtificialRecord(gb, s, 1), c.message);
  }
  // A match alone: 5e6 samples at 0.001 s, 100 control periods from 0.1 s: 31 checks of 5e8
  // steps each, and the wavelets' responses on top.
  AdjustSettings a;
  a.periods = LogSpacedPeriods(0.1, 6, 100);
  const std::vector<double> long_record(5'000'000, 0.001);
  const std::string message =
      test::ErrorMessageOf([&] { AdjustRecord(long_record, 0.001, gb, a); });
  EXPECT_EQ(message.rfind("The match needs ", 0), 0u) << message;
  EXPECT_NE(message.find("oscillator steps, more than the limit of 1e+10"), std::string::npos);
}

// A PGA to hold beyond 10 g is refused by name (it overflowed into "a sample that is not a
// finite number" before).
TEST(RefusalTest, APgaBeyondTenGIsRefused) {
  const TargetSpectrum gb = TargetSpectrum::Parse(kGb8);
  for (double pga : {1e308, 10.5, -1.0, 0.0}) {
    ArtificialSettings s;
    s.pga_rule = PgaRule::kGiven;
    s.pga = pga;
    const std::string message = test::ErrorMessageOf([&] { GenerateArtificialRecord(gb, s, 1); });
    EXPECT_EQ(message.rfind("The PGA held must be above 0 and at most 10 g, not ", 0), 0u)
        << message;
  }
}

// Terms a match cannot work with, refused before any work (each ran all its iterations and
// reported a misfit of 100 % or a tolerance of nan before), and a record with no motion.
TEST(RefusalTest, TermsAndRecordsThatCannotBeMatched) {
  const TargetSpectrum gb = TargetSpectrum::Parse(kGb8);
  struct Case {
    double damping, tolerance, mean_tolerance;
    const char* message;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {0, 0.1, 0.05, "A record is matched at a damping ratio above 0 and below 1, not 0"},
      {0.05, nan, 0.05, "The tolerance must be a positive number, not nan"},
      {0.05, -1, 0.05, "The tolerance must be a positive number, not -1"},
      {0.05, 0.1, 0, "The mean tolerance must be a positive number, not 0"},
  };
  for (const Case& c : cases) {
    ArtificialSettings s;
    s.damping = c.damping;
    s.tolerance = c.tolerance;
    s.mean_tolerance = c.mean_tolerance;
    EXPECT_ERROR_MESSAGE(GenerateArtificialRecord(gb, s, 1), c.message);
    AdjustSettings a;
    a.damping = c.damping;
    a.tolerance = c.tolerance;
    a.mean_tolerance = c.mean_tolerance;
    EXPECT_ERROR_MESSAGE(AdjustRecord(std::vector<double>(3000, 0.01), 0.01, gb, a), c.message);
  }
  EXPECT_ERROR_MESSAGE(AdjustRecord(std::vector<double>(3000, 0.0), 0.01, gb, AdjustSettings{}),
                       "The record's samples are all 0: there is no motion to match");
}

}  // namespace
}  // namespace nj
