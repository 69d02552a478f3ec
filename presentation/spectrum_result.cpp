// A spectrum result computed from a record held in memory.
#include "presentation/spectrum_result.h"

#include "platform/sample_scale.h"

namespace nj {

std::shared_ptr<const std::vector<double>> SamplesFor(const SpectrumRecord& record, double scale) {
  // The factors are compared exactly, so a scale differing in its last bit is scaled afresh. A
  // record without scaled samples also goes that way, and `unscaled` must then be set, since it is
  // dereferenced.
  if (scale == record.import_scale && record.samples) return record.samples;
  return std::make_shared<const std::vector<double>>(ScaleSamples(*record.unscaled, scale));
}

std::shared_ptr<const SpectrumResult> ComputeSpectrumResult(
    const SpectrumRecord& record, const SpectrumSettings& settings,
    const std::function<void(double)>& progress, const std::atomic<bool>* cancel) {
  auto result = std::make_shared<SpectrumResult>();
  result->record = record;
  // Samples and factor are replaced together in the result's own copy, so the two keep describing
  // each other; the caller's record is left as it was.
  result->record.samples = SamplesFor(record, settings.scale);
  result->record.import_scale = settings.scale;
  result->settings = settings;
  SpectrumOptions options;
  options.dt = settings.dt;
  options.periods = settings.periods;
  options.dampings = settings.dampings;
  options.progress = progress;
  options.cancel = cancel;
  try {
    result->spectrum = ComputeSpectrum(*result->record.samples, options);
  } catch (const SpectrumCancelled&) {
    return nullptr;
  }
  return result;
}

}  // namespace nj
