// The processing of an acceleration record, each step optional, in this order (PEER's usual
// order, NGA-West2):
//   1. the mean removed (demean)
//   2. a cosine taper of the given length at both ends: w = ½·(1 − cos(π·i/m)) over the first
//      m = round(taper/dt) samples, and mirrored over the last m
//   3. zero pads before and after: "auto" = 1.5·n/fc in total (Converse & Brady 1992), fc the
//      high-pass corner (the low-pass corner when there is no high-pass), or a total length
//      in seconds, split in halves each rounded to the nearest whole sample (halves up)
//   4. a forward-backward Butterworth high-pass, low-pass or band-pass (butterworth.h)
//   5. the pads stripped, when asked (Boore 2005: keep them; stripping them before integrating
//      can multiply the drift)
//   6. resampling to another dt by linear interpolation (exact for the record taken as linear
//      between samples), on the times k·dt', t = 0 at the record's first original sample
//   7. a baseline correction (baseline.h), over the record as processed, pads included
//   8. integration to velocity and displacement from rest, exact for the record linear between
//      samples (measures/peak_motion.h)
// The pads are kept unless stripped: the first original sample stays at t = 0 and the leading
// pad lies at negative times. Every result is finite; a record or option that cannot be
// processed is refused with an Error (platform/error.h) giving the figures.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "processing/baseline.h"

namespace nj::processing {

enum class PadKind { kAuto, kNone, kSeconds };

struct ProcessingOptions {
  bool demean = false;
  double taper = 0;  // s at each end; 0 for none
  PadKind pad = PadKind::kAuto;
  double pad_seconds = 0;                   // kSeconds: the total length, split in halves
  std::optional<double> highpass, lowpass;  // corners, Hz
  int order = 4;
  Baseline baseline;
  std::optional<double> resample_dt;
  bool strip_pads = false;
  // Called between the steps and now and then within them; it may raise to stop the work.
  std::function<void()> checkpoint;
};

// The most samples a record may have once padded or resampled (a record of 30 million samples
// takes some 700 MB in the steps): more is refused before it is made.
inline constexpr std::size_t kMostProcessedSamples = 30'000'000;

struct ProcessedRecord {
  std::vector<double> acceleration, velocity, displacement;  // A, A·s, A·s²
  double dt = 0;
  // Sample k lies at time (first_index + k)·dt: negative for a record with a leading pad.
  long first_index = 0;
  std::size_t pad_before = 0, pad_after = 0;  // samples of the pads still in the record
  // The steps applied with their parameters, one line each, and what a user should know.
  std::vector<std::string> notes;
};

// The pad's two halves in samples for the options (0, 0 without pads or filter).
std::pair<std::size_t, std::size_t> PadSamples(const ProcessingOptions& options, double dt);

// Errors: those of measures' input checks (no samples, dt not positive, a sample not finite),
// and with the figures:
//   "The filter order must be from 1 to 8, not 9"
//   "The high-pass corner 60 Hz must be above 0 and below the Nyquist frequency 50 Hz (dt 0.01 s)"
//   "The high-pass corner 2 Hz must be below the low-pass corner 1 Hz"
//   "The record lasts 2 s with its pads, shorter than the 10 s period of the high-pass corner 0.1
//   Hz" "A taper of 5 s at each end needs at least 1000 samples; the record has 300 (2.99 s)" "The
//   pad length must be 0 s or more, not -1 s" "The record would have 40000000 samples with its pads
//   (or resampled), more than 30000000" "The processed record is not finite after the filter"
ProcessedRecord ProcessRecord(std::span<const double> samples, double dt,
                              const ProcessingOptions& options);

// Resamples a record at steps dt taken as linear between samples, the first at time
// first_index·dt, onto the times k·new_dt within it; returns the values and the new first
// index.
std::pair<std::vector<double>, long> Resample(std::span<const double> samples, double dt,
                                              long first_index, double new_dt);

}  // namespace nj::processing
