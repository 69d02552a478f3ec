// The preview's periods: those SubStepCount leaves at one sub-step, with refinement on (the
// window's spectrum is always refined).
#include "presentation/spectrum_preview.h"

#include <algorithm>

#include "spectra/spectrum.h"

namespace nj {

std::optional<SpectrumSettings> PreviewSettings(const SpectrumSettings& settings,
                                                std::size_t samples) {
  int most = 1;
  SpectrumSettings preview = settings;
  preview.periods.clear();
  for (double period : settings.periods) {
    const int ns = SubStepCount(period, settings.dt, Refinement::kAuto);
    most = std::max(most, ns);
    if (ns == 1) preview.periods.push_back(period);
  }
  if (static_cast<double>(samples) * most < kPreviewChainSubSteps) return std::nullopt;
  if (preview.periods.empty() || preview.periods.size() == settings.periods.size())
    return std::nullopt;
  return preview;
}

}  // namespace nj
