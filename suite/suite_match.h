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
// Components (GB 50011 §5.1.2, two horizontal components, or two and a vertical one, scaled
// in the ratio 1 : 0.85 : 0.65 of their peak accelerations [U]): with `components` 2 or 3 the
// records are taken in twos (H1 H2) or threes (H1 H2 V) in the order given. The principal
// horizontal component is the one of larger PGA (the first on a tie, or always the first with
// `principal_first`); the member's PSA, PGA and factor are the principal's, the other
// horizontal's factor makes its scaled PGA 0.85 of the principal's scaled PGA and the
// vertical's 0.65 (each factor = ratio * (factor * principal PGA) / own PGA, in double
// arithmetic, rounded at each step). A group's effective duration is its shortest component's.
//
// Screening (select > 0): a candidate is a member that passes every per-record rule: its
// effective duration (GB 50011: at least 5 T1 and 15 s) and, for the methods whose factor is
// chosen (period, mse), its own factor within the factor limits (with pga and none the factor
// is fixed, so no limit applies). Candidates are ranked by the MSE of ln PSA at their own
// factor (ties: the one given first) and taken in rank order, at most one per event and
// station (a later candidate of an event and station already taken is left out), until
// `select` are chosen; each member left out says why. The lift then applies to those chosen.
// A final factor above 10 or below 0.1 is flagged.
//
// Errors (platform/error.h): those of the grid, the spectrum engine (naming the record), an
// unknown unit, an odd number of records or a pair of different units or lengths with `rotd`,
// a group of components that does not fill its last group, `components` with `rotd`, a record
// whose PGA or PSA on the grid is zero (it cannot be scaled), no candidate passing the
// per-record rules, and `pga` scaling without a target PGA.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design/target_spectrum.h"
#include "records/record.h"
#include "suite/match_grid.h"
#include "suite/scaling.h"
#include "suite/suite_checks.h"

namespace nj {

// How a record came to be (the record's own origin, records/record.h). GB 50011 counts recorded
// records, and recorded records adjusted to the spectrum, as real; artificial ones
// (synthesised) are the rest.
using SuiteOrigin = RecordOrigin;

std::string_view SuiteOriginName(SuiteOrigin origin);  // "recorded", "artificial", "adjusted"

struct SuiteRecord {
  std::string name;             // as the user gave it (a path on the command line)
  std::vector<double> samples;  // in `unit`, already times any scale the caller applied
  double dt = 0;                // s
  AccelerationUnit unit = AccelerationUnit::kUnknown;
  SuiteOrigin origin = SuiteOrigin::kRecorded;
  std::string event, station;  // as the file states them; empty where it says nothing
};

// The factors beyond which a final factor is flagged as unusual.
inline constexpr double kFlagFactorHigh = 10, kFlagFactorLow = 0.1;
// The ratios of the scaled PGAs of the components (GB 50011 §5.1.2 [U]).
inline constexpr double kSecondHorizontalRatio = 0.85, kVerticalRatio = 0.65;

struct SuiteOptions {
  std::vector<double> structure_periods;  // T1, T2, ... (T1 first), s
  double damping = 0.05;
  std::optional<PeriodRange> range;     // default 0.2 min(Ti) to 2 max(Ti)
  std::optional<ScalingMethod> method;  // default pga for gb50011, mse for the others
  std::optional<double> target_pga;     // g, for pga scaling of targets that give none
  bool lift = false;
  bool rotd = false;
  int components = 1;            // 1, or 2 (H1 H2) or 3 (H1 H2 V) records to a member
  bool principal_first = false;  // the first horizontal is the principal, whatever its PGA
  std::size_t select = 0;        // 0: every record
  double factor_low = 0.25, factor_high = 4;
  int threads = 0;  // 0: one per core
  std::function<void(double fraction)> progress;
  const std::atomic<bool>* cancel = nullptr;
};

// One record, one pair with rotd, or one group of components.
struct SuiteMember {
  std::string name;                  // the record's name; "first+second" for a pair or group
  std::vector<std::size_t> records;  // the index of its record(s) in the input
  AccelerationUnit unit = AccelerationUnit::kUnknown;
  SuiteOrigin origin = SuiteOrigin::kRecorded;  // artificial if any record is, else adjusted if
                                                // any is
  std::size_t principal = 0;            // with components: the principal's place in `records`
  std::vector<double> component_pga_g;  // each record's unscaled PGA, g
  double pga_g = 0;                     // unscaled, g (the principal's with components)
  double effective_duration = 0;        // s
  std::vector<double> psa_g;            // unscaled PSA on the grid, g
  double own_factor = 1;                // by the method
  double mse = 0;                       // MSE of ln PSA at the own factor
  bool within_limits = true;            // own factor within the factor limits (always, for the
                                        // methods without a free factor)
  bool long_enough = true;              // effective duration as the code asks (GB 50011)
  std::size_t rank = 0;                 // with select: 1, 2, ... among the candidates; 0 if none
  std::string out_reason;               // with select: why it is not chosen; empty if chosen
  bool chosen = true;
  double factor = 1;                      // final: own factor times the lift
  std::vector<double> component_factors;  // the factor of each record in `records`
  bool factor_flagged = false;            // factor above 10 or below 0.1
  std::vector<double> ratios;             // factor * PSA / target at T1, T2, ...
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
  int components = 1;                   // records to a member with components (1: none)
  std::vector<SuiteMember> members;     // every usable record (pair, group), in the order given
  std::vector<LeftOutMember> left_out;  // the records (pairs, groups) that could not be scaled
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
