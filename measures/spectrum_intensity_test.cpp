#include "measures/spectrum_intensity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "spectra/spectrum.h"

namespace nj {
namespace {

std::vector<double> Record(std::size_t n, double dt) {
  std::vector<double> a(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * dt;
    a[i] = std::exp(-0.3 * t) *
           (std::sin(4.1 * t) + 0.6 * std::sin(17.0 * t + 0.3) + 0.3 * std::sin(41.0 * t + 1.0));
  }
  return a;
}

// The trapezoid rule on an independent evaluation: every interval (T_k, T_k+1) of the grid
// 0.10 ... 2.50 s as (y_k + y_k+1) / 2 * (T_k+1 - T_k), from spectra computed on their own with
// refinement (dt = 0.02 s refines the periods below 0.2 s) at 5 % damping.
double Trapezoid(const std::vector<double>& a, double dt, int last_centiseconds, bool psv) {
  SpectrumOptions o;
  o.dt = dt;
  o.dampings = {0.05};
  for (int k = 10; k <= last_centiseconds; ++k) o.periods.push_back(k / 100.0);
  const Spectrum s = ComputeSpectrum(a, o);
  long double sum = 0;
  for (std::size_t p = 0; p + 1 < o.periods.size(); ++p) {
    const double y0 = psv ? s.At(0, p).PSV : s.At(0, p).PSA;
    const double y1 = psv ? s.At(0, p + 1).PSV : s.At(0, p + 1).PSA;
    sum += (static_cast<long double>(y0) + y1) / 2 * 0.01L;
  }
  return static_cast<double>(sum);
}

TEST(SpectrumIntensities, TrapezoidOfTheRefinedSpectrum) {
  const double dt = 0.02;
  const std::vector<double> a = Record(1500, dt);
  const SpectrumIntensities si = ComputeSpectrumIntensities(a, dt, 1);
  EXPECT_NEAR(si.si, Trapezoid(a, dt, 250, true), 1e-15 * si.si);
  EXPECT_NEAR(si.asi, Trapezoid(a, dt, 50, false), 1e-15 * si.asi);
  // Without refinement the short periods are a little lower: the test sees the difference.
  SpectrumOptions o;
  o.dt = dt;
  o.dampings = {0.05};
  o.periods = {0.1};
  const double refined = ComputeSpectrum(a, o).At(0, 0).PSA;
  o.refinement = Refinement::kOff;
  EXPECT_NE(ComputeSpectrum(a, o).At(0, 0).PSA, refined);
}

TEST(SpectrumIntensities, SameBitsWhateverTheThreads) {
  const std::vector<double> a = Record(800, 0.01);
  const SpectrumIntensities one = ComputeSpectrumIntensities(a, 0.01, 1);
  const SpectrumIntensities two = ComputeSpectrumIntensities(a, 0.01, 2);
  EXPECT_EQ(one.si, two.si);
  EXPECT_EQ(one.asi, two.asi);
}

// A record at rest leaves every oscillator at rest.
TEST(SpectrumIntensities, ZeroForOneSample) {
  const std::vector<double> a = {0.4};
  const SpectrumIntensities si = ComputeSpectrumIntensities(a, 0.01, 1);
  EXPECT_EQ(si.si, 0.0);
  EXPECT_EQ(si.asi, 0.0);
}

}  // namespace
}  // namespace nj
