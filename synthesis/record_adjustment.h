// Matching a real record to a target spectrum (time-domain wavelets, spectral_match.h): the
// record scaled to the PGA asked (the code's by default; none with PgaRule::kKeep), then
// matched with that PGA held and brought to rest before every check, so that the record
// written is the one checked. Its non-stationary character is kept: the wavelets only adjust
// it around the control oscillators' peak times.
//
// Units: g. A tolerance not reached is not an error: match.accepted is false.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "design/target_spectrum.h"
#include "synthesis/artificial_record.h"

namespace nj {

inline constexpr double kAdjustCutoff = 1e-2;

struct AdjustSettings {
  double damping = 0.05;
  std::vector<double> periods;  // control periods; empty: the default
  double tolerance = 0.10;
  double mean_tolerance = 0.05;
  PgaRule pga_rule = PgaRule::kCode;
  double pga = 0;  // g, for PgaRule::kGiven
  int max_iterations = kAdjustIterations;
  double cutoff = kAdjustCutoff;
  double relaxation = kDefaultRelaxation;
  int threads = 0;
  // When another thread raises it, the adjustment stops soon and throws SpectrumCancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Called on the calling thread after each check of the spectrum with the fraction of the
  // iterations done, 0 to 1 (the last may end the work earlier). Empty: none.
  std::function<void(double fraction)> progress;
};

// What the table of nj-sdof-suite adjust shows of a record, before and after.
struct RecordFigures {
  double max_error = 0, mean_error = 0;  // against the target at the control periods
  double pga = 0;                        // g
  double pgv = 0;                        // cm/s
  double pgd = 0;                        // cm
  double d5_95 = 0;                      // s
};

struct AdjustResult {
  SynthesisResult result;  // samples (g), control periods, target, PGA held, the match
  RecordFigures before;    // the record as read, scaled to the PGA asked
  RecordFigures after;     // the record as matched
  double correlation = 0;  // Pearson's, of the matched with the scaled original
};

AdjustResult AdjustRecord(std::span<const double> samples_g, double dt,
                          const TargetSpectrum& target, const AdjustSettings& settings);

// PGA, PGV, PGD (the record as it is, integrated from rest) and D5-95 of a record in g, and its
// misfit against target values at control periods.
RecordFigures FiguresOf(std::span<const double> samples_g, double dt, const SpectrumMisfit& misfit);

// Pearson's correlation coefficient of two series of one length (0 when one is constant).
double Correlation(std::span<const double> a, std::span<const double> b);

}  // namespace nj
