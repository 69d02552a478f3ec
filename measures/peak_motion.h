// Peak ground acceleration, velocity and displacement of a record taken as linear between its
// samples (the first at t = 0).
//
// The velocity v and displacement d are integrated from rest (v = d = 0 at t = 0) exactly for
// the piecewise-linear acceleration: over a step h from a0 to a1,
//     v1 = v0 + h*(a0 + a1)/2,    d1 = d0 + h*v0 + h^2*(2*a0 + a1)/6,
// accumulated at extended precision (without the factors h/2 and h^2/6, applied once to each
// value). No baseline correction is applied, so the displacement of
// a real record drifts: PGD is that of the raw record.
//
//   PGA = max|a|  (record unit A) at the samples, and the time of the first sample reaching it
//   PGV = max|v|  (A*s)   at the samples
//   PGD = max|d|  (A*s^2) at the samples
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace nj {

struct PeakMotion {
  double pga = 0;
  std::size_t pga_index = 0;  // the first sample where |a| = PGA
  double time_pga = 0;        // s: SampleTime(pga_index, dt, 1)
  double pgv = 0;
  double pgd = 0;
};

// PGA alone and the index of the first sample reaching it; {0, 0} for no samples.
struct PeakAcceleration {
  double value = 0;
  std::size_t index = 0;
};
PeakAcceleration PeakGroundAcceleration(std::span<const double> samples);

// Error (platform/error.h) when there are no samples or dt is not positive and finite.
PeakMotion ComputePeakMotion(std::span<const double> samples, double dt);

// Velocity and displacement at the samples, integrated from rest as above.
struct GroundVelocityDisplacement {
  std::vector<double> velocity;      // A*s
  std::vector<double> displacement;  // A*s^2
};
GroundVelocityDisplacement IntegrateFromRest(std::span<const double> samples, double dt);

}  // namespace nj
