// Wavelet matching in the time domain (Lilhanand & Tseng, 1988; Al Atik & Abrahamson, 2010):
// the linear system of the control oscillators' responses at their peak times, solved by the
// truncated pseudo-inverse, with relaxation.
#include "synthesis/spectral_match.h"

#include <algorithm>
#include <cmath>

#include "synthesis/oscillator_bank.h"
#include "synthesis/tapered_cosine_wavelet.h"
#include "synthesis/truncated_least_squares.h"

namespace nj {
namespace {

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
    if (k > 0 && std::abs(x[k - 1]) > a) continue;
    if (k + 1 < x.size() && std::abs(x[k + 1]) >= a) continue;
    peaks.push_back(k);
  }
  std::stable_sort(peaks.begin(), peaks.end(),
                   [&](std::size_t a, std::size_t b) { return std::abs(x[a]) > std::abs(x[b]); });
  if (peaks.size() > kMostPgaRows) peaks.resize(kMostPgaRows);
  return peaks;
}

bool Better(const SpectrumMisfit& a, bool a_ok, const SpectrumMisfit& b, bool b_ok) {
  if (a_ok != b_ok) return a_ok;
  return a.max_error < b.max_error || (a.max_error == b.max_error && a.mean_error < b.mean_error);
}

}  // namespace

void ScaleToPga(std::vector<double>& samples, double pga) {
  if (samples.empty()) return;
  const double peak = std::abs(samples[LargestIndex(samples)]);
  if (!(peak > 0)) return;
  const double factor = pga / peak;
  for (double& a : samples) a *= factor;
}

MatchOutcome MatchSpectrum(std::vector<double> x, double dt, const MatchSettings& s) {
  const std::size_t m = s.periods.size(), n = x.size();
  const OscillatorBank bank(s.periods, s.damping, dt);
  MatchOutcome best;
  bool have_best = false;
  for (int iteration = 0;; ++iteration) {
    if (s.baseline) s.baseline(x, dt);
    if (s.pga) ScaleToPga(x, *s.pga);
    const Spectrum spectrum = ControlSpectrum(x, dt, s.periods, s.damping, s.threads);
    SpectrumMisfit misfit = MisfitOf(spectrum, s.target);
    const bool ok = misfit.Accepted(s.tolerance, s.mean_tolerance);
    best.max_error_history.push_back(misfit.max_error);
    if (!have_best || Better(misfit, ok, best.misfit, best.accepted)) {
      best.samples = x;
      best.misfit = std::move(misfit);
      best.iterations = iteration;
      best.accepted = ok;
      have_best = true;
    }
    if (ok || iteration >= s.max_iterations) break;

    // The peak times and signs of the control oscillators, the wavelets and the misfits.
    std::vector<std::size_t> at(m);
    std::vector<TaperedCosineWavelet> wavelets(m);
    for (std::size_t j = 0; j < m; ++j) {
      const double t = spectrum.At(0, j).time_SD;
      at[j] = std::min(n - 1, static_cast<std::size_t>(std::llround(t / dt)));
      wavelets[j] = MakeWavelet(s.periods[j], s.damping, t);
    }
    std::vector<double> signed_psa(m);
    bank.PseudoAccelerationsAt(x, 0, at, signed_psa);
    const std::vector<std::size_t> peaks = s.pga ? LargePeaks(x) : std::vector<std::size_t>{};
    const std::size_t rows = m + peaks.size();
    std::vector<double> misfits(rows, 0.0);
    for (std::size_t j = 0; j < m; ++j) {
      const double sign = signed_psa[j] < 0 ? -1.0 : 1.0;
      misfits[j] = (s.target[j] - spectrum.At(0, j).PSA) * sign;
    }
    std::vector<double> c = WaveletResponseMatrix(bank, wavelets, n, dt, at, s.threads);
    for (std::size_t k : peaks) {
      const double t = static_cast<double>(k) * dt;
      for (std::size_t j = 0; j < m; ++j) c.push_back(wavelets[j].At(t));
    }
    const std::vector<double> b = TruncatedLeastSquares(c, rows, m, misfits, s.cutoff);
    for (std::size_t j = 0; j < m; ++j) {
      const double amplitude = s.relaxation * b[j];
      if (amplitude == 0) continue;
      const SampleRange r = WaveletSamples(wavelets[j], n, dt);
      const std::vector<double> f = SampleWavelet(wavelets[j], r.first, r.last, dt);
      for (std::size_t k = r.first; k <= r.last; ++k) x[k] += amplitude * f[k - r.first];
    }
  }
  return best;
}

}  // namespace nj
