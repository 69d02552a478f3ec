// Test support: an independent reference for the oscillator's exact step, at quadruple
// precision (GCC's __float128, 113-bit mantissa, about 34 significant digits).
#pragma once

namespace nj::test {

// An independent reference: the matrix exponential of the augmented system
//   [u, u', a, s]' = [u', -w^2 u - 2 xi w u' - a, s, 0]
// (a the ground acceleration, linear with slope s) over t, at quadruple precision (113-bit
// mantissa, about 34 digits) by a Taylor series after scaling by a power of two, then squaring.
using Quad = __float128;
struct Mat4 {
  Quad m[4][4] = {};
};

inline Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
  return r;
}

inline Mat4 AugmentedExponential(Quad omega, Quad xi, Quad t) {
  Mat4 a;
  a.m[0][1] = 1;
  a.m[1][0] = -omega * omega;
  a.m[1][1] = -2 * xi * omega;
  a.m[1][2] = -1;
  a.m[2][3] = 1;
  Quad norm = 1 + omega * omega + 2 * xi * omega;
  int squarings = 0;
  Quad scale = t;
  while (norm * (scale < 0 ? -scale : scale) > static_cast<Quad>(0.25)) {
    scale /= 2;
    ++squarings;
  }
  for (auto& row : a.m)
    for (auto& x : row) x *= scale;
  Mat4 sum, term;
  for (int i = 0; i < 4; ++i) sum.m[i][i] = term.m[i][i] = 1;
  for (int k = 1; k <= 40; ++k) {
    term = Multiply(term, a);
    for (auto& row : term.m)
      for (auto& x : row) x /= k;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) sum.m[i][j] += term.m[i][j];
  }
  for (int i = 0; i < squarings; ++i) sum = Multiply(sum, sum);
  return sum;
}

}  // namespace nj::test
