// Amplitude scaling of a record's spectrum S_r to a target S_t on the periods T_i of the match
// grid (i = 1..n, all values positive, in g):
//   pga     f = target PGA / record PGA
//   period  f = S_t(T1) / S_r(T1)
//   mse     ln f = (1/n) * sum of ln(S_t / S_r)  (PEER's: the f that minimises the mean
//           squared error of ln SA, MSE(f) = (1/n) * sum of [ln S_t - ln(f * S_r)]^2)
//   none    f = 1
// and the lift of a suite: every factor times one k, the largest over the grid of
// 0.9 * S_t / mean_j(f_j * S_r,j), so that the suite mean just reaches 90 % of the target where
// it is lowest (k may be below 1).
// Sums and logarithms are taken at extended precision and each result rounded once.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nj {

enum class ScalingMethod { kPga, kPeriod, kMse, kNone };

std::string_view ScalingMethodName(ScalingMethod method);  // "pga", "period", "mse", "none"
std::optional<ScalingMethod> ScalingMethodFromName(std::string_view name);

// f of the mse method.
double MseFactor(std::span<const double> target, std::span<const double> record);
// MSE(f) as above.
double LogMeanSquaredError(std::span<const double> target, std::span<const double> record,
                           double factor);
// k of the lift from the target and the suite mean (both on the grid).
double LiftFactor(std::span<const double> target, std::span<const double> mean);

}  // namespace nj
