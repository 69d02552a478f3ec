// Cumulative absolute velocity of a record taken as linear between its samples:
//
//   CAV  = integral of |a| dt over the whole record (A*s, A the record's unit). A step whose
//          ends have opposite signs is integrated as its two triangles on either side of the
//          zero crossing, not as a trapezoid of |a0| and |a1|.
//   CAV5 = integral of |a| dt over the times where |a(t)| >= 5 cm/s^2 (Kramer and Mitchell,
//          2006), exact over the piecewise-linear signal: the part of a step above the
//          threshold is cut at the time the line crosses it.
// Both accumulate at extended precision.
#pragma once

#include <span>

namespace nj {

// 5 cm/s^2 in m/s^2.
inline constexpr double kCav5ThresholdMps2 = 0.05;

double CumulativeAbsoluteVelocity(std::span<const double> samples, double dt);

// The integral of |a| where |a| >= threshold (record unit, >= 0): CAV5 for threshold =
// 0.05 m/s^2 in the record's unit.
double CumulativeAbsoluteVelocityAbove(std::span<const double> samples, double dt,
                                       double threshold);

}  // namespace nj
