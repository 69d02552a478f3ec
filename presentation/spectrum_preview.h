// A first look at a long record's spectrum: the periods that need no refinement.
//
// The engine computes a period T < 10·dt on ceil(10·dt/T) sub-steps of every step, and the
// shortest periods, packed together, make one long chain of work that no number of threads
// shortens: for a million samples at dt = 0.02 s and T = 0.01 s, twenty million sub-steps in
// a row. The window therefore first computes the periods that take one sub-step a step (their
// values are exactly those of the whole spectrum: each period is computed on its own), shows
// them, and then the whole spectrum.
#pragma once

#include <cstddef>
#include <optional>

#include "presentation/spectrum_inputs.h"

namespace nj {

// Sub-steps in a row (samples × the most sub-steps of any period) from which a preview is
// worth it: about half a second of the engine on one core.
inline constexpr double kPreviewChainSubSteps = 4e6;

// The settings of the preview (the same, with only the periods of one sub-step a step), or none
// when the whole spectrum comes quickly enough or the preview would hold no period or all.
std::optional<SpectrumSettings> PreviewSettings(const SpectrumSettings& settings,
                                                std::size_t samples);

}  // namespace nj
