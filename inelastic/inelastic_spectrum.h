// Inelastic spectra of a ground-acceleration record: for each period, damping and target, the
// response of the elastoplastic or bilinear oscillator of inelastic_response.h (which states
// the system, the methods, the units and the energies).
//
// Definitions (Chopra, Dynamics of Structures, ch. 7), per unit mass, A the record's unit:
//   u_0   the peak deformation of the linear oscillator (the elastic engine's SD for the exact
//         method, the linear Newmark response for the Newmark method), A*s^2
//   u_m   the peak deformation of the inelastic oscillator, A*s^2 (SD in the outputs)
//   u_y   the yield deformation, f_y/k, A*s^2;   mu = u_m/u_y, the ductility
//   fy_ratio = f_y/f_0 = u_y/u_0, the normalised strength;   R_y = 1/fy_ratio
//   A_y   = f_y/m = w^2*u_y, A;   C_y = A_y/g with g the standard gravity in A (unit known)
//
// Constant strength: the values for each given fy_ratio (> 0).
// Constant ductility: for each target mu >= 1, the largest strength giving that ductility
// (the customary choice [U]: mu(fy_ratio) is not monotonic and several strengths may give one
// ductility). mu is evaluated on kScanPointsPerDecade points a decade, fy_ratio from 1 down to
// kLeastFyRatio spaced evenly in log; every change of mu - target's sign between neighbours is
// a bracket, all are counted, and the one of the largest strengths is bisected (in log
// fy_ratio) until its ends are within kFyRatioTolerance of each other, relatively; the
// answer is its lower end, where mu has just reached the target. mu = 1 gives fy_ratio = 1
// exactly, by definition. A target no strength of the scan reaches is reported not found
// (found = false, brackets = 0, and nothing else). The scan's and the bisection's runs stop
// once mu passes the largest target (InelasticWants::stop_above): only the side of each
// target matters there, and it is known then; the values reported come from a whole run.
//
// The work is shared among threads by period and damping (spectra/parallel_work.h); results do
// not depend on their number. The work is bounded as the elastic spectrum's is
// (spectra/spectrum_work.h) and refused before it starts, with the figure.
//
// Failures: an Error (platform/error.h) with the user's message: those of
// inelastic_response.h, a target ductility below 1 or not finite, a fy_ratio not positive and
// finite, no targets, an oscillator the record leaves at rest (u_0 = 0: nothing to normalise
// with), more work or memory for the results than the limits of spectra/spectrum_work.h;
// SpectrumCancelled when the cancel flag was raised.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "inelastic/inelastic_response.h"

namespace nj {

inline constexpr int kScanPointsPerDecade = 50;
inline constexpr double kLeastFyRatio = 0.001;
inline constexpr double kFyRatioTolerance = 1e-6;

struct InelasticSpectrumOptions {
  double dt = 0;                 // s, > 0
  std::vector<double> periods;   // s, > 0, in any order (results keep it)
  std::vector<double> dampings;  // 0 <= xi < 1
  double hardening = 0;          // alpha, 0 <= alpha < 1
  InelasticMethod method = InelasticMethod::kExact;
  Refinement refinement = Refinement::kAuto;  // the exact method only
  bool energy = false;                        // compute the energies
  // The standard gravity in the record's unit (suite/gravity_units.h); 0: unknown, no C_y.
  double gravity = 0;
  int threads = 0;                                // 0: one per core
  std::function<void(double fraction)> progress;  // on the calling thread
  const std::atomic<bool>* cancel = nullptr;
};

struct InelasticValues {
  bool found = true;     // constant ductility: a strength of the scan gives the target
  int brackets = 0;      // constant ductility: the brackets of the scan
  double ductility = 0;  // mu: the target's, or the one the strength gives
  double fy_ratio = 0;
  double peak = 0;             // u_m, A*s^2
  double uy = 0;               // A*s^2
  double Ay = 0;               // A
  double Cy = 0;               // when the gravity is known, else 0
  double residual = 0;         // A*s^2
  InelasticEnergies energies;  // when asked for
};

struct InelasticSpectrum {
  std::vector<double> periods, dampings;
  std::vector<double> targets;          // the ductilities or fy_ratios asked for
  std::vector<double> linear_peaks;     // u_0, damping-major: [d * periods + p]
  std::vector<InelasticValues> values;  // [(d * targets + t) * periods + p]

  const InelasticValues& At(std::size_t damping, std::size_t target, std::size_t period) const {
    return values[(damping * targets.size() + target) * periods.size() + period];
  }
};

InelasticSpectrum ComputeDuctilitySpectrum(std::span<const double> samples,
                                           const InelasticSpectrumOptions& options,
                                           const std::vector<double>& ductilities);
InelasticSpectrum ComputeStrengthSpectrum(std::span<const double> samples,
                                          const InelasticSpectrumOptions& options,
                                          const std::vector<double>& fy_ratios);

// The oscillator steps of either computation (each scan point, bisection and final run a pass
// over the record; with the Newmark method each final run's free vibration for the residual
// too, up to 50 periods at the record's step), before any work; and the message of the refusal when
// it is more than the limit of spectrum_work.h, else empty: "The constant-ductility spectrum
// needs 2.5e+10 oscillator steps, more than the limit of 1e+10: fewer samples, periods, dampings or
// targets, or a longer shortest period".
std::uint64_t EstimateInelasticSteps(std::size_t samples, const InelasticSpectrumOptions& options,
                                     std::size_t targets, bool ductility);
std::string InelasticWorkExcess(std::uint64_t steps, bool ductility);

// The fy_ratio of the scan's point j (j = 0: 1), and the number of points.
double ScanFyRatio(int j);
int ScanPoints();

}  // namespace nj
