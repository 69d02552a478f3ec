// Matching a suite of records to a target spectrum: each record's PSA on the match grid
// (match_grid.h), its own scaling factor (scaling.h), the optional selection of the best K and
// the common lift, and the code's checks (suite_checks.h).
//
// Inputs are in memory (samples, dt, unit, name), results plain structs: the program
// nj-sdof-suite, the window and the Python module call this alike and only format.
//
// Spectra: PSA by the spectrum engine's exact method with refinement, at the suite's damping;
// with `rotd` the records are taken in pairs (1st + 2nd, 3rd + 4th, ...) and each pair's
// RotD100 PSA is used, one factor per pair; a pair's PGA is the larger of its two components'
// and its effective duration the longer. Values are brought to g with standard gravity.
// PGA is max|a| at the samples; the effective duration (GB 50011) runs from the first to the
// last sample with |a| >= 10 % of the PGA.
//
// Selection (select > 0): among the members whose own factor lies within the factor limits,
// the `select` with the smallest MSE of ln PSA at their own factor (ties: the one given first);
// the lift then applies to those chosen.
//
// Errors (platform/error.h): those of the grid, the spectrum engine (naming the record), an
// unknown unit, an odd number of records or a pair of different units or lengths with `rotd`,
// a record whose PGA or PSA on the grid is zero (it cannot be scaled), no member within the
// factor limits, and `pga` scaling without a target PGA.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "design/target_spectrum.h"
#include "records/record.h"
#include "suite/match_grid.h"
#include "suite/scaling.h"
#include "suite/suite_checks.h"

namespace nj {

struct SuiteRecord {
  std::string name;             // as the user gave it (a path on the command line)
  std::vector<double> samples;  // in `unit`, already times any scale the caller applied
  double dt = 0;                // s
  AccelerationUnit unit = AccelerationUnit::kUnknown;
};

struct SuiteOptions {
  std::vector<double> structure_periods;  // T1, T2, ... (T1 first), s
  double damping = 0.05;
  std::optional<PeriodRange> range;     // default 0.2 min(Ti) to 2 max(Ti)
  std::optional<ScalingMethod> method;  // default pga for gb50011, mse for the others
  std::optional<double> target_pga;     // g, for pga scaling of targets that give none
  bool lift = false;
  bool rotd = false;
  std::size_t select = 0;  // 0: every record
  double factor_low = 0.25, factor_high = 4;
  int threads = 0;  // 0: one per core
  std::function<void(double fraction)> progress;
  const std::atomic<bool>* cancel = nullptr;
};

// One record, or one pair with rotd.
struct SuiteMember {
  std::string name;                  // the record's name; "first+second" for a pair
  std::vector<std::size_t> records;  // the index of its record(s) in the input
  AccelerationUnit unit = AccelerationUnit::kUnknown;
  double pga_g = 0;               // unscaled, g
  double effective_duration = 0;  // s
  std::vector<double> psa_g;      // unscaled PSA on the grid, g
  double own_factor = 1;          // by the method
  double mse = 0;                 // MSE of ln PSA at the own factor
  bool within_limits = true;      // own factor within the factor limits
  bool chosen = true;
  double factor = 1;           // final: own factor times the lift
  std::vector<double> ratios;  // factor * PSA / target at T1, T2, ...
};

// A record (pair) that cannot be scaled (no motion, PSA 0 at a grid period): named and left out
// of the members while the others are matched.
struct LeftOutMember {
  std::string name;
  std::vector<std::size_t> records;  // indices into the records given
  std::string message;               // names the record and the reason
};

struct SuiteResult {
  MatchGrid grid;
  ScalingMethod method = ScalingMethod::kMse;
  std::optional<double> target_pga_g;   // what pga scaling aimed at
  double lift = 1;                      // k; 1 without lift
  std::vector<SuiteMember> members;     // every usable record (pair), in the order given
  std::vector<LeftOutMember> left_out;  // the records (pairs) that could not be scaled
  std::vector<std::size_t> chosen;      // indices into members, in the order given
  std::vector<double> mean;             // mean of the chosen scaled PSA on the grid, g
  std::vector<double> mean_ratios;      // mean / target at T1, T2, ...
  double mean_pga_g = 0;                // mean of the chosen scaled PGA, g
  std::vector<SuiteCheck> checks;
  std::vector<std::string> notes;
};

SuiteResult MatchSuite(const TargetSpectrum& target, std::span<const SuiteRecord> records,
                       const SuiteOptions& options);

}  // namespace nj
