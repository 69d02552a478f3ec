// Durations of strong shaking counted between samples that reach a threshold:
//
//   bracketed duration (Bolt): the time of the last sample minus the time of the first sample
//     with |a| >= threshold; 0 when no sample reaches it. The classical threshold is 0.05 g.
//   effective duration (GB 50011): the same with the threshold 10 % of the peak ground
//     acceleration (0.1 * PGA, rounded to double); 0 for a record that is zero everywhere.
//
// Times are those of the samples, SampleTime(i, dt, 1) of spectra/spectrum.h: no dt is added
// at either end.
#pragma once

#include <span>

#include "records/acceleration_unit.h"

namespace nj {

// The standard gravity in m/s^2 (records/acceleration_unit.h's, exactly the double 9.80665).
inline constexpr double kStandardGravity = kStandardGravityCmPerS2 / 100;
// The classical bracketed-duration threshold, in g.
inline constexpr double kDefaultBracketThresholdG = 0.05;

// The bracketed duration for a threshold in the record's unit (> 0 and finite, else Error).
double BracketedDuration(std::span<const double> samples, double dt, double threshold);

double EffectiveDuration(std::span<const double> samples, double dt);

}  // namespace nj
