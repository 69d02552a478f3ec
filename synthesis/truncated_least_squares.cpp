// The truncated least-squares solution through the eigen-decomposition of the normal matrix
// A^T A: Householder reduction to tridiagonal form and the implicit QL method (tred2 and tql2
// of EISPACK, Bowdler, Martin, Reinsch & Wilkinson, 1968), in the order of the public-domain
// JAMA transcription.
#include "synthesis/truncated_least_squares.h"

#include <algorithm>
#include <cmath>

namespace nj {
namespace {

// v (n x n, row-major) holds the symmetric matrix on entry and its eigenvectors (columns) on
// return; d the eigenvalues. e is work space.
void Tridiagonalize(std::vector<double>& v, std::vector<double>& d, std::vector<double>& e, int n) {
  auto V = [&](int i, int j) -> double& { return v[static_cast<std::size_t>(i) * n + j]; };
  // d carries the row being reduced, starting with the last; only the lower triangle of v is read
  // as the matrix.
  for (int j = 0; j < n; ++j) d[j] = V(n - 1, j);
  for (int i = n - 1; i > 0; --i) {
    double scale = 0, h = 0;
    for (int k = 0; k < i; ++k) scale += std::abs(d[k]);
    // The row is already zero here, so no reflection is needed. h stays 0 and, stored in d[i],
    // tells the accumulation loop below to skip this step.
    if (scale == 0) {
      e[i] = d[i - 1];
      for (int j = 0; j < i; ++j) {
        d[j] = V(i - 1, j);
        V(i, j) = 0;
        V(j, i) = 0;
      }
    } else {
      for (int k = 0; k < i; ++k) {
        d[k] /= scale;
        h += d[k] * d[k];
      }
      double f = d[i - 1];
      double g = std::sqrt(h);
      // g takes the sign opposite to f, so f - g adds magnitudes and cannot cancel. For a row (3,
      // 4): scale = 7, d = (3/7, 4/7), h = 25/49, g = -5/7, so e[i] = -5, h becomes 45/49 and d[1]
      // becomes 9/7.
      if (f > 0) g = -g;
      e[i] = scale * g;
      h -= f * g;
      d[i - 1] = f - g;
      for (int j = 0; j < i; ++j) e[j] = 0;
      for (int j = 0; j < i; ++j) {
        f = d[j];
        // The reflection vector is kept in column i, above the diagonal, for the accumulation
        // loop.
        V(j, i) = f;
        g = e[j] + V(j, j) * f;
        for (int k = j + 1; k <= i - 1; ++k) {
          g += V(k, j) * d[k];
          e[k] += V(k, j) * f;
        }
        e[j] = g;
      }
      f = 0;
      for (int j = 0; j < i; ++j) {
        e[j] /= h;
        f += e[j] * d[j];
      }
      const double hh = f / (h + h);
      for (int j = 0; j < i; ++j) e[j] -= hh * d[j];
      for (int j = 0; j < i; ++j) {
        f = d[j];
        g = e[j];
        // Rank-two update of the lower triangle, column by column. d[j] may take the next row's
        // value only afterwards, since this column still reads the old one.
        for (int k = j; k <= i - 1; ++k) V(k, j) -= (f * e[k] + g * d[k]);
        d[j] = V(i - 1, j);
        V(i, j) = 0;
      }
    }
    d[i] = h;
  }
  // Multiplies the reflections together in growing leading blocks. The tridiagonal matrix's
  // diagonal is parked in the last row meanwhile, because V(i, i) must become 1; the loop after
  // this one moves it into d.
  for (int i = 0; i < n - 1; ++i) {
    V(n - 1, i) = V(i, i);
    V(i, i) = 1;
    const double h = d[i + 1];
    if (h != 0) {
      for (int k = 0; k <= i; ++k) d[k] = V(k, i + 1) / h;
      for (int j = 0; j <= i; ++j) {
        double g = 0;
        for (int k = 0; k <= i; ++k) g += V(k, i + 1) * V(k, j);
        for (int k = 0; k <= i; ++k) V(k, j) -= g * d[k];
      }
    }
    for (int k = 0; k <= i; ++k) V(k, i + 1) = 0;
  }
  for (int j = 0; j < n; ++j) {
    d[j] = V(n - 1, j);
    V(n - 1, j) = 0;
  }
  V(n - 1, n - 1) = 1;
  e[0] = 0;
}

// sqrt(a^2 + b^2) by one square root (IEEE-exact, the same on every machine; the values here
// are far from overflow).
double Hypotenuse(double a, double b) { return std::sqrt(a * a + b * b); }

// Diagonalizes the tridiagonal matrix in d and e, applying each rotation to the columns of v as
// well. So v must arrive holding the accumulated reflections from Tridiagonalize, and leaves with
// column k belonging to d[k]. The eigenvalues are not sorted.
void ImplicitQl(std::vector<double>& v, std::vector<double>& d, std::vector<double>& e, int n) {
  auto V = [&](int i, int j) -> double& { return v[static_cast<std::size_t>(i) * n + j]; };
  // After the move e[i] couples d[i] and d[i + 1], and the last entry is 0.
  for (int i = 1; i < n; ++i) e[i - 1] = e[i];
  e[n - 1] = 0;
  double f = 0, tst1 = 0;
  constexpr double kEps = 0x1.0p-52;
  constexpr int kMostSweeps = 60;
  for (int l = 0; l < n; ++l) {
    tst1 = std::max(tst1, std::abs(d[l]) + std::abs(e[l]));
    // Finds the end of the block still coupled to l; m = l means d[l] has already converged.
    int m = l;
    while (m < n - 1 && std::abs(e[m]) > kEps * tst1) ++m;
    if (m > l) {
      for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
        double g = d[l];
        // The shift h comes from the leading 2 x 2 block. With d = (2, 2) and e = 1: p = 0, r = 1,
        // both entries become 1 and h = 1, an exact eigenvalue; the sweep then leaves 0 and 2, and
        // adding f = 1 back gives 1 and 3.
        double p = (d[l + 1] - g) / (2 * e[l]);
        double r = Hypotenuse(p, 1);
        if (p < 0) r = -r;
        d[l] = e[l] / (p + r);
        d[l + 1] = e[l] * (p + r);
        const double dl1 = d[l + 1];
        double h = g - d[l];
        for (int i = l + 2; i < n; ++i) d[i] -= h;
        // f sums the shifts taken off every entry from l on; each entry gets the total back when
        // its own turn ends.
        f += h;
        p = d[m];
        double c = 1, c2 = c, c3 = c, s = 0, s2 = 0;
        const double el1 = e[l + 1];
        for (int i = m - 1; i >= l; --i) {
          c3 = c2;
          c2 = c;
          s2 = s;
          g = c * e[i];
          h = c * p;
          r = Hypotenuse(p, e[i]);
          e[i + 1] = s * r;
          s = e[i] / r;
          c = p / r;
          p = c * d[i] - s * g;
          d[i + 1] = h + s * (c * g + s * d[i]);
          for (int k = 0; k < n; ++k) {
            h = V(k, i + 1);
            V(k, i + 1) = s * V(k, i) + c * h;
            V(k, i) = c * V(k, i) - s * h;
          }
        }
        p = -s * s2 * c3 * el1 * e[l] / dl1;
        e[l] = s * p;
        d[l] = c * p;
        // The negated comparison also ends the sweeps when e[l] is NaN.
        if (!(std::abs(e[l]) > kEps * tst1)) break;
      }
    }
    d[l] += f;
    e[l] = 0;
  }
}

}  // namespace

