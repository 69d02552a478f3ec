// The step map and the Taylor polynomial of a linear branch of the inelastic oscillator, by
// power series in extended precision (see branch_series.h).
#include "inelastic/branch_series.h"

#include <cmath>

namespace nj {

StepMap BranchStepMap(long double c, long double k, long double t, long double dt) {
  // c_j = g^(j)(0) t^j / j! of the impulse response g (g(0) = 0, g'(0) = 1); the sums give
  // g, g' t, I0 / t and K / t^2 as in spectra/oscillator_step.cpp.
  const long double ct = c * t, kt2 = k * t * t;
  long double prev = 0, cur = t;
  long double g = 0, gp = 0, i0 = 0, kk = 0;
  for (int j = 1; j < 400; ++j) {
    g += cur;
    gp += j * cur;
    i0 += cur / (j + 1);
    kk += cur / ((j + 1) * static_cast<long double>(j + 2));
    const long double next =
        -ct * cur / (j + 1) - kt2 * prev / ((j + 1) * static_cast<long double>(j));
    prev = cur;
    cur = next;
    if (std::fabs(cur) <= 1e-24L * t && std::fabs(prev) <= 1e-24L * t) break;
  }
  gp /= t;
  i0 *= t;
  kk *= t * t;
  StepMap m;
  m.m11 = gp + c * g;
  m.m12 = g;
  m.m21 = -k * g;
  m.m22 = gp;
  m.px = kk / dt - i0;
  m.qx = -kk / dt;
  m.pv = i0 / dt - g;
  m.qv = -i0 / dt;
  return m;
}

namespace {

// Tables of the factors the polynomial's recurrence and derivatives take, so that building one
// takes no division and no conversion: 1/((n+2)(n+1)), n + 1 and 1/(n+1).
struct Inverses {
  long double v[BranchTaylor::kMostTerms];
  long double next[BranchTaylor::kMostTerms];
  long double inverse_next[BranchTaylor::kMostTerms];
  constexpr Inverses() : v(), next(), inverse_next() {
    for (int n = 0; n < BranchTaylor::kMostTerms; ++n) {
      v[n] = 1.0L / ((n + 2) * static_cast<long double>(n + 1));
      next[n] = n + 1;
      inverse_next[n] = 1.0L / (n + 1);
    }
  }
  constexpr long double operator[](int n) const { return v[n]; }
};
constexpr Inverses kInverse;

}  // namespace

BranchTaylor::BranchTaylor(long double c, long double k, long double q, long double v,
                           long double load, long double slope, long double reach) {
  // reach^n / n! bounds the n-th term's share; kept while above 1e-19 (the extended
  // format's precision, far below the double the state is stored in).
  n_ = 4;
  for (long double term = reach * reach * reach * reach / 24; n_ < kMostTerms && term > 1e-19L;
       ++n_)
    term *= reach * kInverse.inverse_next[n_];
  long double pl[kMostTerms];
  pl[0] = q;
  pl[1] = v;
  // q^(n+2) = -c q^(n+1) - k q^(n) - f^(n), f = load + slope*s; in p_n = q^(n)/n!:
  // p_(n+2) = (-c (n+1) p_(n+1) - k p_n - f^(n)/n!) / ((n+2)(n+1)).
  pl[2] = (-c * pl[1] - k * pl[0] - load) * kInverse[0];
  pl[3] = (-c * 2 * pl[2] - k * pl[1] - slope) * kInverse[1];
  for (int n = 2; n + 2 < n_; ++n)
    pl[n + 2] = (-c * kInverse.next[n] * pl[n + 1] - k * pl[n]) * kInverse[n];
  for (int n = 0; n < n_; ++n) p_[n] = static_cast<double>(pl[n]);
  for (int n = 0; n + 1 < n_; ++n) dp_[n] = kInverse.next[n] * p_[n + 1];
  dp_[n_ - 1] = 0;
  for (int n = 0; n + 1 < n_; ++n) ddp_[n] = kInverse.next[n] * dp_[n + 1];
  ddp_[n_ - 1] = 0;
}

namespace {

long double Horner(const double* p, int n, long double sl) {
  const double s = static_cast<double>(sl);
  double r = p[n - 1];
  for (int i = n - 2; i >= 0; --i) r = r * s + p[i];
  return r;
}

}  // namespace

long double BranchTaylor::Q(long double s) const { return s == 0 ? p_[0] : Horner(p_, n_, s); }
long double BranchTaylor::V(long double s) const { return s == 0 ? dp_[0] : Horner(dp_, n_, s); }
long double BranchTaylor::A(long double s) const { return s == 0 ? ddp_[0] : Horner(ddp_, n_, s); }

}  // namespace nj
