// Default control periods, their checks and the spectral misfit of a record.
#include "synthesis/control_periods.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/error.h"
#include "platform/shortest_number.h"

namespace nj {

// Picks the periods at which a record is compared with a target, rejects unusable periods and
// tolerances, and measures the spectrum's departure from the target. The two checks return nothing
// and throw on the first violation, so they belong ahead of the costly spectrum. ControlSpectrum
// computes a single damping, which is the index 0 that MisfitOf reads. No state is kept between
// calls.
std::vector<double> DefaultControlPeriods(const TargetSpectrum& target, double dt) {
  const double from = std::max(kShortestControlPeriod, 4 * dt);
  const double to = std::min(target.LongestPeriod(), kLongestControlPeriod);
  // A range of one point fails too: dt = 0.05 s starts it at 0.2 s, so a target ending at 0.2 s is
  // refused.
  if (!(from < to))
    throw Error("The target \"" + target.Text() + "\" has no periods between " +
                ShortestNumberText(from) + " and " + ShortestNumberText(to) +
                " s to match: give --control");
  return LogSpacedPeriods(from, to, kDefaultControlCount);
}

void CheckControlPeriods(std::span<const double> periods, const TargetSpectrum& target,
                         double duration, double dt) {
  if (periods.empty()) throw Error("There are no control periods");
  if (periods.size() > kMostControlPeriods)
    throw Error("There are " + std::to_string(periods.size()) + " control periods, more than " +
                std::to_string(kMostControlPeriods));
  for (double t : periods) {
    // The negated test also catches NaN, which would upset the ordering min_element and
    // max_element rely on below.
    if (!(t > 0) || !std::isfinite(t))
      throw Error("A control period must be a positive number of seconds, not " +
                  ShortestNumberText(t));
    if (!target.Defined(t))
      throw Error("The target \"" + target.Text() + "\" has no value at the control period " +
                  ShortestNumberText(t) + " s: it is defined from " +
                  ShortestNumberText(target.ShortestPeriod()) + " to " +
                  ShortestNumberText(target.LongestPeriod()) + " s");
  }
  const double shortest = *std::min_element(periods.begin(), periods.end());
  const double longest = *std::max_element(periods.begin(), periods.end());
  // Exactly 4 steps passes: dt = 0.01 s admits 0.04 s.
  if (shortest < 4 * dt)
    throw Error("The control period " + ShortestNumberText(shortest) +
                " s is shorter than 4 time steps (" + ShortestNumberText(4 * dt) +
                " s): a shorter dt or longer control periods");
  // A 30 s record admits periods up to 10 s, a 15 s record only up to 5 s.
  if (longest > duration / 3)
    throw Error("The control period " + ShortestNumberText(longest) +
                " s is longer than a third of the record's " + ShortestNumberText(duration) +
                " s: a longer duration or shorter control periods");
}

void CheckMatchTerms(double damping, double tolerance, double mean_tolerance) {
  if (!(damping > 0 && damping < 1))
    throw Error("A record is matched at a damping ratio above 0 and below 1, not " +
                ShortestNumberText(damping));
  // An infinite tolerance is refused because it would accept any finite misfit.
  for (auto [value, word] :
       {std::pair{tolerance, "tolerance"}, std::pair{mean_tolerance, "mean tolerance"}})
    if (!(value > 0) || !std::isfinite(value))
      throw Error(std::string("The ") + word + " must be a positive number, not " +
                  ShortestNumberText(value));
}

// The target needs one nonzero value per spectrum period, in the same order; neither is checked
// here.
SpectrumMisfit MisfitOf(const Spectrum& spectrum, std::span<const double> target) {
  SpectrumMisfit m;
  const std::size_t n = spectrum.periods.size();
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double psa = spectrum.At(0, i).PSA;
    // The sign is kept per period (1.1 against 1 gives +0.1, 0.9 gives -0.1), while the maximum
    // and mean use magnitudes so that opposite errors cannot cancel.
    const double error = psa / target[i] - 1;
    m.psa.push_back(psa);
    m.errors.push_back(error);
    m.max_error = std::max(m.max_error, std::abs(error));
    sum += std::abs(error);
  }
  // No periods gives a mean of 0 instead of 0/0.
  m.mean_error = n ? sum / static_cast<double>(n) : 0;
  return m;
}

Spectrum ControlSpectrum(std::span<const double> samples, double dt,
                         std::span<const double> periods, double damping, int threads,
                         const std::atomic<bool>* cancel) {
  SpectrumOptions options;
  options.dt = dt;
  options.periods.assign(periods.begin(), periods.end());
  options.dampings = {damping};
  // Control periods may be as short as 4 dt, where the record's own samples are too sparse to
  // catch the response peak.
  options.refinement = Refinement::kAuto;
  options.threads = threads;
  options.cancel = cancel;
  return ComputeSpectrum(samples, options);
}

void StopIfCancelled(const std::atomic<bool>* cancel) {
  // A null pointer means the caller cannot cancel. Relaxed order is enough because only the flag
  // itself is read.
  if (cancel && cancel->load(std::memory_order_relaxed)) throw SpectrumCancelled();
}

}  // namespace nj
