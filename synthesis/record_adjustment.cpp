// Spectral matching of a recorded accelerogram by wavelets, with the PGA held, and the figures
// that compare the record before and after.
#include "synthesis/record_adjustment.h"

#include <algorithm>
#include <cmath>

#include "measures/arias_intensity.h"
#include "measures/peak_motion.h"
#include "platform/error.h"
#include "records/acceleration_unit.h"

namespace nj {
namespace {

// Standard gravity, cm/s^2 (the project's g).
constexpr double kGravityCm = kStandardGravityCmPerS2;

}  // namespace

// Peak motion is integrated from samples in g, so pgv and pgd come back in g·s and g·s² and need
// the factor in cm/s² to become cm/s and cm. The misfit is only copied: the caller must pass the
// one computed from these same samples.
RecordFigures FiguresOf(std::span<const double> samples, double dt, const SpectrumMisfit& misfit) {
  RecordFigures f;
  f.max_error = misfit.max_error;
  f.mean_error = misfit.mean_error;
  const PeakMotion peaks = ComputePeakMotion(samples, dt);
  f.pga = peaks.pga;
  f.pgv = peaks.pgv * kGravityCm;
  f.pgd = peaks.pgd * kGravityCm;
  // A record without a significant duration keeps d5_95 at its default 0.
  if (const auto d = ComputeSignificantDurations(samples, dt)) f.d5_95 = d->d5_95;
  return f;
}

// Takes the means first, then the centred sums, over the length of the shorter series. For {1, 2,
// 3} and {2, 4, 6} the means are 2 and 4, the sums 4, 2 and 8, and the result 4 / sqrt(2 * 8) = 1.
double Correlation(std::span<const double> a, std::span<const double> b) {
  const std::size_t n = std::min(a.size(), b.size());
  if (n == 0) return 0;
  long double ma = 0, mb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ma += a[i];
    mb += b[i];
  }
  ma /= n;
  mb /= n;
  long double sab = 0, saa = 0, sbb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const long double da = a[i] - ma, db = b[i] - mb;
    sab += da * db;
    saa += da * da;
    sbb += db * db;
  }
  // The negated tests also send NaN sums to 0, and keep the division below from a zero
  // denominator.
  if (!(saa > 0) || !(sbb > 0)) return 0;
  return static_cast<double>(sab / std::sqrt(saa * sbb));
}

AdjustResult AdjustRecord(std::span<const double> samples, double dt, const TargetSpectrum& target,
                          const AdjustSettings& o) {
  target.CheckDamping(o.damping);
  CheckMatchTerms(o.damping, o.tolerance, o.mean_tolerance);
  if (samples.size() < 2) throw Error("The record has fewer than 2 samples");
  // Written as !(dt > 0) so that a NaN step is refused too.
  if (!(dt > 0) || !std::isfinite(dt))
    throw Error("The time step must be a positive number of seconds");
  for (double a : samples)
    if (!std::isfinite(a)) throw Error("The record holds a sample that is not a finite number");
  if (std::all_of(samples.begin(), samples.end(), [](double a) { return a == 0; }))
    throw Error("The record's samples are all 0: there is no motion to match");
  // n samples span n - 1 steps: 2501 samples at 0.01 s last 25 s.
  const double duration = dt * static_cast<double>(samples.size() - 1);
  AdjustResult out;
  SynthesisResult& r = out.result;
  r.dt = dt;
  r.periods = ResolveControlPeriods(target, o.periods, duration, dt);
  // Must come before ControlSpectrum below, the first costly step.
  CheckMatchWork(MatchWork(samples.size(), dt, r.periods, o.damping, o.max_iterations),
                 "The match");
  r.target = TargetValues(target, r.periods, o.damping);
  r.pga = ChoosePga(target, o.damping, o.pga_rule, o.pga);
  std::vector<double> x(samples.begin(), samples.end());
  if (r.pga) ScaleToPga(x, *r.pga);
  // Kept because x is moved into the match; both the figures before and the correlation refer to
  // this scaled record.
  const std::vector<double> scaled = x;
  out.before = FiguresOf(
      scaled, dt,
      MisfitOf(ControlSpectrum(scaled, dt, r.periods, o.damping, o.threads, o.cancel), r.target));

  MatchSettings match;
  match.damping = o.damping;
  match.periods = r.periods;
  match.target = r.target;
  match.tolerance = o.tolerance;
  match.mean_tolerance = o.mean_tolerance;
  // With kKeep the record's own PGA (as read) is held.
  match.pga = r.pga;
  if (!match.pga) {
    double peak = 0;
    for (double a : x) peak = std::max(peak, std::abs(a));
    // Above 0, since a record of zeros was refused earlier.
    match.pga = peak;
    r.pga = peak;
  }
  match.max_iterations = o.max_iterations;
  match.cutoff = o.cutoff;
  match.relaxation = o.relaxation;
  match.threads = o.threads;
  match.baseline = BringToRest;
  match.cancel = o.cancel;
  match.progress = o.progress;
  r.match = MatchSpectrum(std::move(x), dt, match);
  r.samples = r.match.samples;
  // Reuses the misfit of the best check, which belongs to exactly these samples.
  out.after = FiguresOf(r.samples, dt, r.match.misfit);
  out.correlation = Correlation(r.samples, scaled);
  return out;
}

}  // namespace nj
