// Time-domain spectral matching by wavelets (Lilhanand & Tseng, 1988; Abrahamson, 1992;
// Hancock et al., 2006), with the improved tapered-cosine wavelet of Al Atik & Abrahamson
// (2010).
//
// Each iteration: bring the record to rest (the caller's baseline) and scale it to the PGA held,
// if any; compute its refined exact spectrum at the control periods (the check sees the record
// as it will be written); stop when it is accepted. Otherwise, for every control period j the
// oscillator's peak |w^2 u| = PSA_j at time t_j with sign P_j, the misfit
// dR_j = (Q_j - PSA_j) P_j, and one wavelet f_j peaking in oscillator j's response at t_j;
// C_ij = w_i^2 u_i(t_i) in response to f_j. With the PGA held, more rows: the record's value
// at the sample of its peak, C_0j = f_j(t_pga), dR_0 = 0 (the peak is to stay as it is), the
// same for the other large peaks (kPgaRowFraction), and for the peaks the solved correction
// would raise above the PGA, asked back to it (kPgaPasses), weighted by kPgaRowWeight.
// Solve C b = dR dropping the singular values below cutoff * the largest, and add
// relaxation * sum b_j f_j to the record.
//
// The result is the best record met (the smallest max error, accepted ones first), its misfit
// and the history of the max error at every check. Bytes do not depend on `threads`.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "synthesis/control_periods.h"

namespace nj {

// Found by measuring on the generated GB 50011 records and a real record (see docs/synthesis.md).
inline constexpr double kDefaultCutoff = 5e-3;  // generate; adjust: kAdjustCutoff
inline constexpr double kDefaultRelaxation = 0.7;
// With the PGA held, every local peak of |a| of at least this fraction of the PGA (at most
// kMostPgaRows of them, the largest) is a row of the system asking the wavelets to leave it as
// it is, so that the corrections do not raise another peak above the PGA (which the scaling
// to the PGA would then take out of the whole spectrum).
inline constexpr double kPgaRowFraction = 0.9;
inline constexpr std::size_t kMostPgaRows = 20;
// Then, up to kPgaPasses times, the peaks that the solved correction would raise above the PGA
// become rows too, asking them back to the PGA, and the system is solved again.
inline constexpr int kPgaPasses = 3;
// The PGA's rows weigh this much against the spectrum's (both in the record's unit). Measured
// over 16 seeds of five targets and five records to adjust: 1 met 74 of 80 and 4 of 5 (the
// correction still raised the PGA by 3 to 30 % an iteration, which the scaling then took out of
// the whole spectrum), 3 met 77 of 80 and 5 of 5, 10 met fewer (the spectrum's rows starved).
inline constexpr double kPgaRowWeight = 3;

struct MatchSettings {
  double damping = 0.05;
  std::vector<double> periods;  // control periods, s
  std::vector<double> target;   // the target at each, in the record's unit
  double tolerance = 0.10;
  double mean_tolerance = 0.05;
  std::optional<double> pga;  // held, in the record's unit
  int max_iterations = 30;
  double cutoff = kDefaultCutoff;
  double relaxation = kDefaultRelaxation;
  int threads = 0;
  // Brings the record to rest in place (final velocity and displacement zero); applied before
  // every check. Empty: none.
  std::function<void(std::vector<double>& samples, double dt)> baseline;
  // When another thread raises it, the match stops soon and throws SpectrumCancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Called on the calling thread after each check of the spectrum with the fraction of the
  // iterations done, 0 to 1 (the last may end the work earlier). Empty: none.
  std::function<void(double fraction)> progress;
};

struct MatchOutcome {
  std::vector<double> samples;  // the best record met
  SpectrumMisfit misfit;        // its misfit
  int iterations = 0;           // the wavelet corrections it holds
  bool accepted = false;
  std::vector<double> max_error_history;  // the max error at each check, in order
};

// Error (platform/error.h) for a match whose work, MatchWork, is above kMostMatchSteps.
MatchOutcome MatchSpectrum(std::vector<double> samples, double dt, const MatchSettings& settings);

// A match's work, bounded before it starts as the spectrum engine's (spectra/spectrum_work.h):
// at most kMostMatchSteps oscillator steps in all: the refined spectrum of every check (at most
// max_iterations + 1) and the wavelet responses of every correction (each control oscillator
// over each wavelet's support).
inline constexpr double kMostMatchSteps = 1e10;
double MatchWork(std::size_t samples, double dt, std::span<const double> periods, double damping,
                 int max_iterations);
// Raises the Error for the work `steps` of `what` ("The match", "The artificial record") when it
// is above kMostMatchSteps, e.g. "The match needs 3.2e+11 oscillator steps, more than the limit
// of 1e+10: fewer samples, control periods or iterations".
void CheckMatchWork(double steps, const char* what);

// Scales the record in place so that its largest |sample| is `pga` (nothing for a record of
// zeros).
void ScaleToPga(std::vector<double>& samples, double pga);

}  // namespace nj
