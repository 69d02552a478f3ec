// The least-squares solution of A b = r with the singular values of A below a fraction of the
// largest dropped (the truncated pseudo-inverse), for the wavelet amplitudes of a spectral match.
//
// The singular value decomposition is the one-sided Jacobi method (Hestenes, 1958): plane
// rotations of pairs of columns of A until every pair is orthogonal to within 1e-15 of their
// norms (at most 60 sweeps); A V = U S then gives b = sum over the kept k of
// v_k (u_k . r) / s_k. The same operations in the same order on every machine.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace nj {

// a: rows x cols, row-major (rows >= 1, cols >= 1); r: rows values. Singular values below
// cutoff * the largest are dropped (cutoff in [0, 1)). An A of zeros gives b = 0.
std::vector<double> TruncatedLeastSquares(std::span<const double> a, std::size_t rows,
                                          std::size_t cols, std::span<const double> r,
                                          double cutoff);

}  // namespace nj
