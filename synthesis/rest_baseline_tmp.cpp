// Temporary: t^2..t^6 fitted to the displacement with the record ending at rest.
#include <cmath>
#include <vector>

#include "synthesis/artificial_record.h"

namespace nj {

// Integrates the acceleration twice from rest, fits a polynomial to the displacement by least
// squares under two end constraints, and subtracts the polynomial's second derivative from the
// record in place. The powers start at 2, so the fit has no displacement or velocity at the start.
// Records under 3 samples stay unchanged.
void BringToRest(std::vector<double>& a, double dt) {
  const std::size_t n = a.size();
  if (n < 3) return;
  std::vector<double> d(n, 0.0);
  double v = 0, x = 0;
  for (std::size_t i = 1; i < n; ++i) {
    // Exact for acceleration linear between samples; x goes first because it needs the velocity at
    // the step's start.
    x += dt * v + dt * dt * (2 * a[i - 1] + a[i]) / 6;
    v += dt * (a[i - 1] + a[i]) / 2;
    d[i] = x;
  }
  const double T = dt * static_cast<double>(n - 1);
  // Normalised time u = t/T; basis u^p, p = 2..6; KKT system 7x7.
  double M[7][8] = {};
  for (std::size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(n - 1);
    double b[5];
    for (int p = 0; p < 5; ++p) b[p] = std::pow(u, p + 2);
    for (int p = 0; p < 5; ++p) {
      for (int q = 0; q < 5; ++q) M[p][q] += b[p] * b[q];
      M[p][7] += b[p] * d[i];
    }
  }
  for (int p = 0; p < 5; ++p) {
    M[p][5] = M[5][p] = 1;            // sum c_p = d(T)
    M[p][6] = M[6][p] = (p + 2) / T;  // sum p c_p / T = v(T)
  }
  M[5][7] = x;
  M[6][7] = v;
  // Gauss-Jordan; pivoting matters because the constraints' diagonal entries start at 0.
  for (int c = 0; c < 7; ++c) {
    int piv = c;
    for (int r = c + 1; r < 7; ++r)
      if (std::abs(M[r][c]) > std::abs(M[piv][c])) piv = r;
    for (int k = 0; k < 8; ++k) std::swap(M[c][k], M[piv][k]);
    for (int r = 0; r < 7; ++r) {
      if (r == c) continue;
      const double f = M[r][c] / M[c][c];
      for (int k = 0; k < 8; ++k) M[r][k] -= f * M[c][k];
    }
  }
  double coef[5];
  for (int p = 0; p < 5; ++p) coef[p] = M[p][7] / M[p][p];
  for (std::size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(n - 1);
    double acc = 0;
    // Dividing by T * T turns derivatives in u into derivatives in time.
    for (int p = 0; p < 5; ++p) acc += coef[p] * (p + 2) * (p + 1) * std::pow(u, p) / (T * T);
    a[i] -= acc;
  }
}

}  // namespace nj
