/*
 * Passes samples and dt to the spectrum engine's check, other options at default.
 */
#include "measures/measure_input.h"

#include <cmath>

#include "spectra/spectrum.h"

namespace nj {

void CheckMeasureInput(std::span<const double> samples, double dt) {
  SpectrumOptions o;
  o.dt = dt;
  CheckSpectrumInput(samples, o);
}

}  // namespace nj
