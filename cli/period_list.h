// --periods as every program reads it: "peer" (PEER NGA-West2's 111 periods), a list
// T1,T2,... in seconds, or FROM:TO:N for N periods spaced evenly in log T, under the limits of
// spectra/period_limits.h. Raises cli::UsageError:
//   "--periods: a period must be 0 or at least 1e-10 s, not '1e-300'"
//   "--periods: a period cannot be negative"
//   "--periods FROM:TO:N takes a whole number N, not 'x'"
//   "--periods FROM:TO:N needs 0 < FROM <= TO and N >= 1 (N = 1 only when FROM = TO), not '..'"
//   "--periods takes peer, a list or FROM:TO:N"
#pragma once

#include <string_view>
#include <vector>

namespace nj::cli {

std::vector<double> Periods(std::string_view text);

}  // namespace nj::cli
