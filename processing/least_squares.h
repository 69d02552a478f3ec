// The small linear systems of the baselines' least-squares fits, at extended precision. The
// fits themselves (baseline.cpp) accumulate the normal equations of a nearly orthogonal basis
// (shifted Legendre polynomials of the scaled time τ = t/T, times τ² for the displacement fits)
// in extended precision: never normal equations on raw powers of t, whose columns are too alike.
#pragma once

#include <vector>

namespace nj::processing {

using Matrix = std::vector<std::vector<long double>>;

// x with gram·x = rhs (Gaussian elimination with partial pivoting). Error (platform/error.h)
// "The fit's columns are not independent" for a singular system.
std::vector<long double> SolveLinear(Matrix gram, std::vector<long double> rhs);

// x minimising xᵀ·gram·x − 2·rhsᵀ·x (the least-squares problem whose normal equations are
// gram·x = rhs) subject to constraints·x = targets, through the KKT system
//   [gram Cᵀ; C 0]·[x; λ] = [rhs; targets],
// each constraint row scaled to the size of gram first.
std::vector<long double> SolveConstrained(const Matrix& gram, const std::vector<long double>& rhs,
                                          const Matrix& constraints,
                                          const std::vector<long double>& targets);

}  // namespace nj::processing
