/*
 * Checks how many sub-steps a period needs, and that the classic spectrum agrees exactly with a
 * separate analysis run for each pair of damping and period. Both calculations start from one
 * synthetic record. The analysis takes its parameters as text, so numbers are first written in a
 * form that reads back to the same double.
 */
#include "engine/spectrum.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/nigam_jennings.h"

namespace nj {
namespace {

// to_chars writes no terminating zero, so the string is built from the start of the buffer to the
// returned end pointer.
std::string Shortest(double v) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// A record of our own: a few sines under a build-up and decay envelope, 0.02 s apart.
std::vector<double> SyntheticRecord(std::size_t n, double dt) {
  std::vector<double> a(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * dt;
    // Both branches give 1 at t = 2, so the envelope has no jump there.
    const double envelope = t < 2 ? t / 2 : std::exp(-0.15 * (t - 2));
    a[i] = envelope * (1.7 * std::sin(2.1 * t) + 0.9 * std::sin(7.3 * t + 0.4) +
                       0.5 * std::sin(19.0 * t + 1.1) + 0.2 * std::sin(53.0 * t + 2.0));
  }
  return a;
}

TEST(SubStepCount, TenTimesDtOverTRoundedToNineDecimalsThenCeiling) {
  struct Case {
    double period, dt;
    int expected;
  } cases[] = {
      {0.2, 0.02, 1},  // 10 * 0.02 / 0.2 = 1.0000000000000000555: counts as 1
      {0.1, 0.02, 2},   {0.01, 0.02, 20},  {0.03, 0.02, 7}, {0.067, 0.02, 3},
      {0.19, 0.02, 2},  {0.21, 0.02, 1},   {20, 0.02, 1},   {0.05, 0.005, 1},
      {0.04, 0.005, 2}, {0.003, 0.01, 34}, {0, 0.02, 1},
  };
  // For example, 10 * 0.02 / 0.03 = 6.67 gives 7, and period 0 gives 1 rather than a division by
  // zero.
  for (const Case& c : cases)
    EXPECT_EQ(SubStepCount(c.period, c.dt, Refinement::kAuto), c.expected)
        << c.period << " " << c.dt;
  // With refinement off, the pair that gave 20 above gives 1.
  EXPECT_EQ(SubStepCount(0.01, 0.02, Refinement::kOff), 1);
}

// The classic method's peaks are the very doubles that the window's analysis stores.
TEST(ClassicSpectrum, PeaksAreTheAnalysisPeaksBitForBit) {
  const double dt = 0.02;
  const std::vector<double> record = SyntheticRecord(1500, dt);
  SpectrumOptions o;
  o.dt = dt;
  o.periods = {0.01, 0.05, 0.133, 0.5, 1.9264, 7.5};
  o.dampings = {0.05, 0, 0.3};
  o.method = SpectrumMethod::kClassic;
  const Spectrum s = ComputeSpectrum(record, o);
  for (std::size_t d = 0; d < o.dampings.size(); ++d)
    for (std::size_t p = 0; p < o.periods.size(); ++p) {
      AnalysisState state;
      state.Nstep = static_cast<std::int32_t>(record.size());
      // The series is 1-based: 1500 samples need 1502 elements, with record[0] going to GM[1] and
      // the last sample to GM[1500].
      state.GM.Resize(state.Nstep + 2);
      for (std::size_t i = 0; i < record.size(); ++i)
        state.GM[static_cast<std::int32_t>(i + 1)] = record[i];
      RunAnalysis(state, Shortest(o.periods[p]), Shortest(o.dampings[d]), Shortest(dt));
      // Damping is the first index and period the second.
      const SpectrumValues& v = s.At(d, p);
      SCOPED_TRACE(Shortest(o.periods[p]) + " " + Shortest(o.dampings[d]));
      EXPECT_EQ(v.SD, state.PeakDisp);
      EXPECT_EQ(v.SV, state.PeakVel);
      EXPECT_EQ(v.SA, state.PeakAcc);
      // The pseudo values are expected from the analysis's own Omega and Omega2, so this must
      // follow RunAnalysis; each product is formed in long double, then rounded to double.
      EXPECT_EQ(v.PSV, static_cast<double>(static_cast<long double>(state.Omega) * v.SD));
      EXPECT_EQ(v.PSA, static_cast<double>(static_cast<long double>(state.Omega2) * v.SD));
    }
}

}  // namespace
}  // namespace nj
