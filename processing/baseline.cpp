// Baseline corrections: the mean, a polynomial fitted to the acceleration, and PEER's
// t²…t⁶ polynomial fitted to the displacement (Ancheta et al. 2013), free or ending at rest.
#include "processing/baseline.h"

#include <algorithm>
#include <cmath>

#include "measures/peak_motion.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "processing/least_squares.h"

namespace nj::processing {

namespace {

// The coefficients of the shifted Legendre polynomials P̃_n(τ) = P_n(2τ − 1) in powers of τ:
// kLegendre[n][k] = (−1)^(n+k)·C(n, k)·C(n + k, k).
constexpr int kLegendre[5][5] = {{1, 0, 0, 0, 0},
                                 {-1, 2, 0, 0, 0},
                                 {1, -6, 6, 0, 0},
                                 {-1, 12, -30, 20, 0},
                                 {1, -20, 90, -140, 70}};

// P̃_0 … P̃_{count−1} at τ, by the three-term recurrence.
void ShiftedLegendre(double tau, int count, double* p) {
  const double x = 2 * tau - 1;
  p[0] = 1;
  if (count > 1) p[1] = x;
  for (int n = 1; n + 1 < count; ++n) p[n + 1] = ((2 * n + 1) * x * p[n] - n * p[n - 1]) / (n + 1);
}

double Tau(std::size_t i, std::size_t n) {
  return n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
}

// The normal equations of y ≈ Σ x_k·φ_k(τ_i) over the samples, φ_k = P̃_k (times τ² when
// `times_tau_squared`), accumulated at extended precision. The basis is nearly orthogonal over
// the samples, so the Gram matrix is well conditioned (about 1e3 for the τ²-weighted one).
struct NormalEquations {
  Matrix gram;
  std::vector<long double> rhs;
};

NormalEquations Accumulate(std::span<const double> y, int count, bool times_tau_squared) {
  // Sums over blocks of samples in double, the blocks' sums added at extended precision: the
  // rounding of a block's sum is some 1e-13 of it at worst, far below what a fit resolves.
  constexpr std::size_t kBlock = 1024;
  long double g[5][5] = {}, b[5] = {};
  const std::size_t n = y.size();
  double phi[5];
  for (std::size_t start = 0; start < n; start += kBlock) {
    double gb[5][5] = {}, bb[5] = {};
    const std::size_t end = std::min(n, start + kBlock);
    for (std::size_t i = start; i < end; ++i) {
      const double tau = Tau(i, n);
      ShiftedLegendre(tau, count, phi);
      if (times_tau_squared)
        for (int k = 0; k < count; ++k) phi[k] *= tau * tau;
      for (int j = 0; j < count; ++j) {
        bb[j] += phi[j] * y[i];
        for (int k = 0; k <= j; ++k) gb[j][k] += phi[j] * phi[k];
      }
    }
    for (int j = 0; j < count; ++j) {
      b[j] += bb[j];
      for (int k = 0; k <= j; ++k) g[j][k] += gb[j][k];
    }
  }
  NormalEquations e{Matrix(count, std::vector<long double>(count)),
                    std::vector<long double>(count)};
  for (int j = 0; j < count; ++j) {
    e.rhs[j] = b[j];
    for (int k = 0; k <= j; ++k) e.gram[j][k] = e.gram[k][j] = g[j][k];
  }
  return e;
}

// The coefficients of τ^m (m = 0 … count − 1) of Σ x_n·P̃_n.
std::vector<long double> Powers(const std::vector<long double>& x) {
  std::vector<long double> c(x.size(), 0);
  for (std::size_t n = 0; n < x.size(); ++n)
    for (std::size_t m = 0; m <= n; ++m) c[m] += kLegendre[n][m] * x[n];
  return c;
}

double PeakOf(std::span<const double> values) {
  double peak = 0;
  for (double v : values) peak = std::fmax(peak, std::fabs(v));
  return peak;
}

std::string Count(std::size_t n) { return FormatInteger(static_cast<std::int64_t>(n)); }

// Subtracts p''(t) for p = Σ c_m·τ^(m+2), m = 0 … 4, τ = t/T, and returns its peak.
double SubtractSecondDerivative(std::vector<double>& a, double dt,
                                const std::vector<long double>& c) {
  const std::size_t n = a.size();
  const long double length = static_cast<long double>(n - 1) * dt;
  // p''(t) = Σ c_m·(m + 2)(m + 1)·τ^m / T², its coefficients once.
  double term[5];
  for (int m = 0; m < 5; ++m)
    term[m] = static_cast<double>(c[m] * ((m + 2) * (m + 1)) / (length * length));
  double peak = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double tau = Tau(i, n);
    const double p = (((term[4] * tau + term[3]) * tau + term[2]) * tau + term[1]) * tau + term[0];
    a[i] -= p;
    peak = std::fmax(peak, std::fabs(p));
  }
  return peak;
}

std::string Disp6(std::vector<double>& a, double dt, bool at_rest) {
  const std::size_t n = a.size();
  const GroundVelocityDisplacement motion = IntegrateFromRest(a, dt);
  const NormalEquations e = Accumulate(motion.displacement, 5, true);
  std::vector<long double> x;
  if (!at_rest) {
    x = SolveLinear(e.gram, e.rhs);
  } else {
    // The final velocity and displacement that each basis function's second derivative,
    // sampled and integrated as the record is, takes away: first for each power τ^(m+2), then
    // through the Legendre coefficients for each φ_k = τ²·P̃_k.
    const long double length = static_cast<long double>(n - 1) * dt;
    Matrix powers(2, std::vector<long double>(5));
    for (int m = 0; m < 5; ++m) {
      const double factor = static_cast<double>((m + 2) * (m + 1) / (length * length));
      std::vector<double> g(n);
      for (std::size_t i = 0; i < n; ++i) {
        const double tau = Tau(i, n);
        double v = factor;
        for (int k = 0; k < m; ++k) v *= tau;
        g[i] = v;
      }
      const GroundVelocityDisplacement term = IntegrateFromRest(g, dt);
      powers[0][m] = term.velocity.back();
      powers[1][m] = term.displacement.back();
    }
    Matrix rows(2, std::vector<long double>(5, 0));
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 5; ++k)
        for (int m = 0; m <= k; ++m) rows[r][k] += powers[r][m] * kLegendre[k][m];
    x = SolveConstrained(e.gram, e.rhs, rows, {motion.velocity.back(), motion.displacement.back()});
  }
  const double peak = SubtractSecondDerivative(a, dt, Powers(x));
  return std::string("Baseline ") + (at_rest ? "disp6-rest" : "disp6") +
         ": t^2..t^6 fitted to the displacement" + (at_rest ? ", ending at rest" : "") +
         "; its second derivative (peak " + ShortestFloatText(peak) + ") subtracted";
}

}  // namespace

