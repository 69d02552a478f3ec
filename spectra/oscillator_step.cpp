// The exact step map of the damped oscillator under a record linear within the step: the
// impulse response g and its integrals, by Taylor series for short times and closed forms for
// long ones (see oscillator_step.h).
#include "spectra/oscillator_step.h"

#include <cmath>

namespace nj {
namespace {

struct ImpulseTerms {
  long double g, gp, i0, k;  // g(t), g'(t), I0(t), K(t)
};

// Taylor series: c_j = g^(j)(0) t^j / j!, with c_0 = 0, c_1 = t and, from
// g'' = -2*xi*w*g' - w^2*g,  c_(j+2) = -2*xi*w*t*c_(j+1)/(j+2) - (w*t)^2*c_j/((j+2)(j+1)).
// For w*t <= 1 the terms fall at least as fast as 1/j! times a power of w*t <= 1.
ImpulseTerms SeriesTerms(long double omega, long double xi, long double t) {
  const long double two_sigma_t = 2 * xi * omega * t;
  const long double wt2 = (omega * t) * (omega * t);
  long double prev = 0, cur = t;  // c_0, c_1
  ImpulseTerms s{0, 0, 0, 0};
  for (int j = 1; j < 80; ++j) {
    // cur = c_j.
    s.g += cur;
    s.gp += j * cur;
    s.i0 += cur / (j + 1);
    s.k += cur / ((j + 1) * (j + 2));
    const long double next = -two_sigma_t * cur / (j + 1) - wt2 * prev / ((j + 1) * j);
    prev = cur;
    cur = next;
    if (std::fabs(cur) <= 1e-24L * t && std::fabs(prev) <= 1e-24L * t) break;
  }
  s.gp /= t;
  s.i0 *= t;
  s.k *= t * t;
  return s;
}

// Closed forms, with sigma = xi*w, wd = w*sqrt(1 - xi^2):
//   g  = e^(-sigma t) sin(wd t)/wd,   g' = e^(-sigma t) (cos(wd t) - sigma sin(wd t)/wd),
// and, integrating the equation of motion,  w^2 I0 = 1 - g' - 2 sigma g,
//   w^2 integral_0^t u g du = g - t g' - 2 sigma t g + 2 sigma I0,   K = t I0 - that integral.
ImpulseTerms ClosedTerms(long double omega, long double xi, long double t) {
  const long double sigma = xi * omega;
  const long double wd = omega * sqrtl(1 - xi * xi);
  const long double e = expl(-sigma * t);
  const long double s = sinl(wd * t);
  const long double c = cosl(wd * t);
  const long double w2 = omega * omega;
  ImpulseTerms r;
  r.g = e * s / wd;
  r.gp = e * (c - sigma * s / wd);
  r.i0 = (1 - r.gp - 2 * sigma * r.g) / w2;
  const long double i1 = (r.g - t * r.gp - 2 * sigma * t * r.g + 2 * sigma * r.i0) / w2;
  r.k = t * r.i0 - i1;
  return r;
}

}  // namespace

StepMap ExactStepMap(long double omega, long double xi, long double t, long double dt) {
  const ImpulseTerms s = omega * t <= 1 ? SeriesTerms(omega, xi, t) : ClosedTerms(omega, xi, t);
  StepMap m;
  m.m11 = s.gp + 2 * xi * omega * s.g;
  m.m12 = s.g;
  m.m21 = -(omega * omega) * s.g;
  m.m22 = s.gp;
  m.px = s.k / dt - s.i0;
  m.qx = -s.k / dt;
  m.pv = s.i0 / dt - s.g;
  m.qv = -s.i0 / dt;
  return m;
}

}  // namespace nj
