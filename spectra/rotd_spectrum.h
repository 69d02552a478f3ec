// RotD50 and RotD100 of two horizontal components, on the spectrum engine's step maps and
// worker pool.
//
// RotD50 and RotD100 of two horizontal components (NGA-West2): for each angle
// theta = 0, 1, ..., 179 degrees the peak over the (refined) samples of
// |u1(t)*cos(theta) + u2(t)*sin(theta)|; RotD100 is the largest of the 180 peaks, RotD50 their
// median (the mean of the 90th and 91st in ascending order). Reported as SD and PSA = w^2*SD;
// at T = 0 the rotated quantity is the ground acceleration itself (PSA = RotD of the PGA).
//
// Failures: those of ComputeSpectrum (spectrum.h), and components of different lengths.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "spectra/spectrum.h"

namespace nj {

struct RotDValues {
  double SD_RotD50 = 0, SD_RotD100 = 0;    // A*s^2
  double PSA_RotD50 = 0, PSA_RotD100 = 0;  // A
};

struct RotDSpectrum {
  std::vector<double> periods;
  std::vector<double> dampings;
  std::vector<RotDValues> values;  // damping-major, as Spectrum

  const RotDValues& At(std::size_t damping, std::size_t period) const {
    return values[damping * periods.size() + period];
  }
};

// RotD50 and RotD100 of two horizontal components sampled together (same dt, same length).
// Exact method only (Error for kClassic).
RotDSpectrum ComputeRotDSpectrum(std::span<const double> first, std::span<const double> second,
                                 const SpectrumOptions& options);

}  // namespace nj