std::optional<Baseline> ParseBaseline(std::string_view text) {
  if (text == "none") return Baseline{};
  if (text == "mean") return Baseline{BaselineKind::kMean};
  if (text == "disp6") return Baseline{BaselineKind::kDisp6};
  if (text == "disp6-rest") return Baseline{BaselineKind::kDisp6Rest};
  if (text.size() == 6 && text.substr(0, 5) == "poly:" && text[5] >= '0' && text[5] <= '3')
    return Baseline{BaselineKind::kPolynomial, text[5] - '0'};
  return std::nullopt;
}

std::string BaselineName(const Baseline& baseline) {
  switch (baseline.kind) {
    case BaselineKind::kMean:
      return "mean";
    case BaselineKind::kPolynomial:
      return "poly:" + std::to_string(baseline.degree);
    case BaselineKind::kDisp6:
      return "disp6";
    case BaselineKind::kDisp6Rest:
      return "disp6-rest";
    case BaselineKind::kNone:
      break;
  }
  return "none";
}

std::size_t FewestSamplesFor(const Baseline& baseline) {
  switch (baseline.kind) {
    case BaselineKind::kPolynomial:
      return static_cast<std::size_t>(baseline.degree) + 1;
    case BaselineKind::kDisp6:
    case BaselineKind::kDisp6Rest:
      return 6;
    case BaselineKind::kMean:
    case BaselineKind::kNone:
      break;
  }
  return 1;
}

std::string ApplyBaseline(std::vector<double>& a, double dt, const Baseline& baseline) {
  if (baseline.kind == BaselineKind::kNone) return "";
  const std::size_t fewest = FewestSamplesFor(baseline);
  if (a.size() < fewest)
    throw Error("The " + BaselineName(baseline) + " baseline needs at least " + Count(fewest) +
                " samples; the record has " + Count(a.size()));
  switch (baseline.kind) {
    case BaselineKind::kMean: {
      long double sum = 0;
      for (double x : a) sum += x;
      const double mean = static_cast<double>(sum / static_cast<long double>(a.size()));
      for (double& x : a) x -= mean;
      return "Baseline mean: " + ShortestFloatText(mean) + " subtracted";
    }
    case BaselineKind::kPolynomial: {
      const int count = baseline.degree + 1;
      const NormalEquations e = Accumulate(a, count, false);
      const std::vector<long double> x = SolveLinear(e.gram, e.rhs);
      std::vector<double> fitted(a.size());
      double p[5];
      for (std::size_t i = 0; i < a.size(); ++i) {
        ShiftedLegendre(Tau(i, a.size()), count, p);
        long double sum = 0;
        for (int k = 0; k < count; ++k) sum += x[k] * p[k];
        fitted[i] = static_cast<double>(sum);
      }
      for (std::size_t i = 0; i < a.size(); ++i) a[i] -= fitted[i];
      return "Baseline " + BaselineName(baseline) + ": a polynomial of degree " +
             std::to_string(baseline.degree) + " fitted to the acceleration (peak " +
             ShortestFloatText(PeakOf(fitted)) + ") subtracted";
    }
    case BaselineKind::kDisp6:
      return Disp6(a, dt, false);
    case BaselineKind::kDisp6Rest:
      return Disp6(a, dt, true);
    case BaselineKind::kNone:
      break;
  }
  return "";
}

}  // namespace nj::processing
