// The Newmark method of inelastic_response.h: average acceleration at the record's step with
// Newton's iteration, the restoring force by return mapping from the last converged state.
#pragma once

#include <span>

#include "inelastic/inelastic_response.h"

namespace nj {

// uy = +infinity gives the linear oscillator. The oscillator must pass
// CheckInelasticOscillator; dt > 0.
InelasticRun NewmarkInelastic(std::span<const double> samples, double dt,
                              const InelasticOscillator& oscillator, double uy,
                              const InelasticWants& wants);

}  // namespace nj
