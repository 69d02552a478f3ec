/*
 * Compares the histories of ExactResponse with the peaks of ComputeSpectrum, and checks the start
 * at rest, the rigid oscillator, the refused inputs and the stopping callback. Record supplies the
 * same decaying signal on each call, so results can be compared for equality, without tolerances.
 */
#include "spectra/exact_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/error.h"
#include "spectra/spectrum.h"

namespace nj {
namespace {

// Three sines under a decaying exponential, computed from the index alone, with no random numbers.
std::vector<double> Record(std::size_t n, double dt) {
  std::vector<double> a(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * dt;
    a[i] = std::exp(-0.2 * t) *
           (std::sin(3.1 * t) + 0.6 * std::sin(11.7 * t + 0.3) + 0.3 * std::sin(41.0 * t + 1.2));
  }
  return a;
}

// The peaks of the histories are the spectrum's SD, SV and SA without refinement, bit for bit,
// and are first reached at the spectrum's times.
TEST(ExactResponse, PeaksAreTheUnrefinedSpectrumBitForBit) {
  const double dt = 0.01;
  const std::vector<double> a = Record(1500, dt);
  SpectrumOptions o;
  o.dt = dt;
  o.periods = {0.01, 0.05, 0.3, 1.0, 4.5};
  o.dampings = {0, 0.05, 0.3};
  // Refinement would add sub-steps whose peaks can fall between samples, where the histories hold
  // no value.
  o.refinement = Refinement::kOff;
  o.threads = 1;
  const Spectrum s = ComputeSpectrum(a, o);
  for (std::size_t d = 0; d < o.dampings.size(); ++d)
    for (std::size_t p = 0; p < o.periods.size(); ++p) {
      const ResponseHistory h = ExactResponse(a, dt, o.periods[p], o.dampings[d]);
      ASSERT_EQ(h.displacement.size(), a.size());
      // The strict comparison keeps the earliest of equal peaks, so the time is that of the first
      // arrival; a history of zeros leaves it at 0.
      auto peak = [&](const std::vector<double>& x, double& at) {
        double best = 0;
        for (std::size_t i = 0; i < x.size(); ++i)
          if (std::fabs(x[i]) > best) best = std::fabs(x[i]), at = SampleTime(i, dt, 1);
        return best;
      };
      double at_sd = 0, at_sv = 0, at_sa = 0;
      const SpectrumValues& v = s.At(d, p);
      EXPECT_EQ(peak(h.displacement, at_sd), v.SD) << o.periods[p] << " " << o.dampings[d];
      EXPECT_EQ(peak(h.velocity, at_sv), v.SV);
      EXPECT_EQ(peak(h.acceleration, at_sa), v.SA);
      EXPECT_EQ(at_sd, v.time_SD);
      EXPECT_EQ(at_sv, v.time_SV);
      EXPECT_EQ(at_sa, v.time_SA);
    }
}

TEST(ExactResponse, StartsAtRestAndTheRigidOscillatorFollowsTheGround) {
  const std::vector<double> a = {0.5, -1, 2, 0.25};
  const ResponseHistory moving = ExactResponse(a, 0.02, 1, 0.05);
  EXPECT_EQ(moving.displacement[0], 0);
  EXPECT_EQ(moving.velocity[0], 0);
  // Absolute acceleration also starts at 0, although the first sample is 0.5: stepping begins at
  // the second sample.
  EXPECT_EQ(moving.acceleration[0], 0);
  const ResponseHistory rigid = ExactResponse(a, 0.02, 0, 0.05);
  EXPECT_EQ(rigid.acceleration, a);
  EXPECT_EQ(rigid.displacement, std::vector<double>(4, 0.0));
  EXPECT_EQ(rigid.velocity, std::vector<double>(4, 0.0));
}

TEST(ExactResponse, RefusesWhatTheSpectrumRefuses) {
  const std::vector<double> a = {0, 1, NAN};
  EXPECT_THROW(ExactResponse(a, 0.02, 1, 0.05), Error);
  const std::vector<double> b = {0, 1};
  EXPECT_THROW(ExactResponse(b, 0, 1, 0.05), Error);
  EXPECT_THROW(ExactResponse(b, 0.02, -1, 0.05), Error);
  // Damping is a fraction of critical, so 1 is critical damping, which is refused.
  EXPECT_THROW(ExactResponse(b, 0.02, 1, 1), Error);
  EXPECT_THROW(ExactResponse({}, 0.02, 1, 0.05), Error);
}

// Asked every 262,144 steps whether to go on (Ctrl+C in the Python module): a no stops it with
// SpectrumCancelled; yes leaves the histories as they are unasked.
TEST(ExactResponse, KeepGoingIsAskedBetweenBlocksAndCanStop) {
  const std::vector<double> a = Record(600000, 0.01);
  const ResponseHistory unasked = ExactResponse(a, 0.01, 1.0, 0.05);
  int asked = 0;
  // The count is raised before the comparison, so this answers yes each time.
  const ResponseHistory h = ExactResponse(a, 0.01, 1.0, 0.05, [&] { return ++asked > 0; });
  EXPECT_EQ(asked, 2);  // at steps 262144 and 524288
  EXPECT_EQ(h.displacement, unasked.displacement);
  asked = 0;
  // The first call makes the count 1, and 1 < 1 is false, so the work stops at the first question.
  EXPECT_THROW(ExactResponse(a, 0.01, 1.0, 0.05, [&] { return ++asked < 1; }), SpectrumCancelled);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace nj
