// Every ground-motion measure of one record, each by its own exact routine.
#include "measures/ground_motion_measures.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "measures/arias_intensity.h"
#include "measures/cumulative_absolute_velocity.h"
#include "measures/measure_input.h"
#include "measures/peak_motion.h"
#include "measures/spectrum_intensity.h"
#include "platform/error.h"
#include "platform/float_text.h"

namespace nj {

// Checks the input and options first, then fills the measures that need no unit, those that need
// one, and the costly spectrum ones, and tests all the values but the time of PGA for overflow at
// the end. An error at any stage throws, so the caller gets a full result or none.
GroundMotionMeasures ComputeGroundMotionMeasures(std::span<const double> samples,
                                                 const MeasureOptions& o) {
  CheckMeasureInput(samples, o.dt);
  // Written as !(x > 0) so that a NaN, which fails every comparison, is refused too; infinity
  // passes that test and needs isfinite.
  if (o.unit_in_mps2 && (!(*o.unit_in_mps2 > 0) || !std::isfinite(*o.unit_in_mps2)))
    throw Error("The size of the record's unit must be a positive number of m/s^2, not " +
                ShortestFloatText(*o.unit_in_mps2));
  // Checked even when the unit is unknown and the threshold goes unused.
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

  // Empty when the record holds no energy. CheckMeasureInput has refused an empty record, so fewer
  // than two samples below means exactly one.
  if (const auto d = ComputeSignificantDurations(samples, o.dt)) {
    m.d5_75 = d->d5_75;
    m.d5_95 = d->d5_95;
  } else if (samples.size() < 2) {
    m.notes.push_back("The record has a single sample: it has no D5-75 or D5-95");
  } else {
    m.notes.push_back("The record is zero everywhere: it has no D5-75 or D5-95");
  }
  m.effective = EffectiveDuration(samples, o.dt);
  m.cav = CumulativeAbsoluteVelocity(samples, o.dt);

  if (o.unit_in_mps2) {
    const double u = *o.unit_in_mps2;
    // From g to m/s^2, then to the record's unit, in which the samples are compared.
    const double threshold = o.bracket_threshold_g * kStandardGravity / u;
    // A very small unit can overflow the quotient: 0.05 g with a unit of 1e-310 m/s^2 gives
    // infinity.
    if (!std::isfinite(threshold))
      throw Error("The bracketed-duration threshold of " +
                  ShortestFloatText(o.bracket_threshold_g) +
                  " g is beyond the range of numbers in the record's unit");
    m.arias = AriasIntensity(samples, o.dt, u);
    m.bracketed = BracketedDuration(samples, o.dt, threshold);
    // For a record in cm/s^2, u = 0.01 and the threshold is 0.05 / 0.01 = 5.
    m.cav5 = CumulativeAbsoluteVelocityAbove(samples, o.dt, kCav5ThresholdMps2 / u);
  } else {
    m.notes.push_back(
        "The record's unit is unknown: the Arias intensity, the bracketed duration and CAV5 are "
        "left empty");
  }

  if (o.spectrum_intensities) {
    const SpectrumIntensities s = ComputeSpectrumIntensities(samples, o.dt, o.threads);
    m.si = s.si;
    m.asi = s.asi;
  }
  // A measure beyond the range of a double (a record near 1e300, or scaled there) is an error,
  // never written as a number.
  const std::pair<const char*, std::optional<double>> values[] = {
      {"PGA", m.pga},
      {"PGV", m.pgv},
      {"PGD", m.pgd},
      {"Arias intensity", m.arias},
      {"CAV", m.cav},
      {"CAV5", m.cav5},
      {"SI", m.si},
      {"ASI", m.asi},
      {"D5-75", m.d5_75},
      {"D5-95", m.d5_95},
      {"bracketed duration", m.bracketed},
      {"effective duration", m.effective}};
  // Measures left empty are skipped. Finite samples do not ensure finite measures: near 1e300 PGA
  // still fits a double, but the Arias intensity integrates squares near 1e600.
  for (const auto& [name, value] : values)
    if (value && !std::isfinite(*value))
      throw Error(std::string("The record's ") + name +
                  " is beyond the range of numbers (the values are too large)");
  return m;
}

}  // namespace nj
