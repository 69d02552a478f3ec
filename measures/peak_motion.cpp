// Peaks of the ground motion; velocity and displacement by exact integration of the
// piecewise-linear acceleration from rest, at extended precision.
#include "measures/peak_motion.h"

#include <cmath>

#include "measures/measure_input.h"
#include "spectra/spectrum.h"

namespace nj {

PeakAcceleration PeakGroundAcceleration(std::span<const double> samples) {
  PeakAcceleration peak;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double a = std::fabs(samples[i]);
    if (a > peak.value) peak = {a, i};
  }
  return peak;
}

// With V = sum of (a0 + a1) and D = sum of (3*V0 + 2*a0 + a1) over the steps so far (V0 the
// V before the step), v = h/2 * V and d = h^2/6 * D: the step formulas with the constant
// factors taken out, so that the loop only adds and each value is scaled once.
PeakMotion ComputePeakMotion(std::span<const double> samples, double dt) {
  CheckMeasureInput(samples, dt);
  PeakMotion r;
  const PeakAcceleration pga = PeakGroundAcceleration(samples);
  r.pga = pga.value;
  r.pga_index = pga.index;
  r.time_pga = SampleTime(pga.index, dt, 1);
  long double v = 0, d = 0, most_v = 0, most_d = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const long double a0 = samples[i - 1], a1 = samples[i];
    d += 3 * v + 2 * a0 + a1;
    v += a0 + a1;
    const long double abs_v = v < 0 ? -v : v, abs_d = d < 0 ? -d : d;
    if (abs_v > most_v) most_v = abs_v;
    if (abs_d > most_d) most_d = abs_d;
  }
  const long double h = dt;
  r.pgv = static_cast<double>(h / 2 * most_v);
  r.pgd = static_cast<double>(h * h / 6 * most_d);
  return r;
}

GroundVelocityDisplacement IntegrateFromRest(std::span<const double> samples, double dt) {
  CheckMeasureInput(samples, dt);
  GroundVelocityDisplacement r;
  r.velocity.resize(samples.size());
  r.displacement.resize(samples.size());
  const long double h = dt, v_scale = h / 2, d_scale = h * h / 6;
  long double v = 0, d = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const long double a0 = samples[i - 1], a1 = samples[i];
    d += 3 * v + 2 * a0 + a1;
    v += a0 + a1;
    r.velocity[i] = static_cast<double>(v_scale * v);
    r.displacement[i] = static_cast<double>(d_scale * d);
  }
  return r;
}

}  // namespace nj
