// The checks every measure makes of its input, with the messages the spectrum engine gives for
// the same faults.
#pragma once

#include <span>

namespace nj {

// Error (platform/error.h) when there are no samples, dt is not positive and finite, or a
// sample is not a finite number.
void CheckMeasureInput(std::span<const double> samples, double dt);

}  // namespace nj
