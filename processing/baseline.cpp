// Baseline corrections: the mean, a polynomial fitted to the acceleration, and PEER's
// t²…t⁶ polynomial fitted to the displacement (Ancheta et al. 2013), free or ending at rest.
#include "processing/baseline.h"

#include <cmath>

#include "measures/peak_motion.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "processing/least_squares.h"

namespace nj::processing {

namespace {

// τ^power at the samples, τ = i/(n − 1) (τ = 0 for a single sample).
std::vector<double> PowerColumn(std::size_t n, int power) {
  std::vector<double> column(n);
  const long double last = n > 1 ? static_cast<long double>(n - 1) : 1;
  for (std::size_t i = 0; i < n; ++i) {
    const long double tau = static_cast<long double>(i) / last;
    long double v = 1;
    for (int k = 0; k < power; ++k) v *= tau;
    column[i] = static_cast<double>(v);
  }
  return column;
}

double PeakOf(std::span<const double> values) {
  double peak = 0;
  for (double v : values) peak = std::fmax(peak, std::fabs(v));
  return peak;
}

std::string Count(std::size_t n) { return FormatInteger(static_cast<std::int64_t>(n)); }

// Subtracts Σ c_k·(d²/dt²)(τ^k) for k = 2..6 and returns the peak of what was subtracted.
double SubtractSecondDerivative(std::vector<double>& a, double dt, const std::vector<double>& c) {
  const std::size_t n = a.size();
  const long double length = static_cast<long double>(n - 1) * dt;
  std::vector<double> correction(n);
  for (std::size_t i = 0; i < n; ++i) {
    const long double tau = static_cast<long double>(i) / static_cast<long double>(n - 1);
    long double p = 0;
    for (int k = 6; k >= 2; --k) p = p * tau + static_cast<long double>(c[k - 2]) * k * (k - 1);
    correction[i] = static_cast<double>(p / (length * length));
  }
  for (std::size_t i = 0; i < n; ++i) a[i] -= correction[i];
  return PeakOf(correction);
}

std::string Disp6(std::vector<double>& a, double dt, bool at_rest) {
  const std::size_t n = a.size();
  const GroundVelocityDisplacement motion = IntegrateFromRest(a, dt);
  std::vector<std::vector<double>> columns;
  for (int k = 2; k <= 6; ++k) columns.push_back(PowerColumn(n, k));
  std::vector<double> c;
  if (!at_rest) {
    c = LeastSquares(columns, motion.displacement);
  } else {
    // The final velocity and displacement that each term's second derivative, sampled and
    // integrated as the record is, takes away.
    const long double length = static_cast<long double>(n - 1) * dt;
    std::vector<std::vector<long double>> rows(2, std::vector<long double>(5));
    for (int k = 2; k <= 6; ++k) {
      std::vector<double> g = PowerColumn(n, k - 2);
      for (double& x : g) x = static_cast<double>(x * (k * (k - 1)) / (length * length));
      const GroundVelocityDisplacement term = IntegrateFromRest(g, dt);
      rows[0][k - 2] = term.velocity.back();
      rows[1][k - 2] = term.displacement.back();
    }
    c = ConstrainedLeastSquares(columns, motion.displacement, rows,
                                {motion.velocity.back(), motion.displacement.back()});
  }
  const double peak = SubtractSecondDerivative(a, dt, c);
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
      std::vector<std::vector<double>> columns;
      for (int k = 0; k <= baseline.degree; ++k) columns.push_back(PowerColumn(a.size(), k));
      const std::vector<double> c = LeastSquares(columns, a);
      const std::vector<double> tau = PowerColumn(a.size(), 1);
      std::vector<double> fitted(a.size());
      for (std::size_t i = 0; i < a.size(); ++i) {
        long double p = 0;
        for (int k = baseline.degree; k >= 0; --k) p = p * tau[i] + c[k];
        fitted[i] = static_cast<double>(p);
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
