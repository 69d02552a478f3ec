// Response spectra of a ground-acceleration record: the peak response of the damped
// single-degree-of-freedom oscillator over a list of periods and dampings.
//
// Definitions. The record a(t) is taken as linear between its samples, the first sample at
// t = 0, the oscillator at rest at t = 0. For a period T and a damping ratio xi (0 <= xi < 1),
// with w = 2*pi/T and u the displacement relative to the ground,
//     u'' + 2*xi*w*u' + w^2*u = -a(t),
// and, in the record's unit A (times the scale the caller applied):
//     SD  = max|u|                    A*s^2
//     SV  = max|u'|                   A*s
//     SA  = max|u'' + a|              A     (absolute acceleration: a true peak, not w^2*SD)
//     PSV = w * SD                    A*s   (pseudo-velocity)
//     PSA = w^2 * SD                  A     (pseudo-acceleration)
// and the time in seconds at which each of SD, SV and SA is first reached. Peaks are taken at
// the samples; with refinement (the default) a period T < 10*dt is computed on
// ns = ceil(10*dt/T) equal sub-steps of every step, 10*dt/T rounded to 9 decimals before the
// ceiling (so that 10 * 0.02 / 0.2 gives 1 and not 2), the record interpolated linearly and the
// peaks taken on that finer grid, as PEER computes its published NGA-West2 spectra. T = 0 gives
// SA = PSA = the peak ground acceleration (at its time) and SD = SV = PSV = 0.
//
// Two methods:
//   kExact    the transition matrix and load terms of one (sub-)step from their closed forms
//             at extended precision, once per period, damping and sub-step; the recurrence in
//             double precision. Within 1e-9 (relative) of the exact solution on real records.
//   kClassic  the window's own analysis ("分析计算"), peaks only: SD, SV and SA are the very
//             doubles it stores as PeakDisp, PeakVel and PeakAcc when Edit1, Edit2 and Edit3
//             hold the shortest texts of T, dt and xi, on the samples as its import scales them
//             (ScaleSamples of platform/sample_scale.h); PSV and PSA use its Omega and Omega2 (w
//             = 6.28318 / T). Never refined; no RotD. It differs from kExact by a few parts in a
//             million.
//
// Results do not depend on the number of threads nor on how periods are packed into vector
// lanes: every period and damping is computed by the same sequence of IEEE operations.
//
// Failures: an Error (platform/error.h) with a message for the user when the input is refused
// (no samples, dt not positive and finite, a period negative or not finite, a damping outside
// [0, 1), a non-finite sample, a period so short that refinement would need more than
// kMostSubSteps sub-steps in one step, more work or memory than the limits of spectrum_work.h
// allow, a result or a time beyond the range of a double); SpectrumCancelled when the cancel
// flag was raised. Memory does not grow with the length of the record beyond the samples.
// No result is ever infinite or NaN.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "spectra/parallel_work.h"

namespace nj {

// The 111 periods (s) of PEER's NGA-West2 spectra, ascending.
inline constexpr std::array<double, 111> kPeerPeriods = {
    0.01,  0.02, 0.022, 0.025, 0.029, 0.03,  0.032, 0.035, 0.036, 0.04,  0.042, 0.044, 0.045, 0.046,
    0.048, 0.05, 0.055, 0.06,  0.065, 0.067, 0.07,  0.075, 0.08,  0.085, 0.09,  0.095, 0.1,   0.11,
    0.12,  0.13, 0.133, 0.14,  0.15,  0.16,  0.17,  0.18,  0.19,  0.2,   0.22,  0.24,  0.25,  0.26,
    0.28,  0.29, 0.3,   0.32,  0.34,  0.35,  0.36,  0.38,  0.4,   0.42,  0.44,  0.45,  0.46,  0.48,
    0.5,   0.55, 0.6,   0.65,  0.667, 0.7,   0.75,  0.8,   0.85,  0.9,   0.95,  1,     1.1,   1.2,
    1.3,   1.4,  1.5,   1.6,   1.7,   1.8,   1.9,   2,     2.2,   2.4,   2.5,   2.6,   2.8,   3,
    3.2,   3.4,  3.5,   3.6,   3.8,   4,     4.2,   4.4,   4.6,   4.8,   5,     5.5,   6,     6.5,
    7,     7.5,  8,     8.5,   9,     9.5,   10,    11,    12,    13,    14,    15,    20};

// Refinement never uses more sub-steps than this per step.
inline constexpr int kMostSubSteps = 100000;

enum class SpectrumMethod { kExact, kClassic };
// A spectrum of one component, or RotD of a pair (rotd_spectrum.h).
enum class SpectrumKind { kComponent, kRotD };
enum class Refinement { kAuto, kOff };

// `count` periods from `from` to `to` (both included, 0 < from, from <= to) spaced evenly in
// log T; the ends are exactly `from` and `to`. count = 1 requires from = to. Error otherwise.
std::vector<double> LogSpacedPeriods(double from, double to, int count);

// Sub-steps per step for period T and time step dt: ceil(round9(10*dt/T)) for 0 < T < 10*dt,
// else 1 (also for T = 0 and for Refinement::kOff).
int SubStepCount(double period, double dt, Refinement refinement);

struct SpectrumOptions {
  double dt = 0;                 // s, > 0
  std::vector<double> periods;   // s, >= 0, in any order (results keep it)
  std::vector<double> dampings;  // ratios, 0 <= xi < 1
  SpectrumMethod method = SpectrumMethod::kExact;
  Refinement refinement = Refinement::kAuto;  // kClassic ignores it
  int threads = 0;                            // 0: one per core
  // Called on the calling thread now and then (not more than about 10 times a second) with
  // the fraction of the work done, 0 to 1.
  std::function<void(double fraction)> progress;
  // When another thread sets it, the computation stops soon and throws SpectrumCancelled.
  const std::atomic<bool>* cancel = nullptr;
};

// Thrown when SpectrumOptions::cancel was raised; no result is produced. It is the worker
// pool's own cancellation.
using SpectrumCancelled = WorkCancelled;

struct SpectrumValues {
  double SD = 0, SV = 0, SA = 0, PSV = 0, PSA = 0;  // A*s^2, A*s, A, A*s, A
  double time_SD = 0, time_SV = 0, time_SA = 0;     // s from the first sample
};

struct Spectrum {
  std::vector<double> periods;
  std::vector<double> dampings;
  std::vector<SpectrumValues> values;  // damping-major: values[d * periods.size() + p]

  const SpectrumValues& At(std::size_t damping, std::size_t period) const {
    return values[damping * periods.size() + period];
  }
};

// The time in seconds of sub-sample `at` (counted from the first sample) of a record of time
// step dt cut into ns sub-steps: at * dt / ns with dt taken as its shortest decimal text, so
// that SampleTime(201, 0.02, 1) is 4.02. A time beyond the range of a double is an Error.
double SampleTime(std::uint64_t at, double dt, int ns);

// Raises the Error that ComputeSpectrum (or, for kRotD, ComputeRotDSpectrum with a second
// component like this one) raises for these inputs, if any.
void CheckSpectrumInput(std::span<const double> samples, const SpectrumOptions& options,
                        SpectrumKind kind = SpectrumKind::kComponent);

// The spectrum of one record (samples in its unit, already scaled).
Spectrum ComputeSpectrum(std::span<const double> samples, const SpectrumOptions& options);

}  // namespace nj
