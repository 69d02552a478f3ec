// The periods on which a suite is compared with its target: `kGridCount` periods spaced evenly
// in log T over the period range, both ends included (as --periods FROM:TO:100), with the
// structure's principal periods added (ascending, no period twice).
//
// The default range is 0.2 * min(Ti) (computed as min(Ti) / 5) to 2 * max(Ti); a given range
// replaces it. Either is cut
// to where the target is defined, and a note says so when it was.
//
// Errors (platform/error.h): a principal period not positive and finite, or where the target
// has no value; a range whose ends are not positive and increasing, or that leaves nothing
// where the target is defined; a damping the target refuses.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "design/target_spectrum.h"

namespace nj {

inline constexpr int kGridCount = 100;

struct PeriodRange {
  double from = 0, to = 0;  // s
};

struct MatchGrid {
  std::vector<double> periods;         // s, ascending
  std::vector<double> target;          // the target at each period, g
  PeriodRange range;                   // after the cut
  std::vector<std::size_t> principal;  // the index in `periods` of T1, T2, ... as given
  std::vector<std::string> notes;
};

MatchGrid BuildMatchGrid(const TargetSpectrum& target, std::span<const double> principal,
                         double damping, const std::optional<PeriodRange>& range);

}  // namespace nj
