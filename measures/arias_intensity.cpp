// Arias intensity and Husid curve by exact integration of a^2 over the piecewise-linear record;
// the significant durations by linear interpolation of the Husid curve at its crossings.
#include "measures/arias_intensity.h"

#include <algorithm>
#include <cstddef>
#include <numbers>

#include "measures/measure_input.h"
#include "measures/strong_motion_duration.h"
#include "spectra/spectrum.h"

namespace nj {
namespace {

// S = sum over the steps of a0^2 + a0*a1 + a1^2 at extended precision; E = h/3 * S.
long double StepSum(long double a0, long double a1) { return a0 * a0 + a0 * a1 + a1 * a1; }

// S at every sample (H = S / S at the end: the factor h/3 cancels).
std::vector<long double> CumulativeSums(std::span<const double> samples) {
  std::vector<long double> e(samples.size());
  long double sum = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    sum += StepSum(samples[i - 1], samples[i]);
    e[i] = sum;
  }
  return e;
}

// The time at which E / total first reaches `level`, interpolating linearly between samples.
long double CrossingTime(const std::vector<long double>& e, double dt, long double level) {
  const long double total = e.back();
  // E never falls: the first sample whose H reaches the level, by bisection.
  const auto reached = std::partition_point(e.begin() + 1, e.end() - 1,
                                            [&](long double x) { return x / total < level; });
  const std::size_t i = static_cast<std::size_t>(reached - e.begin());
  const long double h0 = e[i - 1] / total, h1 = e[i] / total;
  const long double fraction = (level - h0) / (h1 - h0);
  return static_cast<long double>(SampleTime(i - 1, dt, 1)) +
         fraction * static_cast<long double>(dt);
}

}  // namespace

long double SquaredAccelerationIntegral(std::span<const double> samples, double dt) {
  CheckMeasureInput(samples, dt);
  long double sum = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) sum += StepSum(samples[i - 1], samples[i]);
  return static_cast<long double>(dt) / 3 * sum;
}

double AriasIntensity(std::span<const double> samples, double dt, double unit_in_mps2) {
  const long double u = unit_in_mps2;
  return static_cast<double>(std::numbers::pi_v<long double> /
                             (2 * static_cast<long double>(kStandardGravity)) *
                             SquaredAccelerationIntegral(samples, dt) * u * u);
}

std::vector<double> HusidCurve(std::span<const double> samples, double dt) {
  CheckMeasureInput(samples, dt);
  const std::vector<long double> e = CumulativeSums(samples);
  if (e.back() == 0) return {};
  std::vector<double> h(e.size());
  for (std::size_t i = 0; i < e.size(); ++i) h[i] = static_cast<double>(e[i] / e.back());
  return h;
}

std::optional<SignificantDurations> ComputeSignificantDurations(std::span<const double> samples,
                                                                double dt) {
  CheckMeasureInput(samples, dt);
  const std::vector<long double> e = CumulativeSums(samples);
  if (e.back() == 0) return std::nullopt;
  const long double t05 = CrossingTime(e, dt, 0.05L);
  return SignificantDurations{static_cast<double>(CrossingTime(e, dt, 0.75L) - t05),
                              static_cast<double>(CrossingTime(e, dt, 0.95L) - t05)};
}

}  // namespace nj
