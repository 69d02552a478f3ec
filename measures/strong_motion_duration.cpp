// Bracketed and effective durations: first and last samples at or above a threshold.
#include "measures/strong_motion_duration.h"

#include <cmath>
#include <cstddef>

#include "measures/measure_input.h"
#include "measures/peak_motion.h"
#include "platform/error.h"
#include "spectra/spectrum.h"

namespace nj {
namespace {

double DurationAbove(std::span<const double> samples, double dt, double threshold) {
  std::size_t first = samples.size(), last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) >= threshold) {
      if (first == samples.size()) first = i;
      last = i;
    }
  }
  if (first == samples.size()) return 0;
  return SampleTime(last - first, dt, 1);  // the difference of the two times, rounded once
}

}  // namespace

double BracketedDuration(std::span<const double> samples, double dt, double threshold) {
  CheckMeasureInput(samples, dt);
  if (!(threshold > 0) || !std::isfinite(threshold))
    throw Error("The bracketed-duration threshold must be a positive number");
  return DurationAbove(samples, dt, threshold);
}

double EffectiveDuration(std::span<const double> samples, double dt) {
  CheckMeasureInput(samples, dt);
  const double pga = PeakGroundAcceleration(samples).value;
  if (pga == 0) return 0;
  return DurationAbove(samples, dt, 0.1 * pga);
}

}  // namespace nj
