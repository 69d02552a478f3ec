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

PeakMotion ComputePeakMotion(std::span<const double> samples, double dt) {
  CheckMeasureInput(samples, dt);
  PeakMotion r;
  const PeakAcceleration pga = PeakGroundAcceleration(samples);
  r.pga = pga.value;
  r.pga_index = pga.index;
  r.time_pga = SampleTime(pga.index, dt, 1);
  const long double h = dt;
  long double v = 0, d = 0, pgv = 0, pgd = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const long double a0 = samples[i - 1], a1 = samples[i];
    d += h * v + h * h * (2 * a0 + a1) / 6;
    v += h * (a0 + a1) / 2;
    pgv = std::fmax(pgv, std::fabs(v));
    pgd = std::fmax(pgd, std::fabs(d));
  }
  r.pgv = static_cast<double>(pgv);
  r.pgd = static_cast<double>(pgd);
  return r;
}

GroundVelocityDisplacement IntegrateFromRest(std::span<const double> samples, double dt) {
  CheckMeasureInput(samples, dt);
  GroundVelocityDisplacement r;
  r.velocity.resize(samples.size());
  r.displacement.resize(samples.size());
  const long double h = dt;
  long double v = 0, d = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const long double a0 = samples[i - 1], a1 = samples[i];
    d += h * v + h * h * (2 * a0 + a1) / 6;
    v += h * (a0 + a1) / 2;
    r.velocity[i] = static_cast<double>(v);
    r.displacement[i] = static_cast<double>(d);
  }
  return r;
}

}  // namespace nj
