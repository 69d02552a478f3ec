// An independent evaluation of an oscillator's response for the tests: classical fourth-order
// Runge-Kutta on u'' + 2 xi w u' + w^2 u = -a(t), a(t) linear between samples, with `sub` equal
// sub-steps per sample step (its error falls as (dt/sub)^4: 40 sub-steps of 0.01 s at
// T = 0.04 s leave about 1e-6 of the peak). Nothing of the exact method is shared.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace nj::testing_synthesis {

// w^2 u at every sample.
inline std::vector<double> RungeKuttaPseudoAcceleration(std::span<const double> a, double dt,
                                                        double period, double xi, int sub) {
  const double w = 2 * 3.14159265358979323846 / period, h = dt / sub;
  std::vector<double> out(a.size(), 0.0);
  double u = 0, v = 0;
  for (std::size_t k = 0; k + 1 < a.size(); ++k) {
    for (int s = 0; s < sub; ++s) {
      auto g = [&](double tau) { return a[k] + (a[k + 1] - a[k]) * tau / dt; };
      auto acc = [&](double uu, double vv, double tau) {
        return -g(tau) - 2 * xi * w * vv - w * w * uu;
      };
      const double t0 = s * h;
      const double k1u = v, k1v = acc(u, v, t0);
      const double k2u = v + h / 2 * k1v, k2v = acc(u + h / 2 * k1u, v + h / 2 * k1v, t0 + h / 2);
      const double k3u = v + h / 2 * k2v, k3v = acc(u + h / 2 * k2u, v + h / 2 * k2v, t0 + h / 2);
      const double k4u = v + h * k3v, k4v = acc(u + h * k3u, v + h * k3v, t0 + h);
      u += h / 6 * (k1u + 2 * k2u + 2 * k3u + k4u);
      v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
    }
    out[k + 1] = w * w * u;
  }
  return out;
}

// PSA = w^2 max|u| with the peaks taken at `ns` equal sub-samples of every step (the grid of a
// refined spectrum), each of them reached by `rk` Runge-Kutta steps.
inline double RungeKuttaPsa(std::span<const double> a, double dt, double period, double xi, int ns,
                            int rk) {
  const int sub = ns * rk;
  const double w = 2 * 3.14159265358979323846 / period, h = dt / sub;
  double u = 0, v = 0, peak = 0;
  for (std::size_t k = 0; k + 1 < a.size(); ++k) {
    for (int s = 0; s < sub; ++s) {
      auto g = [&](double tau) { return a[k] + (a[k + 1] - a[k]) * tau / dt; };
      auto acc = [&](double uu, double vv, double tau) {
        return -g(tau) - 2 * xi * w * vv - w * w * uu;
      };
      const double t0 = s * h;
      const double k1u = v, k1v = acc(u, v, t0);
      const double k2u = v + h / 2 * k1v, k2v = acc(u + h / 2 * k1u, v + h / 2 * k1v, t0 + h / 2);
      const double k3u = v + h / 2 * k2v, k3v = acc(u + h / 2 * k2u, v + h / 2 * k2v, t0 + h / 2);
      const double k4u = v + h * k3v, k4v = acc(u + h * k3u, v + h * k3v, t0 + h);
      u += h / 6 * (k1u + 2 * k2u + 2 * k3u + k4u);
      v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
      if ((s + 1) % rk == 0) peak = std::max(peak, std::abs(u));
    }
  }
  return w * w * peak;
}

// The sub-samples of a refined spectrum: ceil(10 dt / T) below 10 dt, else 1.
inline int RefinedSubSteps(double dt, double period) {
  const double r = std::round(10 * dt / period * 1e9) / 1e9;
  return period < 10 * dt ? static_cast<int>(std::ceil(r)) : 1;
}

}  // namespace nj::testing_synthesis
