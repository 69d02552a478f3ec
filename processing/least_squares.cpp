// Least squares by QR with reorthogonalisation (Gram-Schmidt twice: Giraud, Langou and
// Rozložník 2005), the constrained form through the KKT system of the reduced problem.
#include "processing/least_squares.h"

#include <cmath>

#include "platform/error.h"

namespace nj::processing {

namespace {

using Matrix = std::vector<std::vector<long double>>;

long double Dot(const std::vector<double>& a, std::span<const double> b) {
  long double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i) s += static_cast<long double>(a[i]) * b[i];
  return s;
}

// R (upper triangular, p×p) and Qᵀy of the columns.
struct Factor {
  Matrix r;
  std::vector<long double> qty;
};

Factor Factorise(const std::vector<std::vector<double>>& columns, std::span<const double> y) {
  const std::size_t p = columns.size();
  Factor f;
  f.r.assign(p, std::vector<long double>(p, 0));
  f.qty.assign(p, 0);
  std::vector<std::vector<double>> q;
  q.reserve(p);
  for (std::size_t j = 0; j < p; ++j) {
    std::vector<double> v = columns[j];
    const long double original = std::sqrt(Dot(v, v));
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t k = 0; k < j; ++k) {
        const long double c = Dot(q[k], v);
        f.r[k][j] += c;
        for (std::size_t i = 0; i < v.size(); ++i)
          v[i] = static_cast<double>(v[i] - c * static_cast<long double>(q[k][i]));
      }
    }
    const long double norm = std::sqrt(Dot(v, v));
    if (!(norm > original * 1e-13L)) throw Error("The fit's columns are not independent");
    f.r[j][j] = norm;
    for (double& x : v) x = static_cast<double>(x / norm);
    q.push_back(std::move(v));
  }
  // Qᵀy, also twice over (the residual's components along each column taken off in turn).
  std::vector<double> rest(y.begin(), y.end());
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t k = 0; k < p; ++k) {
      const long double c = Dot(q[k], rest);
      f.qty[k] += c;
      for (std::size_t i = 0; i < rest.size(); ++i)
        rest[i] = static_cast<double>(rest[i] - c * static_cast<long double>(q[k][i]));
    }
  }
  return f;
}

// Solves a·x = b by Gaussian elimination with partial pivoting.
std::vector<long double> Solve(Matrix a, std::vector<long double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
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
  for (std::size_t c = n; c-- > 0;) {
    long double s = b[c];
    for (std::size_t k = c + 1; k < n; ++k) s -= a[c][k] * x[k];
    x[c] = s / a[c][c];
  }
  return x;
}

std::vector<double> Rounded(const std::vector<long double>& x, std::size_t count) {
  std::vector<double> out(count);
  for (std::size_t k = 0; k < count; ++k) out[k] = static_cast<double>(x[k]);
  return out;
}

}  // namespace

std::vector<double> LeastSquares(const std::vector<std::vector<double>>& columns,
                                 std::span<const double> y) {
  const Factor f = Factorise(columns, y);
  return Rounded(Solve(f.r, f.qty), columns.size());
}

std::vector<double> ConstrainedLeastSquares(
    const std::vector<std::vector<double>>& columns, std::span<const double> y,
    const std::vector<std::vector<long double>>& constraints,
    const std::vector<long double>& targets) {
  const Factor f = Factorise(columns, y);
  const std::size_t p = columns.size(), m = constraints.size();
  // [RᵀR Cᵀ; C 0]·[c; λ] = [Rᵀ·Qᵀy; e], each constraint row scaled to the size of RᵀR.
  Matrix kkt(p + m, std::vector<long double>(p + m, 0));
  std::vector<long double> rhs(p + m, 0);
  long double largest = 0;
  for (std::size_t i = 0; i < p; ++i) {
    for (std::size_t j = 0; j < p; ++j) {
      long double s = 0;
      for (std::size_t k = 0; k < p; ++k) s += f.r[k][i] * f.r[k][j];
      kkt[i][j] = s;
      if (std::fabs(s) > largest) largest = std::fabs(s);
    }
    long double s = 0;
    for (std::size_t k = 0; k < p; ++k) s += f.r[k][i] * f.qty[k];
    rhs[i] = s;
  }
  for (std::size_t r = 0; r < m; ++r) {
    long double size = 0;
    for (long double c : constraints[r]) size = std::fmax(size, std::fabs(c));
    if (!(size > 0)) throw Error("The fit's constraints are not independent");
    const long double scale = largest / size;
    for (std::size_t j = 0; j < p; ++j) {
      kkt[p + r][j] = constraints[r][j] * scale;
      kkt[j][p + r] = constraints[r][j] * scale;
    }
    rhs[p + r] = targets[r] * scale;
  }
  return Rounded(Solve(kkt, rhs), p);
}

}  // namespace nj::processing
