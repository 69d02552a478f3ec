// The first power spectral density of an artificial record from a target pseudo-acceleration
// spectrum (Vanmarcke; Gasparini & Vanmarcke, 1976), by way of the peak factor of a stationary
// random oscillator response.
//
// For an oscillator of circular frequency w (rad/s) and damping ratio zeta over a strong-motion
// duration Ts (s), with p = 0.5:
//   delta = sqrt(1 - (1/(1 - zeta^2)) (1 - (2/pi) atan(zeta / sqrt(1 - zeta^2)))^2)
//   N     = (w Ts / (2 pi)) (-ln p)^-1
//   r     = sqrt(2 ln{2N [1 - exp(-delta^1.2 sqrt(pi ln 2N))]})
// (T_s 20 s, zeta 0.05: r = 2.26707 at 0.5 Hz, 3.17921 at 5 Hz.) Where r would fall below 1 (a
// slow oscillation over a short duration, a few cycles at most), it is taken as 1: the PSD is only
// a first guess that the amplitude iteration corrects.
//
// The one-sided PSD G (units A^2 s/rad for Sa in A) at increasing frequencies w_n:
//   G(w_n) = [(Sa(w_n)/r_n)^2 - sum_{m<n} G(w_m) dw_m] / [w_n (pi/(4 zeta_s) - 1)],
//   zeta_s = zeta / (1 - exp(-2 zeta w_n Ts)),
// the integral taken as the sum over the frequencies below, each with its spacing dw; a
// negative value is taken as 0.
#pragma once

#include <span>
#include <vector>

namespace nj {

double PeakFactor(double omega, double duration, double zeta);

// omegas ascending (rad/s), spacing dw each (the same length), sa the target at each.
std::vector<double> VanmarckePsd(std::span<const double> omegas, std::span<const double> dw,
                                 std::span<const double> sa, double duration, double zeta);

}  // namespace nj
