// Linear least squares over the samples of a record, by QR (classical Gram-Schmidt applied
// twice, the columns held as doubles and their products summed at extended precision), never by
// normal equations: a fit of t², …, t⁶ over the record has columns too alike for those.
// With a few equality constraints the problem reduced by the QR factor (||R·c − Qᵀy|| over
// c with C·c = e) is solved through its small KKT system at extended precision.
#pragma once

#include <span>
#include <vector>

namespace nj::processing {

// The coefficients c minimising ||y − Σ c_j·columns[j]||, and the same subject to
// Σ c_j·constraints[r][j] = targets[r] for each row r. The columns are as long as y and
// linearly independent (a rank-deficient set raises Error "The fit's columns are not
// independent").
std::vector<double> LeastSquares(const std::vector<std::vector<double>>& columns,
                                 std::span<const double> y);
std::vector<double> ConstrainedLeastSquares(
    const std::vector<std::vector<double>>& columns, std::span<const double> y,
    const std::vector<std::vector<long double>>& constraints,
    const std::vector<long double>& targets);

}  // namespace nj::processing
