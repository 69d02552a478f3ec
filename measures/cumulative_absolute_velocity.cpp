// CAV and CAV5 by exact integration of |a| over the piecewise-linear record.
#include "measures/cumulative_absolute_velocity.h"

#include <cmath>
#include <cstddef>

#include "measures/measure_input.h"
#include "platform/error.h"

namespace nj {
namespace {

// The integral over a length L of a line going from x0 to x1 (both >= 0), counting only where
// it is at or above c.
long double LineAbove(long double length, long double x0, long double x1, long double c) {
  const long double low = x0 < x1 ? x0 : x1, high = x0 < x1 ? x1 : x0;
  if (high < c || high == 0) return 0;
  if (low >= c) return length * (x0 + x1) * 0.5L;
  // The line is above c over the fraction (high - c) / (high - low) of the length.
  return length * (high - c) / (high - low) * (high + c) / 2;
}

long double StepAbove(long double h, long double a0, long double a1, long double c) {
  if ((a0 < 0 && a1 > 0) || (a0 > 0 && a1 < 0)) {
    // Two triangles meeting at the zero crossing, at the fraction |a0| / (|a0| + |a1|).
    const long double x0 = a0 < 0 ? -a0 : a0, x1 = a1 < 0 ? -a1 : a1;
    const long double first = h * x0 / (x0 + x1);
    return LineAbove(first, x0, 0, c) + LineAbove(h - first, 0, x1, c);
  }
  return LineAbove(h, a0 < 0 ? -a0 : a0, a1 < 0 ? -a1 : a1, c);
}

long double Integral(std::span<const double> samples, double dt, long double c) {
  CheckMeasureInput(samples, dt);
  const long double h = dt;
  long double sum = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    sum += StepAbove(h, samples[i - 1], samples[i], c);
  return sum;
}

}  // namespace

// With the threshold 0 a step of one sign holds h*(x0 + x1)/2 and a sign-changing one the two
// triangles h*(x0^2 + x1^2)/(2*(x0 + x1)), x = |a|: the sum without the factor h/2, scaled once.
double CumulativeAbsoluteVelocity(std::span<const double> samples, double dt) {
  CheckMeasureInput(samples, dt);
  long double sum = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const double a0 = samples[i - 1], a1 = samples[i];
    const long double x0 = std::fabs(a0), x1 = std::fabs(a1);
    if ((a0 < 0 && a1 > 0) || (a0 > 0 && a1 < 0))
      sum += (x0 * x0 + x1 * x1) / (x0 + x1);
    else
      sum += x0 + x1;
  }
  return static_cast<double>(static_cast<long double>(dt) / 2 * sum);
}

double CumulativeAbsoluteVelocityAbove(std::span<const double> samples, double dt,
                                       double threshold) {
  if (!(threshold >= 0) || !std::isfinite(threshold))
    throw Error("The CAV threshold must be zero or a positive number");
  return static_cast<double>(Integral(samples, dt, threshold));
}

}  // namespace nj
