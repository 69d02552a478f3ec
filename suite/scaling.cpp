// Scaling factors: PEER's least squares in ln SA, and the common lift of a suite.
#include "suite/scaling.h"

#include <array>
#include <cmath>

namespace nj {

namespace {

// Translates method names both ways and computes the factors that fit record spectra to a target.
// The spectra are paired by index, so both spans must lie on the same periods.
constexpr std::array<std::string_view, 4> kNames = {"pga", "period", "mse", "none"};

}  // namespace

std::string_view ScalingMethodName(ScalingMethod method) {
  // The enum value is the index into kNames, so the two must keep the same order.
  return kNames[static_cast<int>(method)];
}

std::optional<ScalingMethod> ScalingMethodFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<ScalingMethod>(i);
  return std::nullopt;
}

// Target/record ratios of 2 and 0.5 have logarithms that cancel, giving a factor of 1. An empty
// target would divide zero by zero.
double MseFactor(std::span<const double> target, std::span<const double> record) {
  long double sum = 0;
  for (std::size_t i = 0; i < target.size(); ++i)
    sum += std::log(static_cast<long double>(target[i])) -
           std::log(static_cast<long double>(record[i]));
  return static_cast<double>(std::exp(sum / static_cast<long double>(target.size())));
}

double LogMeanSquaredError(std::span<const double> target, std::span<const double> record,
                           double factor) {
  const long double ln_f = std::log(static_cast<long double>(factor));
  long double sum = 0;
  for (std::size_t i = 0; i < target.size(); ++i) {
    const long double e = std::log(static_cast<long double>(target[i])) -
                          (ln_f + std::log(static_cast<long double>(record[i])));
    sum += e * e;
  }
  return static_cast<double>(sum / static_cast<long double>(target.size()));
}

// With a target of 1 and means of 0.8 and 1.2 the needs are 1.125 and 0.75, so k is 1.125. An
// empty grid gives 0.
double LiftFactor(std::span<const double> target, std::span<const double> mean) {
  long double k = 0;
  for (std::size_t i = 0; i < target.size(); ++i) {
    const long double need = static_cast<long double>(0.9) * target[i] / mean[i];
    if (need > k) k = need;
  }
  return static_cast<double>(k);
}

}  // namespace nj
