// Artificial accelerograms compatible with a target spectrum (Gasparini & Vanmarcke, 1976):
//  1. frequencies f_k = k / (P dt), k = 1, 2, ... up to min(0.45/dt, 2/T_min) Hz, P = the
//     record's steps (so each sinusoid is periodic over the record and sin(2 pi k s / P + phi)
//     is read from one table of sin and cos at the P angles 2 pi m / P: no drift of phase and
//     no dependence on a library's sine of a large argument);
//  2. phases phi_k uniform in [0, 2 pi) from PhaseGenerator(seed), in the order of k;
//  3. amplitudes A_k = sqrt(2 G(w_k) dw) from Vanmarcke's first PSD (peak_factor.h) over the
//     envelope's strong part t2 - t1, the target extended beyond the longest control period as
//     constant spectral displacement;
//  4. a(t) = I(t) sum A_k sin(w_k t + phi_k) under the compound envelope;
//  5. amplitude_iterations (kAmplitudeIterations) corrections A_k *= target/PSA at the control
//  periods (interpolated
//     in log T, held beyond the ends), the phases kept;
//  6. wavelet matching (spectral_match.h) with the record brought to rest and the PGA held at
//     the value asked before every check.
// Units: g. The same options and seed give the same doubles whatever the threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "design/target_spectrum.h"
#include "synthesis/intensity_envelope.h"
#include "synthesis/spectral_match.h"

namespace nj {

inline constexpr int kAmplitudeIterations = 15;
inline constexpr int kGenerateIterations = 40;
inline constexpr int kAdjustIterations = 30;

// GB 50011's defaults for an artificial record.
inline constexpr double kDefaultDuration = 30;    // s
inline constexpr double kDefaultTimeStep = 0.01;  // s

// EN 1998-1's artificial records have a stationary part of at least this [U].
inline constexpr double kEc8StationarySeconds = 10;

// The default envelope: DefaultEnvelope(duration) (GB 50011 practice, used for every code), its
// stationary part lengthened to kEc8StationarySeconds for an EN 1998-1 target when the record
// is long enough (t2 = t1 + 10 s: 5 s to 15 s for 30 s).
IntensityEnvelope DefaultEnvelopeFor(const TargetSpectrum& target, double duration);

// Which PGA a record is scaled to and held at.
enum class PgaRule {
  kCode,      // the code's table value (GB 50011 §5.1.2); else as kSpectrum
  kSpectrum,  // the target's value at T = 0, when it has one; else none held
  kGiven,     // the value given (g)
  kKeep,      // the record's own (adjust only); for generate: none held
};

// The largest PGA a record may be scaled to and held at, in g: well above any recorded (about
// 4 g), far below where a spectrum of the record would overflow.
inline constexpr double kMostHeldPga = 10;

// The PGA in g for the rule, or none (not held). Error for a given PGA that is not above 0 and
// at most kMostHeldPga.
std::optional<double> ChoosePga(const TargetSpectrum& target, double damping, PgaRule rule,
                                double given);

struct ArtificialSettings {
  double damping = 0.05;
  double duration = kDefaultDuration;
  double dt = kDefaultTimeStep;
  std::optional<IntensityEnvelope> envelope;  // default: DefaultEnvelopeFor(target, duration)
  std::vector<double> periods;                // control periods; empty: the default
  double tolerance = 0.10;
  double mean_tolerance = 0.05;
  PgaRule pga_rule = PgaRule::kCode;
  double pga = 0;  // g, for PgaRule::kGiven
  int amplitude_iterations = kAmplitudeIterations;
  int max_iterations = kGenerateIterations;
  double cutoff = kDefaultCutoff;
  double relaxation = kDefaultRelaxation;
  int threads = 0;
  // When another thread raises it, the generation stops soon and throws SpectrumCancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Called on the calling thread after each check of the spectrum with the fraction of the
  // iterations done, 0 to 1 (the last may end the work earlier). Empty: none.
  std::function<void(double fraction)> progress;
};

struct SynthesisResult {
  std::vector<double> samples;  // g
  double dt = 0;
  std::uint64_t seed = 0;
  std::vector<double> periods;  // the control periods
  std::vector<double> target;   // g at each
  std::optional<double> pga;    // the PGA held, g
  IntensityEnvelope envelope;   // generated records: the envelope used
  MatchOutcome match;
};

// Errors (platform/error.h): a refused damping, duration, dt or envelope; control periods the
// target or the record cannot carry (control_periods.h). A tolerance not reached is not an
// error: match.accepted is false and match.misfit the best met. SpectrumCancelled when
// settings.cancel was raised.
SynthesisResult GenerateArtificialRecord(const TargetSpectrum& target,
                                         const ArtificialSettings& settings, std::uint64_t seed);

// The target and control periods checked and resolved, shared with record adjustment.
std::vector<double> ResolveControlPeriods(const TargetSpectrum& target, std::vector<double> periods,
                                          double duration, double dt);
// Error for a value that is not positive.
std::vector<double> TargetValues(const TargetSpectrum& target, const std::vector<double>& periods,
                                 double damping);

// Brings a record to rest in place: the baseline the synthesis uses before every check.
void BringToRest(std::vector<double>& samples, double dt);

}  // namespace nj