std::vector<double> TruncatedLeastSquares(std::span<const double> a, std::size_t rows,
                                          std::size_t cols, std::span<const double> r,
                                          double cutoff) {
  const int n = static_cast<int>(cols);
  // N = A^T A and g = A^T r.
  std::vector<double> normal(cols * cols, 0.0), g(cols, 0.0);
  for (std::size_t i = 0; i < rows; ++i) {
    const double* row = &a[i * cols];
    for (std::size_t j = 0; j < cols; ++j) {
      g[j] += row[j] * r[i];
      // A zero entry adds nothing to row j of the normal matrix, so the inner loop can be skipped.
      if (row[j] == 0) continue;
      double* out = &normal[j * cols];
      for (std::size_t k = j; k < cols; ++k) out[k] += row[j] * row[k];
    }
  }
  // Only the upper triangle was summed; the reduction reads the lower one.
  for (std::size_t j = 0; j < cols; ++j)
    for (std::size_t k = 0; k < j; ++k) normal[j * cols + k] = normal[k * cols + j];
  std::vector<double> d(cols), e(cols);
  Tridiagonalize(normal, d, e, n);
  ImplicitQl(normal, d, e, n);
  // The singular values of A are the square roots of the eigenvalues of N.
  double largest = 0;
  for (double lambda : d) largest = std::max(largest, lambda);
  std::vector<double> b(cols, 0.0);
  if (!(largest > 0)) return b;
  // The cut-off is squared because the eigenvalues are squared singular values: cutoff 1e-3 and
  // largest 4 give 4e-6, a singular value of 0.002 against 2.
  const double least = cutoff * cutoff * largest;
  for (std::size_t k = 0; k < cols; ++k) {
    // The sign test is needed besides the cut-off: with cutoff 0, least is 0 and a zero eigenvalue
    // would reach the division.
    if (!(d[k] > 0) || d[k] < least) continue;
    double dot = 0;
    for (std::size_t j = 0; j < cols; ++j) dot += normal[j * cols + k] * g[j];
    const double coefficient = dot / d[k];
    for (std::size_t j = 0; j < cols; ++j) b[j] += normal[j * cols + k] * coefficient;
  }
  return b;
}

}  // namespace nj
