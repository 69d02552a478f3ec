// The improved tapered-cosine wavelet (Al Atik & Abrahamson, 2010).
#include "synthesis/tapered_cosine_wavelet.h"

#include <cmath>
#include <numbers>

namespace nj {

// Derives the wavelet's constants from an oscillator's period, damping and peak time, then
// evaluates it at one time or over a run of samples. Both evaluations measure time as tau = t -
// peak_time + shift, so cosine and taper peak together at tau = 0, which falls shift seconds
// before peak_time. The constants are worked out in long double and rounded to double when stored,
// so At and SampleWavelet start from the same rounded values.
TaperedCosineWavelet MakeWavelet(double period, double damping, double peak_time) {
  const long double f = 1.0L / period;
  const long double root = std::sqrt(1 - static_cast<long double>(damping) * damping);
  const long double omega_prime = 2 * std::numbers::pi_v<long double> * f * root;
  TaperedCosineWavelet w;
  w.omega_prime = static_cast<double>(omega_prime);
  w.shift = static_cast<double>(std::atan(root / damping) / omega_prime);
  // A longer period widens the taper: 1 s gives 1.178 s, 2 s (f = 0.5) about 2.24 s.
  w.gamma = static_cast<double>(1.178L * std::pow(f, -0.93L));
  w.peak_time = peak_time;
  return w;
}

double TaperedCosineWavelet::At(double t) const {
  const long double tau = static_cast<long double>(t) - peak_time + shift;
  const long double r = tau / gamma;
  return static_cast<double>(std::cos(omega_prime * tau) * std::exp(-r * r));
}

std::vector<double> SampleWavelet(const TaperedCosineWavelet& w, std::size_t first,
                                  std::size_t last, double dt) {
  using L = long double;
  // Both ends are included, so first = last gives one value; last must not be below first, as the
  // difference is unsigned.
  std::vector<double> out(last - first + 1);
  const L gamma2 = static_cast<L>(w.gamma) * w.gamma;
  const double cd = static_cast<double>(std::cos(w.omega_prime * static_cast<L>(dt)));
  const double sd = static_cast<double>(std::sin(w.omega_prime * static_cast<L>(dt)));
  const double q2 = static_cast<double>(std::exp(-2 * static_cast<L>(dt) * dt / gamma2));
  double c = 0, s = 0, g = 0, q = 0;
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (k % kWaveletAnchor == 0) {
      // Anchored afresh at extended precision: the Gaussian's double recurrence loses about
      // k^2 units in the last place over k samples.
      const L tau = static_cast<L>(first + k) * dt - w.peak_time + w.shift;
      c = static_cast<double>(std::cos(w.omega_prime * tau));
      s = static_cast<double>(std::sin(w.omega_prime * tau));
      g = static_cast<double>(std::exp(-tau * tau / gamma2));
      q = static_cast<double>(std::exp(-(2 * tau * dt + static_cast<L>(dt) * dt) / gamma2));
      out[k] = c * g;
      continue;
    }
    // The sine update still needs the old c, hence the temporary.
    const double c1 = c * cd - s * sd;
    s = s * cd + c * sd;
    c = c1;
    // g moves before q, because q is the ratio leading out of the sample just left.
    g *= q;
    q *= q2;
    out[k] = c * g;
  }
  return out;
}

}  // namespace nj
