// The periods a spectrum or a target is asked at, as every front end takes them (the programs'
// --periods, the module's periods argument): 0 (the peak ground acceleration) or a positive
// period of at least kShortestPeriod, and at most kMostLogSpacedPeriods periods spaced in log T.
#pragma once

namespace nj {

// A positive period shorter than this cannot be computed on any time step a record may have
// (records/time_step_range.h's shortest cut into kMostSubSteps sub-steps of a tenth).
inline constexpr double kShortestPeriod = 1e-10;
// FROM:TO:N takes N of at most six digits.
inline constexpr long kMostLogSpacedPeriods = 999999;

// A period taken: 0, or at least kShortestPeriod (NaN and negative periods are the engine's to
// refuse, with its own message).
inline bool IsShortestPeriodKept(double period) {
  return !(period > 0 && period < kShortestPeriod);
}

}  // namespace nj
