// Spectrum intensities from the exact, refined 5 %-damped response spectrum (spectra/
// spectrum.h, SpectrumMethod::kExact, Refinement::kAuto):
//
//   SI  (Housner)   integral of PSV(T) dT over 0.1-2.5 s   (A*s^2, A the record's unit)
//   ASI (Von Thun)  integral of PSA(T) dT over 0.1-0.5 s   (A*s)
//
// both by the trapezoid rule on the period grid 0.10, 0.11, ..., 2.50 s (0.01 s apart; each
// period the double nearest its decimal), at extended precision. SI is not divided by the
// width of its range. One spectrum computation serves both: the ASI grid is the first 41
// periods of the SI grid.
#pragma once

#include <span>

namespace nj {

inline constexpr double kSpectrumIntensityDamping = 0.05;

struct SpectrumIntensities {
  double si = 0;   // A*s^2
  double asi = 0;  // A*s
};

// threads as in SpectrumOptions (0: one per core); the result does not depend on it.
SpectrumIntensities ComputeSpectrumIntensities(std::span<const double> samples, double dt,
                                               int threads = 0);

}  // namespace nj
