// The response history of one oscillator by the exact method, at the samples of the record:
// the relative displacement u, the relative velocity u' and the absolute acceleration u'' + a
// of  u'' + 2*xi*w*u' + w^2*u = -a(t)  (w = 2*pi/T), the record a(t) taken as linear between
// its samples, the oscillator at rest at the first sample (t = 0).
//
// Each step uses the step map of spectra/oscillator_step.h rounded to doubles and the very
// double operations, in the same order, of one lane of the spectrum kernel without refinement,
// so that the peaks of these histories are the SD, SV and SA of ComputeSpectrum with
// Refinement::kOff, bit for bit. T = 0 is the rigid oscillator: u = u' = 0 and u'' + a = a.
//
// Units: displacement A*s^2, velocity A*s, acceleration A, where A is the record's unit.
// Failures: the Errors of CheckSpectrumInput (spectrum.h) for this period and damping, and a
// response beyond the range of a double ("Floating point overflow"), and SpectrumCancelled when
// `keep_going` (asked every 262,144 steps, when given) says no.
#pragma once

#include <functional>
#include <span>
#include <vector>

namespace nj {

struct ResponseHistory {
  std::vector<double> displacement;  // A*s^2, one value per sample
  std::vector<double> velocity;      // A*s
  std::vector<double> acceleration;  // A, absolute
};

ResponseHistory ExactResponse(std::span<const double> samples, double dt, double period,
                              double damping, const std::function<bool()>& keep_going = {});

}  // namespace nj
