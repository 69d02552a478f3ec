// The control periods of a spectrum-compatible record and the acceptance of its spectrum.
//
// Default control periods: 100 spaced evenly in log T from max(0.04 s, 4 dt) to the target's
// longest defined period, at most 10 s (6 s for GB 50011, 4 s for EN 1998-1, 10 s for ASCE 7).
//
// Acceptance: the pseudo-acceleration spectrum of the record (exact method, refined below
// 10 dt as nj-sdof-spectrum --refine auto) within `tolerance` of the target at every control
// period, |PSA/target - 1| <= tolerance, and the mean of |PSA/target - 1| over the control
// periods within `mean_tolerance`.
#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

#include "design/target_spectrum.h"
#include "spectra/spectrum.h"

namespace nj {

inline constexpr int kDefaultControlCount = 100;
inline constexpr double kShortestControlPeriod = 0.04;  // s
inline constexpr double kLongestControlPeriod = 10;     // s
// The match's linear system is dense in the control periods: at most this many.
inline constexpr std::size_t kMostControlPeriods = 1000;

std::vector<double> DefaultControlPeriods(const TargetSpectrum& target, double dt);

// Raises an Error (platform/error.h) for a control period the target does not define, one
// shorter than 4 dt or longer than a third of the duration (a record of `duration` seconds
// cannot carry it), none at all, or more than kMostControlPeriods.
void CheckControlPeriods(std::span<const double> periods, const TargetSpectrum& target,
                         double duration, double dt);

// Raises an Error for a damping ratio that is not above 0 and below 1 (the peak factor and the
// wavelets need some damping), or a tolerance or mean tolerance that is not a positive number.
void CheckMatchTerms(double damping, double tolerance, double mean_tolerance);

struct SpectrumMisfit {
  std::vector<double> psa;     // the record's, in its unit, per control period
  std::vector<double> errors;  // PSA/target - 1
  double max_error = 0;        // max |error|
  double mean_error = 0;       // mean |error|
  bool Accepted(double tolerance, double mean_tolerance) const {
    return max_error <= tolerance && mean_error <= mean_tolerance;
  }
};

// The misfit of a spectrum (one damping, the control periods) against the target values.
SpectrumMisfit MisfitOf(const Spectrum& spectrum, std::span<const double> target);

// The refined exact spectrum of the record at the control periods and one damping; stops soon
// with SpectrumCancelled when another thread raises `cancel`.
Spectrum ControlSpectrum(std::span<const double> samples, double dt,
                         std::span<const double> periods, double damping, int threads,
                         const std::atomic<bool>* cancel = nullptr);

// Throws SpectrumCancelled when `cancel` is given and raised.
void StopIfCancelled(const std::atomic<bool>* cancel);

}  // namespace nj
