// Wavelet matching in the time domain (Lilhanand & Tseng, 1988; Al Atik & Abrahamson, 2010):
// the linear system of the control oscillators' responses at their peak times, solved by the
// truncated pseudo-inverse, with relaxation.
#include "synthesis/spectral_match.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/error.h"
#include "spectra/spectrum_work.h"
#include "synthesis/oscillator_bank.h"
#include "synthesis/tapered_cosine_wavelet.h"
#include "synthesis/truncated_least_squares.h"

namespace nj {
namespace {

// Matches a record to target values by repeated check and correction. MatchSpectrum prepares the
// record, computes its spectrum, keeps the best one met and hands the rest to Correct, which
// solves a weighted linear system for wavelet amplitudes and adds them to the record. When a PGA
// is held, LargePeaks supplies extra rows to that system, and ScaleToPga restores the peak before
// the next check. The work is estimated and bounded before the first iteration.
std::size_t LargestIndex(const std::vector<double>& x) {
  std::size_t k = 0;
  for (std::size_t i = 1; i < x.size(); ++i)
    if (std::abs(x[i]) > std::abs(x[k])) k = i;
  return k;
}

// The samples of the local peaks of |a| of at least kPgaRowFraction of the largest, the
// largest first, at most kMostPgaRows: the rows that hold the PGA.
std::vector<std::size_t> LargePeaks(const std::vector<double>& x) {
  const double largest = std::abs(x[LargestIndex(x)]);
  std::vector<std::size_t> peaks;
  for (std::size_t k = 0; k < x.size(); ++k) {
    const double a = std::abs(x[k]);
    if (a < kPgaRowFraction * largest) continue;
    // The strict test on the left and >= on the right keep one sample of a flat top, its last: in
    // 1, 3, 3, 2 the second 3 is the peak.
    if (k > 0 && std::abs(x[k - 1]) > a) continue;
    if (k + 1 < x.size() && std::abs(x[k + 1]) >= a) continue;
    peaks.push_back(k);
  }
  std::stable_sort(peaks.begin(), peaks.end(),
                   [&](std::size_t a, std::size_t b) { return std::abs(x[a]) > std::abs(x[b]); });
  if (peaks.size() > kMostPgaRows) peaks.resize(kMostPgaRows);
  return peaks;
}

// Acceptance outranks the errors, and the mean error only breaks ties of the max error. Equal
// records give false, so MatchSpectrum keeps the earlier one, with fewer corrections.
bool Better(const SpectrumMisfit& a, bool a_ok, const SpectrumMisfit& b, bool b_ok) {
  if (a_ok != b_ok) return a_ok;
  return a.max_error < b.max_error || (a.max_error == b.max_error && a.mean_error < b.mean_error);
}

// One wavelet correction of the record in place, from its spectrum at the control periods.
void Correct(std::vector<double>& x, double dt, const MatchSettings& s, const OscillatorBank& bank,
             const Spectrum& spectrum) {
  const std::size_t m = s.periods.size(), n = x.size();
  // The peak times and signs of the control oscillators, the wavelets and the misfits.
  std::vector<std::size_t> at(m);
  std::vector<TaperedCosineWavelet> wavelets(m);
  for (std::size_t j = 0; j < m; ++j) {
    const double t = spectrum.At(0, j).time_SD;
    // Rounds to the nearest sample and clamps to the last, so the index stays within the record.
    at[j] = std::min(n - 1, static_cast<std::size_t>(std::llround(t / dt)));
    wavelets[j] = MakeWavelet(s.periods[j], s.damping, t);
  }
  std::vector<double> signed_psa(m);
  bank.PseudoAccelerationsAt(x, 0, at, signed_psa);
  std::vector<double> misfits(m, 0.0);
  for (std::size_t j = 0; j < m; ++j) {
    // PSA carries no sign, so the misfit takes that of the response: target 0.5 against PSA 0.4 at
    // a negative peak asks for -0.1, which pushes the response further from zero.
    const double sign = signed_psa[j] < 0 ? -1.0 : 1.0;
    misfits[j] = (s.target[j] - spectrum.At(0, j).PSA) * sign;
  }
  // Starts with one row of m entries per oscillator; add_row appends further rows of the same
  // length, so misfits.size() stays the row count.
  std::vector<double> c = WaveletResponseMatrix(bank, wavelets, n, dt, at, s.threads);
  std::vector<SampleRange> ranges(m);
  std::vector<std::vector<double>> sampled(m);
  for (std::size_t j = 0; j < m; ++j) {
    ranges[j] = WaveletSamples(wavelets[j], n, dt);
    sampled[j] = SampleWavelet(wavelets[j], ranges[j].first, ranges[j].last, dt);
  }
  // The wavelets' values at sample k: a row of the PGA's.
  const auto add_row = [&](std::size_t k, double wanted) {
    // A wavelet contributes 0 outside its sampled range. The weight multiplies both sides of the
    // row, so it changes how strongly the row pulls, not what it asks.
    for (std::size_t j = 0; j < m; ++j)
      c.push_back(kPgaRowWeight * (k >= ranges[j].first && k <= ranges[j].last
                                       ? sampled[j][k - ranges[j].first]
                                       : 0.0));
    misfits.push_back(kPgaRowWeight * wanted);
  };
  // The record after a relaxed correction b.
  const auto corrected = [&](const std::vector<double>& b) {
    std::vector<double> y = x;
    for (std::size_t j = 0; j < m; ++j) {
      const double amplitude = s.relaxation * b[j];
      if (amplitude == 0) continue;
      for (std::size_t k = ranges[j].first; k <= ranges[j].last; ++k)
        y[k] += amplitude * sampled[j][k - ranges[j].first];
    }
    return y;
  };
  // Marks samples that already have a row, so that no later pass adds a second one for them.
  std::vector<char> held(n, 0);
  if (s.pga)
    for (std::size_t k : LargePeaks(x)) {
      add_row(k, 0);
      held[k] = 1;
    }
  std::vector<double> b = TruncatedLeastSquares(c, misfits.size(), m, misfits, s.cutoff);
  std::vector<double> y = corrected(b);
  // Peaks the correction would raise above the PGA are asked back to it, and the system
  // solved again.
  for (int pass = 0; s.pga && pass < kPgaPasses; ++pass) {
    // Looks for local peaks of the corrected record y, not of x, with the same rule for flat tops
    // as LargePeaks.
    std::vector<std::size_t> over;
    for (std::size_t k = 0; k < n; ++k) {
      const double a = std::abs(y[k]);
      if (held[k] || !(a > *s.pga)) continue;
      if (k > 0 && std::abs(y[k - 1]) > a) continue;
      if (k + 1 < n && std::abs(y[k + 1]) >= a) continue;
      over.push_back(k);
    }
    if (over.empty()) break;
    std::stable_sort(over.begin(), over.end(),
                     [&](std::size_t p, std::size_t q) { return std::abs(y[p]) > std::abs(y[q]); });
    if (over.size() > kMostPgaRows) over.resize(kMostPgaRows);
    for (std::size_t k : over) {
      const double sign = y[k] < 0 ? -1.0 : 1.0;
      // The change is measured from x because each solve restarts from the uncorrected record, and
      // divided by the relaxation because corrected() multiplies by it. With PGA 0.4, x[k] 0.33
      // and relaxation 0.7 the row asks for 0.1, and 0.33 + 0.7 * 0.1 = 0.4.
      add_row(k, (sign * *s.pga - x[k]) / s.relaxation);
      held[k] = 1;
    }
    b = TruncatedLeastSquares(c, misfits.size(), m, misfits, s.cutoff);
    y = corrected(b);
  }
  x = std::move(y);
}

}  // namespace

void ScaleToPga(std::vector<double>& samples, double pga) {
  if (samples.empty()) return;
  // LargestIndex gives 0 even for an empty vector, hence the check for one above.
  const double peak = std::abs(samples[LargestIndex(samples)]);
  if (!(peak > 0)) return;
  const double factor = pga / peak;
  for (double& a : samples) a *= factor;
}

double MatchWork(std::size_t samples, double dt, std::span<const double> periods, double damping,
                 int max_iterations) {
  SpectrumOptions options;
  options.dt = dt;
  options.periods.assign(periods.begin(), periods.end());
  options.dampings = {damping};
  options.refinement = Refinement::kAuto;
  // One more check than corrections: 30 iterations make 31 checks. A negative limit counts as 0.
  const double checks = static_cast<double>(std::max(max_iterations, 0)) + 1;
  const double spectrum = static_cast<double>(
      EstimateSpectrumWork(samples, options, SpectrumKind::kComponent).oscillator_steps);
  // Each wavelet's support (WaveletSamples), at most the record.
  double support = 0;
  for (double t : periods) {
    // The wavelet's full width in samples, with 2 added as a margin for its ends.
    const double width = 2 * kWaveletHalfWidth * MakeWavelet(t, damping, 0).gamma / dt + 2;
    support += std::min(static_cast<double>(samples), width);
  }
  const double corrections = checks - 1;
  // Each correction runs every oscillator over every wavelet's support, hence the product with the
  // number of periods.
  return checks * spectrum + corrections * support * static_cast<double>(periods.size());
}

void CheckMatchWork(double steps, const char* what) {
  if (steps <= kMostMatchSteps) return;
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.3g", steps);
  throw Error(std::string(what) + " needs " + figure +
              " oscillator steps, more than the limit of 1e+10: fewer samples, control periods "
              "or iterations");
}

MatchOutcome MatchSpectrum(std::vector<double> x, double dt, const MatchSettings& s) {
  CheckMatchWork(MatchWork(x.size(), dt, s.periods, s.damping, s.max_iterations), "The match");
  const OscillatorBank bank(s.periods, s.damping, dt);
  MatchOutcome best;
  bool have_best = false;
  for (int iteration = 0;; ++iteration) {
    StopIfCancelled(s.cancel);
    // The baseline goes before the scaling because it can shift the peak, while one common factor
    // leaves a record at rest still at rest.
    if (s.baseline) s.baseline(x, dt);
    if (s.pga) ScaleToPga(x, *s.pga);
    const Spectrum spectrum = ControlSpectrum(x, dt, s.periods, s.damping, s.threads, s.cancel);
    SpectrumMisfit misfit = MisfitOf(spectrum, s.target);
    const bool ok = misfit.Accepted(s.tolerance, s.mean_tolerance);
    best.max_error_history.push_back(misfit.max_error);
    // The first check is taken whatever its misfit, so the outcome always holds a record, accepted
    // or not.
    if (!have_best || Better(misfit, ok, best.misfit, best.accepted)) {
      best.samples = x;
      best.misfit = std::move(misfit);
      best.iterations = iteration;
      best.accepted = ok;
      have_best = true;
    }
    if (s.progress) s.progress(static_cast<double>(iteration + 1) / (s.max_iterations + 1));
    // Leaving here, before Correct, means that no correction goes unchecked: a limit of 4 gives 5
    // checks and 4 corrections.
    if (ok || iteration >= s.max_iterations) break;

    Correct(x, dt, s, bank, spectrum);
  }
  return best;
}

}  // namespace nj
