// The improved tapered-cosine wavelet (Al Atik & Abrahamson, 2010).
#include "synthesis/tapered_cosine_wavelet.h"

#include <cmath>
#include <numbers>

namespace nj {

TaperedCosineWavelet MakeWavelet(double period, double damping, double peak_time) {
  const long double f = 1.0L / period;
  const long double root = std::sqrt(1 - static_cast<long double>(damping) * damping);
  const long double omega_prime = 2 * std::numbers::pi_v<long double> * f * root;
  TaperedCosineWavelet w;
  w.omega_prime = static_cast<double>(omega_prime);
  w.shift = static_cast<double>(std::atan(root / damping) / omega_prime);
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
  std::vector<double> out(last - first + 1);
  const long double tau0 = static_cast<long double>(first) * dt - w.peak_time + w.shift;
  const long double gamma2 = static_cast<long double>(w.gamma) * w.gamma;
  double c = static_cast<double>(std::cos(w.omega_prime * tau0));
  double s = static_cast<double>(std::sin(w.omega_prime * tau0));
  const double cd = static_cast<double>(std::cos(w.omega_prime * static_cast<long double>(dt)));
  const double sd = static_cast<double>(std::sin(w.omega_prime * static_cast<long double>(dt)));
  double g = static_cast<double>(std::exp(-tau0 * tau0 / gamma2));
  // g(s + 1) = g(s) q(s), q(s) = exp(-(2 tau dt + dt^2)/gamma^2), q(s + 1) = q(s) q2.
  double q =
      static_cast<double>(std::exp(-(2 * tau0 * dt + static_cast<long double>(dt) * dt) / gamma2));
  const double q2 = static_cast<double>(std::exp(-2 * static_cast<long double>(dt) * dt / gamma2));
  out[0] = w.At(static_cast<double>(first) * dt);
  for (std::size_t k = 1; k < out.size(); ++k) {
    const double c1 = c * cd - s * sd;
    s = s * cd + c * sd;
    c = c1;
    g *= q;
    q *= q2;
    out[k] = c * g;
  }
  return out;
}

}  // namespace nj
