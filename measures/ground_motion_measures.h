// All the ground-motion measures of one record, as `nj-sdof-suite measures` reports them. The
// record a(t) is taken as linear between its samples (the first at t = 0) and every integral is
// exact for that piecewise-linear signal; see the header of each measure for its definition:
//   peak_motion.h                    PGA and its time, PGV, PGD (from rest, no baseline
//                                    correction)
//   arias_intensity.h                Arias intensity, D5-75, D5-95
//   strong_motion_duration.h         bracketed duration (threshold in g), effective duration
//   cumulative_absolute_velocity.h   CAV, CAV5
//   spectrum_intensity.h             SI, ASI
// Values are in the unit A of the samples (the record's unit times any scale the caller
// applied) and seconds, except the Arias intensity (m/s). The measures that need the size of
// A in m/s^2 (Arias intensity, CAV5 and the bracketed duration with its threshold in g) are
// left empty when it is unknown, and a note says so.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "measures/strong_motion_duration.h"

namespace nj {

struct MeasureOptions {
  double dt = 0;  // s, > 0
  // The size of the samples' unit in m/s^2 (9.80665 for g, 0.01 for cm/s^2, 1 for m/s^2);
  // empty when unknown.
  std::optional<double> unit_in_mps2;
  double bracket_threshold_g = kDefaultBracketThresholdG;  // > 0
  bool spectrum_intensities = true;  // SI and ASI: the costly part (a 241-period spectrum)
  int threads = 0;                   // for the spectrum; 0: one per core
};

struct GroundMotionMeasures {
  double pga = 0;                   // A
  double time_pga = 0;              // s
  double pgv = 0;                   // A*s
  double pgd = 0;                   // A*s^2
  std::optional<double> arias;      // m/s; needs the unit
  std::optional<double> d5_75;      // s; empty for a record without energy
  std::optional<double> d5_95;      // s
  std::optional<double> bracketed;  // s; needs the unit
  double effective = 0;             // s
  double cav = 0;                   // A*s
  std::optional<double> cav5;       // A*s; needs the unit
  std::optional<double> si;         // A*s^2; when asked
  std::optional<double> asi;        // A*s
  // What the reader of the values should know, in plain words, one sentence each.
  std::vector<std::string> notes;
};

// Error (platform/error.h) for no samples, a dt not positive and finite, a sample not finite,
// a unit size not positive and finite, or a bracket threshold not positive and finite.
GroundMotionMeasures ComputeGroundMotionMeasures(std::span<const double> samples,
                                                 const MeasureOptions& options);

}  // namespace nj
