// One-sided Jacobi SVD (Hestenes, 1958) and the truncated pseudo-inverse solution.
#include "synthesis/truncated_least_squares.h"

#include <algorithm>
#include <cmath>

namespace nj {

std::vector<double> TruncatedLeastSquares(std::span<const double> a, std::size_t rows,
                                          std::size_t cols, std::span<const double> r,
                                          double cutoff) {
  // Column-major copies: w holds A V (its columns become u_k s_k), v holds V.
  std::vector<double> w(rows * cols), v(cols * cols, 0.0);
  for (std::size_t i = 0; i < rows; ++i)
    for (std::size_t j = 0; j < cols; ++j) w[j * rows + i] = a[i * cols + j];
  for (std::size_t j = 0; j < cols; ++j) v[j * cols + j] = 1;
  constexpr double kOrthogonal = 1e-12;
  constexpr int kMostSweeps = 60;
  for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
    bool rotated = false;
    for (std::size_t p = 0; p + 1 < cols; ++p) {
      double* wp = &w[p * rows];
      for (std::size_t q = p + 1; q < cols; ++q) {
        double* wq = &w[q * rows];
        double alpha = 0, beta = 0, gamma = 0;
        for (std::size_t i = 0; i < rows; ++i) {
          alpha += wp[i] * wp[i];
          beta += wq[i] * wq[i];
          gamma += wp[i] * wq[i];
        }
        if (gamma == 0 || std::abs(gamma) <= kOrthogonal * std::sqrt(alpha * beta)) continue;
        rotated = true;
        const double zeta = (beta - alpha) / (2 * gamma);
        const double t = (zeta >= 0 ? 1.0 : -1.0) / (std::abs(zeta) + std::sqrt(1 + zeta * zeta));
        const double c = 1 / std::sqrt(1 + t * t), s = c * t;
        for (std::size_t i = 0; i < rows; ++i) {
          const double x = wp[i], y = wq[i];
          wp[i] = c * x - s * y;
          wq[i] = s * x + c * y;
        }
        double* vp = &v[p * cols];
        double* vq = &v[q * cols];
        for (std::size_t i = 0; i < cols; ++i) {
          const double x = vp[i], y = vq[i];
          vp[i] = c * x - s * y;
          vq[i] = s * x + c * y;
        }
      }
    }
    if (!rotated) break;
  }
  std::vector<double> sigma(cols);
  for (std::size_t k = 0; k < cols; ++k) {
    double sum = 0;
    for (std::size_t i = 0; i < rows; ++i) sum += w[k * rows + i] * w[k * rows + i];
    sigma[k] = std::sqrt(sum);
  }
  const double largest = *std::max_element(sigma.begin(), sigma.end());
  std::vector<double> b(cols, 0.0);
  if (!(largest > 0)) return b;
  for (std::size_t k = 0; k < cols; ++k) {
    if (sigma[k] < cutoff * largest || sigma[k] == 0) continue;
    // (u_k . r) / s_k = (w_k . r) / s_k^2.
    double dot = 0;
    for (std::size_t i = 0; i < rows; ++i) dot += w[k * rows + i] * r[i];
    const double coefficient = dot / (sigma[k] * sigma[k]);
    for (std::size_t j = 0; j < cols; ++j) b[j] += v[k * cols + j] * coefficient;
  }
  return b;
}

}  // namespace nj
