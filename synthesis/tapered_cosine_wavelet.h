// The improved tapered-cosine wavelet of Al Atik & Abrahamson (2010) for time-domain spectral
// matching: for an oscillator of frequency f (Hz), circular frequency w = 2 pi f and damping
// beta, whose response to it peaks at t_j,
//     f_j(t) = cos[w' (t - t_j + dt_j)] exp[-((t - t_j + dt_j)/gamma)^2]
//     w' = w sqrt(1 - beta^2),  dt_j = atan(sqrt(1 - beta^2)/beta) / w',  gamma = 1.178 f^-0.93
// (1 Hz, beta 0.05: w' = 6.275326 rad/s, dt_j = 0.242342 s, gamma = 1.178 s). Its velocity
// and displacement integrate to about zero (the Gaussian's Fourier transform at w', of relative
// size exp(-(w' gamma / 2)^2)), so it adds no drift. Unit amplitude; the caller scales it.
#pragma once

#include <cstddef>
#include <vector>

namespace nj {

// The wavelet's support is taken as |t - t_j + dt_j| <= kWaveletHalfWidth * gamma, where the
// taper is below exp(-12.25) = 4.8e-6.
inline constexpr double kWaveletHalfWidth = 3.5;

struct TaperedCosineWavelet {
  double omega_prime = 0;  // rad/s
  double shift = 0;        // dt_j, s
  double gamma = 0;        // s
  double peak_time = 0;    // t_j, s

  double Centre() const { return peak_time - shift; }
  // At extended precision (glibc's long double functions have one code path on every x86-64
  // CPU, where its double cos and exp pick an FMA variant by the CPU), rounded once.
  double At(double t) const;
};

// The wavelet at the samples first..last of a record of time step dt (t = s dt): every
// kWaveletAnchor-th value from the extended-precision functions, the ones between by the
// recurrences of the rotating phasor (cos, sin)(w' (tau + dt)) and of the Gaussian's ratio
// exp(-((tau + dt)^2 - tau^2)/gamma^2) in doubles; within 1e-12 of At.
inline constexpr std::size_t kWaveletAnchor = 64;
std::vector<double> SampleWavelet(const TaperedCosineWavelet& wavelet, std::size_t first,
                                  std::size_t last, double dt);

// period > 0 s, 0 < damping < 1.
TaperedCosineWavelet MakeWavelet(double period, double damping, double peak_time);

}  // namespace nj
