// The building codes' checks of a scaled suite, each with its numbers, the statistic it uses,
// the rule's source and pass or fail:
//   GB 50011    at least 3 records (3: the envelope of the results is used, 7 or more: their
//               mean [U]); real records (recorded or adjusted) at least 2/3 of the suite; the
//               suite mean within +-20 % of alpha at each principal period (the code's
//               commentary on §5.1.2); each record's scaled PGA equal to the time-history table's
//               (Table 5.1.2-2) or the one given; each record's effective duration at least
//               5 * T1 and at least 15 s (the commentary's 5-10 T1; JGJ 3-2010's 15 s [U])
//   ASCE 7      the mean at least 90 % of the target over the period range; at least 11
//               records (pairs)
//   EN 1998-1   the mean at least 90 % of the elastic spectrum over 0.2 T1 to 2 T1; the mean
//               PGA at least ag * S; at least 3 records
//   file        the mean at least 90 % of the target over the period range
// A failed check is a result, not an error.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "design/target_spectrum.h"
#include "suite/match_grid.h"

namespace nj {

struct SuiteCheck {
  std::string rule;       // what is asked, with its limit
  std::string result;     // the numbers found
  std::string statistic;  // what is compared ("mean of PSA of the principal components", ...)
  std::string source;     // where the rule comes from ("GB 50011-2010 §5.1.2", ...)
  bool pass = false;
};

// What the checks need of each chosen member.
struct CheckedMember {
  std::string name;
  double effective_duration = 0;  // s
  double scaled_pga_g = 0;        // g (the principal component's)
  bool artificial = false;
  bool adjusted = false;
};

struct SuiteCheckInputs {
  const TargetSpectrum* target = nullptr;
  const MatchGrid* grid = nullptr;
  std::span<const double> structure_periods;  // T1 first
  std::span<const double> mean;               // scaled suite mean on the grid, g
  double mean_pga_g = 0;                      // mean of the scaled PGAs, g
  std::vector<CheckedMember> members;         // the chosen, in order
  bool pairs = false;                         // members are pairs (RotD100)
  int components = 1;                         // records to a member (GB 50011 components)
  std::optional<double> given_pga_g;          // a PGA given in place of the code's table
  double lift = 1;                            // k, 1 without a lift
};

// The mean / target ratio may fall short of a limit it was lifted to by the rounding of the
// factors and the sum: a relative shortfall this small still passes.
inline constexpr double kCheckRoundingAllowance = 1e-12;
// A scaled PGA equals the aimed one within this relative difference (the factor's and the
// product's roundings).
inline constexpr double kPgaCheckTolerance = 1e-9;

// The minimum effective duration GB 50011 asks of a record for the structure's T1, s.
double Gb50011LeastDuration(double t1);

std::vector<SuiteCheck> CheckSuite(const SuiteCheckInputs& in);

// "N of M checks failed".
std::string CheckSummary(std::span<const SuiteCheck> checks);

}  // namespace nj
