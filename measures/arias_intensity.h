// Arias intensity, the Husid curve and the significant durations (Trifunac and Brady) of a
// record taken as linear between its samples (the first at t = 0).
//
// The energy integral E(t) = integral from 0 to t of a^2 is exact for the piecewise-linear
// signal: over a step h from a0 to a1 it grows by h*(a0^2 + a0*a1 + a1^2)/3; the sum of
// a0^2 + a0*a1 + a1^2 is accumulated at extended precision and multiplied by h/3 once.
//
//   Arias intensity  Ia = pi/(2g) * E(T) in m/s for a in m/s^2, g = 9.80665 m/s^2 (the whole
//                    record, not a window of it)
//   Husid curve      H(t_i) = E(t_i) / E(T) at the samples (0 at the first, 1 at the last)
//   D5-75, D5-95     t(0.75) - t(0.05) and t(0.95) - t(0.05), t(x) the time at which H first
//                    reaches x, found by linear interpolation of H between the two samples
//                    around the crossing (no rounding to a sample, no dt added)
//
// A record whose energy is zero (a one-sample record, a record of zeros) has no Husid curve
// and no significant durations.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace nj {

// E(T) in A^2*s, A the record's unit.
long double SquaredAccelerationIntegral(std::span<const double> samples, double dt);

// Ia in m/s for a record whose unit is `unit_in_mps2` m/s^2.
double AriasIntensity(std::span<const double> samples, double dt, double unit_in_mps2);

// H at every sample; empty when the energy is zero.
std::vector<double> HusidCurve(std::span<const double> samples, double dt);

struct SignificantDurations {
  double d5_75 = 0;  // s
  double d5_95 = 0;  // s
};
// None when the energy is zero.
std::optional<SignificantDurations> ComputeSignificantDurations(std::span<const double> samples,
                                                                double dt);

}  // namespace nj
