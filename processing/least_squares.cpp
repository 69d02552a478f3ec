// Small linear systems at extended precision: Gaussian elimination with partial pivoting, and
// the KKT system of an equality-constrained least-squares problem.
#include "processing/least_squares.h"

#include <cmath>

#include "platform/error.h"

namespace nj::processing {

// Both arguments are taken by value because the elimination overwrites them. The order n comes
// from b, so a must have at least n rows and n columns.
std::vector<long double> SolveLinear(Matrix a, std::vector<long double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // The pivot is the largest magnitude left in the column, so a zero here means that every entry
    // from the diagonal down is zero and no row swap could help.
    if (a[pivot][c] == 0) throw Error("The fit's columns are not independent");
    std::swap(a[pivot], a[c]);
    std::swap(b[pivot], b[c]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const long double m = a[r][c] / a[c][c];
      for (std::size_t k = c; k < n; ++k) a[r][k] -= m * a[c][k];
      b[r] -= m * b[c];
    }
  }
  std::vector<long double> x(n);
  // The test reads c before the decrement, so the body runs from n - 1 down to 0 without the
  // unsigned index wrapping.
  for (std::size_t c = n; c-- > 0;) {
    long double s = b[c];
    for (std::size_t k = c + 1; k < n; ++k) s -= a[c][k] * x[k];
    x[c] = s / a[c][c];
  }
  return x;
}

std::vector<long double> SolveConstrained(const Matrix& gram, const std::vector<long double>& rhs,
                                          const Matrix& constraints,
                                          const std::vector<long double>& targets) {
  const std::size_t p = gram.size(), m = constraints.size();
  Matrix kkt(p + m, std::vector<long double>(p + m, 0));
  std::vector<long double> b(p + m, 0);
  long double largest = 0;
  for (std::size_t i = 0; i < p; ++i) {
    for (std::size_t j = 0; j < p; ++j) {
      kkt[i][j] = gram[i][j];
      largest = std::fmax(largest, std::fabs(gram[i][j]));
    }
    b[i] = rhs[i];
  }
  for (std::size_t r = 0; r < m; ++r) {
    long double size = 0;
    for (long double c : constraints[r]) size = std::fmax(size, std::fabs(c));
    if (!(size > 0)) throw Error("The fit's constraints are not independent");
    // The row, its mirrored column and its target share one scale, which changes the multiplier
    // but not x. With a largest gram entry of 1 and a row peak of 100, a target of 5 becomes 0.05.
    const long double scale = largest / size;
    for (std::size_t j = 0; j < p; ++j) {
      kkt[p + r][j] = constraints[r][j] * scale;
      kkt[j][p + r] = constraints[r][j] * scale;
    }
    b[p + r] = targets[r] * scale;
  }
  std::vector<long double> x = SolveLinear(std::move(kkt), std::move(b));
  // The last m unknowns are the constraints' multipliers, which the caller does not get.
  x.resize(p);
  return x;
}

}  // namespace nj::processing
