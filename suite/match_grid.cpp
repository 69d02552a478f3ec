// The match grid: log-spaced periods over the range plus the principal periods.
#include "suite/match_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/float_text.h"
#include "spectra/spectrum.h"

namespace nj {

// Checks the damping and the principal periods first, then settles the range, cuts it to the
// target's span, and only then builds the periods and reads the target at each. Bad input throws
// before any grid exists, while a cut range only adds a note. The principal periods are merged in
// as given, so their indices can be found again by value.
MatchGrid BuildMatchGrid(const TargetSpectrum& target, std::span<const double> principal,
                         double damping, const std::optional<PeriodRange>& range) {
  target.CheckDamping(damping);
  if (principal.empty()) throw Error("No structure period given: give T1 at least");
  for (std::size_t i = 0; i < principal.size(); ++i) {
    const double t = principal[i];
    const std::string name = "T" + std::to_string(i + 1);
    if (!(std::isfinite(t) && t > 0))
      throw Error("The structure period " + name + " must be positive, not " +
                  ShortestFloatText(t));
    // Needed even when a range is given, since every principal period joins the grid and is passed
    // to target.Value below.
    if (!target.Defined(t))
      throw Error("The structure period " + name + " = " + ShortestFloatText(t) +
                  " s is where the target \"" + target.Text() + "\" has no value. " +
                  target.Note());
  }
  MatchGrid grid;
  PeriodRange r;
  if (range) {
    if (!(std::isfinite(range->from) && range->from > 0 && std::isfinite(range->to) &&
          range->to > range->from))
      throw Error("The period range must run from a positive period to a longer one, not " +
                  ShortestFloatText(range->from) + ":" + ShortestFloatText(range->to));
    r = *range;
  } else {
    // Periods of 0.4 and 0.1 s give 0.02 to 0.8 s.
    const auto [lo, hi] = std::minmax_element(principal.begin(), principal.end());
    // T/5 rather than 0.2*T: one rounding, so that 0.4 s gives 0.08 s.
    r = {*lo / 5, 2 * *hi};
  }
  const PeriodRange asked = r;
  r.from = std::max(r.from, target.ShortestPeriod());
  r.to = std::min(r.to, target.LongestPeriod());
  // Equal ends are refused too, so a range that only touches the target's span at one period
  // throws.
  if (!(r.from < r.to))
    throw Error("The period range " + ShortestFloatText(asked.from) + " to " +
                ShortestFloatText(asked.to) + " s has nothing where the target \"" + target.Text() +
                "\" has values. " + target.Note());
  if (r.from != asked.from || r.to != asked.to)
    grid.notes.push_back("The period range " + ShortestFloatText(asked.from) + " to " +
                         ShortestFloatText(asked.to) + " s is cut to " + ShortestFloatText(r.from) +
                         " to " + ShortestFloatText(r.to) + " s. " + target.Note());
  grid.range = r;
  grid.periods = LogSpacedPeriods(r.from, r.to, kGridCount);
  // A principal period outside a given range still enters, so the grid can reach beyond
  // grid.range.
  grid.periods.insert(grid.periods.end(), principal.begin(), principal.end());
  std::sort(grid.periods.begin(), grid.periods.end());
  grid.periods.erase(std::unique(grid.periods.begin(), grid.periods.end()), grid.periods.end());
  // The search finds each period exactly because its unrounded value was inserted; a period given
  // twice yields the same index twice.
  for (double t : principal)
    grid.principal.push_back(static_cast<std::size_t>(
        std::lower_bound(grid.periods.begin(), grid.periods.end(), t) - grid.periods.begin()));
  grid.target.reserve(grid.periods.size());
  for (double t : grid.periods) grid.target.push_back(target.Value(t, damping));
  return grid;
}

}  // namespace nj
