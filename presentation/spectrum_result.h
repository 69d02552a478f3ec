// The spectrum view's record and result, and the computation of a result from them: what the
// spectrum window shows, without the window.
//
// The record keeps the samples as the reader (or the import) read them, unscaled at extended
// precision, beside the samples the import scaled by its amplification factor. A spectrum at
// the import's factor is computed on the import's own samples; at any other factor the
// unscaled samples are scaled as the import scales (platform/sample_scale.h), so the result is
// bit for bit the one a new import with that factor would give, without reading the file again.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "presentation/spectrum_inputs.h"
#include "records/record.h"
#include "spectra/spectrum.h"

namespace nj {

// The record a spectrum belongs to: the samples of the last successful import or open.
struct SpectrumRecord {
  std::string path;  // as given: "GM1.TXT" for the import button, the opened file's path
  AccelerationUnit unit = AccelerationUnit::kUnknown;
  double import_scale = 0;  // the amplification factor the import scaled `samples` by
  std::shared_ptr<const std::vector<long double>> unscaled;  // as read, in time order
  // As the import scaled them; empty for a record offered by another window (SamplesFor
  // scales it when needed).
  std::shared_ptr<const std::vector<double>> samples;
  // The record's own time step, s, when another window offers it (a suite's record); empty:
  // the main window's, as last shown.
  std::optional<double> dt;
};

// A computed spectrum and exactly what it was computed from.
struct SpectrumResult {
  SpectrumRecord record;  // samples: the ones the spectrum was computed on
  SpectrumSettings settings;
  Spectrum spectrum;  // exact method, refinement on

  const SpectrumValues& At(std::size_t damping, std::size_t period) const {
    return spectrum.At(damping, period);
  }
};

// The samples a spectrum at amplification factor `scale` is computed on: the import's when the
// factor is the import's, otherwise the unscaled samples scaled as the import scales.
std::shared_ptr<const std::vector<double>> SamplesFor(const SpectrumRecord& record, double scale);

// Computes the whole spectrum (blocking). Returns null when cancelled; raises the scaling's or
// the engine's errors.
std::shared_ptr<const SpectrumResult> ComputeSpectrumResult(
    const SpectrumRecord& record, const SpectrumSettings& settings,
    const std::function<void(double)>& progress, const std::atomic<bool>* cancel);

}  // namespace nj
