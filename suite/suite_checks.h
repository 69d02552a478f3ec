// The building codes' checks of a scaled suite, each with its numbers and pass or fail:
//   GB 50011    the suite mean within +-20 % of alpha at each principal period (the code's
//               commentary on §5.1.2); each record's effective duration at least 5 * T1 and at
//               least 15 s (the commentary's 5-10 T1; JGJ 3-2010's 15 s, not re-read against
//               the printed code)
//   ASCE 7      the mean at least 90 % of the target over the period range; at least 11
//               records (pairs)
//   EN 1998-1   the mean at least 90 % of the elastic spectrum over 0.2 T1 to 2 T1; the mean
//               PGA at least ag * S; at least 3 records
//   file        the mean at least 90 % of the target over the period range
// A failed check is a result, not an error.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "design/target_spectrum.h"
#include "suite/match_grid.h"

namespace nj {

struct SuiteCheck {
  std::string rule;    // what is asked, with its limit
  std::string result;  // the numbers found
  bool pass = false;
};

struct SuiteCheckInputs {
  const TargetSpectrum* target = nullptr;
  const MatchGrid* grid = nullptr;
  std::span<const double> structure_periods;  // T1 first
  std::span<const double> mean;               // scaled suite mean on the grid, g
  double mean_pga_g = 0;                      // mean of the scaled PGAs, g
  // Name and effective duration (s) of each chosen record (pair), in order.
  std::vector<std::pair<std::string, double>> durations;
  bool pairs = false;  // members are pairs (RotD100)
};

// The mean / target ratio may fall short of a limit it was lifted to by the rounding of the
// factors and the sum: a relative shortfall this small still passes.
inline constexpr double kCheckRoundingAllowance = 1e-12;

std::vector<SuiteCheck> CheckSuite(const SuiteCheckInputs& in);

}  // namespace nj
