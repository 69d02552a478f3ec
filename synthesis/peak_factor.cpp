// Vanmarcke's peak factor and the first PSD of a trigonometric-series record from a response
// spectrum (Gasparini & Vanmarcke, 1976, SIMQKE's relation).
#include "synthesis/peak_factor.h"

#include <cmath>
#include <numbers>

namespace nj {

// At extended precision, rounded once (the same on every x86-64 CPU).
double PeakFactor(double omega, double duration, double zeta_in) {
  using L = long double;
  const L pi = std::numbers::pi_v<L>, zeta = zeta_in;
  const L root = std::sqrt(1 - zeta * zeta);
  const L inner = 1 - (2 / pi) * std::atan(zeta / root);
  const L delta = std::sqrt(1 - inner * inner / (1 - zeta * zeta));
  const L n = (static_cast<L>(omega) * duration / (2 * pi)) / -std::log(0.5L);
  const L two_n = 2 * n;
  if (!(two_n > 1)) return 1;
  const L braces = two_n * (1 - std::exp(-std::pow(delta, 1.2L) * std::sqrt(pi * std::log(two_n))));
  if (!(braces > std::exp(0.5L))) return 1;
  return static_cast<double>(std::sqrt(2 * std::log(braces)));
}

std::vector<double> VanmarckePsd(std::span<const double> omegas, std::span<const double> dw,
                                 std::span<const double> sa, double duration, double zeta) {
  std::vector<double> g(omegas.size(), 0.0);
  double integral = 0;
  for (std::size_t n = 0; n < omegas.size(); ++n) {
    const double w = omegas[n];
    const double r = PeakFactor(w, duration, zeta);
    const double zeta_s = static_cast<double>(
        zeta / (1 - std::exp(-2 * static_cast<long double>(zeta) * w * duration)));
    const double ratio = sa[n] / r;
    const double value = (ratio * ratio - integral) / (w * (std::numbers::pi / (4 * zeta_s) - 1));
    g[n] = value > 0 ? value : 0;
    integral += g[n] * dw[n];
  }
  return g;
}

}  // namespace nj
