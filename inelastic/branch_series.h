// A linear branch of the inelastic oscillator: between two events its state obeys
//     q'' + c*q' + k*q = -(load + slope*s)
// for s from the start of a piece, with c >= 0 and k >= 0 constant (k = w^2 on the elastic
// branch, alpha*w^2 on a yield branch, where the constant part of the restoring force goes
// into `load`). Two tools:
//
// BranchStepMap  the map of spectra/oscillator_step.h (same layout, same meaning: the state at
//                time t of a step of length dt over which the load is linear between its two
//                end values) for any c, k >= 0, including the over-damped yield branch of a
//                small hardening and the stiffness-free one of alpha = 0. By the Taylor series
//                of the impulse response, c_(j+2) = -(c t) c_(j+1)/(j+2) - (k t^2)
//                c_j/((j+2)(j+1)), in extended precision; within a few units of a double's last
//                place when (c + sqrt(k)) * t <= kMostSeriesReach.
// BranchTaylor   the Taylor polynomial of one piece's solution from its initial state, for
//                locating events inside a step to a double's precision (Newton's method on the
//                polynomial) and for the quadrature of the energies. Its coefficients are
//                formed in extended precision and held as doubles, and it is evaluated in
//                doubles (twice as fast as in the extended format, and as precise as the state,
//                which is stored in doubles); its truncation error is about 1e-19 of the
//                state's scale for (c + sqrt(k)) * s <= 1.
#pragma once

#include "spectra/oscillator_step.h"

namespace nj {

inline constexpr long double kMostSeriesReach = 8;

StepMap BranchStepMap(long double c, long double k, long double t, long double dt);

class BranchTaylor {
 public:
  static constexpr int kMostTerms = 30;
  // The piece from state (q, v) with the load load + slope*s, for 0 <= s <= reach/(c +
  // sqrt(k)), reach <= 1: the polynomial keeps the terms down to 1e-19 of the largest.
  BranchTaylor(long double c, long double k, long double q, long double v, long double load,
               long double slope, long double reach);
  long double Q(long double s) const;  // q(s)
  long double V(long double s) const;  // q'(s)
  long double A(long double s) const;  // q''(s)

 private:
  int n_;                                    // terms kept
  double p_[kMostTerms];                     // q^(n)(0) / n!
  double dp_[kMostTerms], ddp_[kMostTerms];  // the same for q' and q''
};

}  // namespace nj
