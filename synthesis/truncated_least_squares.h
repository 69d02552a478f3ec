// The least-squares solution of A b = r with the singular values of A below a fraction of the
// largest dropped (the truncated pseudo-inverse), for the wavelet amplitudes of a spectral match.
//
// The singular values s_k and right singular vectors v_k of A are those of the normal matrix
// A^T A = V S^2 V^T (its eigenvalues s_k^2), found by Householder tridiagonalisation and the
// implicit QL method (EISPACK's tred2 and tql2); then b = sum over the kept k of
// v_k (v_k . A^T r) / s_k^2, which is the truncated pseudo-inverse's v_k (u_k . r) / s_k. The
// normal matrix squares the condition number: with the cut-offs used here (1e-3 and above,
// s_k^2 >= 1e-6 of the largest) that leaves about 1e-10 of b. The same operations in the same
// order on every machine.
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
