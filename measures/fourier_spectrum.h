// The one-sided Fourier amplitude spectrum of a record: |X(f_k)| * dt at f_k = k / (N*dt),
// k = 0 ... floor(N/2), where X is the discrete Fourier transform of the N samples,
//     X_k = sum over n of a_n * exp(-2*pi*i*k*n/N),
// computed by FFTW (no 1/N, no factor 2 for the folded half; A*s, A the record's unit). A sine
// of amplitude A with a whole number m of cycles in the record gives A*N*dt/2 at k = m.
#pragma once

#include <span>
#include <vector>

namespace nj {

struct FourierAmplitudeSpectrum {
  std::vector<double> frequency;  // Hz
  std::vector<double> amplitude;  // A*s
};

// Error (platform/error.h) for no samples, a dt not positive and finite or a sample not finite.
// Safe to call from several threads at once.
FourierAmplitudeSpectrum ComputeFourierAmplitudeSpectrum(std::span<const double> samples,
                                                         double dt);

}  // namespace nj
