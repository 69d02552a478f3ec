// Every ground-motion measure of one record, each by its own exact routine.
#include "measures/ground_motion_measures.h"

#include <cmath>

#include "measures/arias_intensity.h"
#include "measures/cumulative_absolute_velocity.h"
#include "measures/measure_input.h"
#include "measures/peak_motion.h"
#include "measures/spectrum_intensity.h"
#include "platform/error.h"
#include "platform/float_text.h"

namespace nj {

GroundMotionMeasures ComputeGroundMotionMeasures(std::span<const double> samples,
                                                 const MeasureOptions& o) {
  // The record and dt are checked first, so their error wins over one for a bad unit or threshold.
  CheckMeasureInput(samples, o.dt);
  // Written as !(x > 0) so that NaN fails too; an empty unit passes and means unknown.
  if (o.unit_in_mps2 && (!(*o.unit_in_mps2 > 0) || !std::isfinite(*o.unit_in_mps2)))
    throw Error("The size of the record's unit must be a positive number of m/s^2, not " +
                ShortestFloatText(*o.unit_in_mps2));
  // Checked even when the unit is empty and the threshold goes unused.
  if (!(o.bracket_threshold_g > 0) || !std::isfinite(o.bracket_threshold_g))
    throw Error("The bracketed-duration threshold must be a positive number of g, not " +
                ShortestFloatText(o.bracket_threshold_g));

  GroundMotionMeasures m;
  const PeakMotion peaks = ComputePeakMotion(samples, o.dt);
  m.pga = peaks.pga;
  m.time_pga = peaks.time_pga;
  m.pgv = peaks.pgv;
  m.pgd = peaks.pgd;
  m.notes.push_back(
      "PGV and PGD are integrated from rest without baseline correction: the displacement of a "
      "real record drifts");

  // Both durations come from one optional, so they are set together or stay empty together.
  if (const auto d = ComputeSignificantDurations(samples, o.dt)) {
    m.d5_75 = d->d5_75;
    m.d5_95 = d->d5_95;
  } else {
    m.notes.push_back("The record is zero everywhere: it has no D5-75 or D5-95");
  }
  m.effective = EffectiveDuration(samples, o.dt);
  m.cav = CumulativeAbsoluteVelocity(samples, o.dt);

  if (o.unit_in_mps2) {
    const double u = *o.unit_in_mps2;
    m.arias = AriasIntensity(samples, o.dt, u);
    // Dividing m/s^2 by u gives the record's own unit: 0.05 g with u = 0.01 becomes 49.03325.
    m.bracketed = BracketedDuration(samples, o.dt, o.bracket_threshold_g * kStandardGravity / u);
    // Same conversion: 0.05 m/s^2 is 5 for u = 0.01. The result stays in the record's unit, unlike
    // the Arias intensity, which takes u itself.
    m.cav5 = CumulativeAbsoluteVelocityAbove(samples, o.dt, kCav5ThresholdMps2 / u);
  } else {
    m.notes.push_back(
        "The record's unit is unknown: the Arias intensity, the bracketed duration and CAV5 are "
        "left empty");
  }

  // When this is off, si and asi stay empty and no note is added.
  if (o.spectrum_intensities) {
    const SpectrumIntensities s = ComputeSpectrumIntensities(samples, o.dt, o.threads);
    m.si = s.si;
    m.asi = s.asi;
  }
  return m;
}

}  // namespace nj
