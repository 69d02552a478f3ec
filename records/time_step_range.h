// The time steps a record may have: from a microsecond (1 MHz sampling) to ten seconds.
// Anything outside is a broken header, and would give plausible-looking but meaningless
// spectra. The readers refuse a file's time step outside, the programs a --dt, and the module
// a dt argument.
#pragma once

namespace nj::record {

inline constexpr double kShortestTimeStep = 1e-6;
inline constexpr double kLongestTimeStep = 10;

}  // namespace nj::record
