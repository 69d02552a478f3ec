// The control oscillators of a spectral match and their signed pseudo-accelerations w^2 u(t)
// at chosen samples, for the record itself (at the spectrum's peak times, for the signs) and
// for each correction wavelet (the matrix of the match's linear system).
//
// Each oscillator, u'' + 2 xi w u' + w^2 u = -a(t) with a(t) linear between samples, is stepped
// with the exact step map of spectra/oscillator_step.h (rounded to doubles) at the record's dt,
// from rest at the first sample of a signal that is zero before it and falls linearly to zero
// over the step after its last sample; from there it vibrates freely, and the free vibration to a
// later sample is its closed form at extended precision. A wavelet is thus stepped over its own
// support only.
//
// Results do not depend on the number of threads: each wavelet's column is computed whole by
// one thread with the same operations.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "synthesis/tapered_cosine_wavelet.h"

namespace nj {

class OscillatorBank {
 public:
  // periods > 0 s, 0 <= damping < 1, dt > 0 s.
  OscillatorBank(std::span<const double> periods, double damping, double dt);

  std::size_t Size() const { return omega2_.size(); }

  // out[i] = w_i^2 u_i at sample at[i] (counted from the record's first sample) for a signal
  // whose first sample is the record's sample `first` (zero before it). at[i] < first gives 0.
  void PseudoAccelerationsAt(std::span<const double> signal, std::size_t first,
                             std::span<const std::size_t> at, std::span<double> out) const;

 private:
  double dt_;
  std::vector<double> m11_, m12_, m21_, m22_, px_, qx_, pv_, qv_;
  std::vector<double> omega2_;
  std::vector<long double> omega_, xi_;
};

// C[i * wavelets.size() + j]: the pseudo-acceleration of oscillator i at sample at[i] in
// response to wavelet j sampled over its support within the record's `samples` samples (time
// step dt). Shared over `threads` threads (0: one per core) by spectra/parallel_work.h.
std::vector<double> WaveletResponseMatrix(const OscillatorBank& bank,
                                          std::span<const TaperedCosineWavelet> wavelets,
                                          std::size_t samples, double dt,
                                          std::span<const std::size_t> at, int threads);

// The samples [first, last] of the record that hold the wavelet's support (last < samples).
struct SampleRange {
  std::size_t first = 0, last = 0;
};
SampleRange WaveletSamples(const TaperedCosineWavelet& wavelet, std::size_t samples, double dt);

}  // namespace nj
