// Scaling a record's samples by the amplification factor: each sample, held at extended
// precision as it was read, is multiplied at extended precision and the product rounded once
// to 64 bits. The window's import and the record reader's callers scale alike through here.
#pragma once

#include <vector>

#include "platform/checked_float.h"

namespace nj {

// One sample times the factor; a product beyond the 64-bit range fails with
// "Floating point overflow".
inline double ScaleSample(long double value, double scale_factor) {
  return StoreDouble(value * static_cast<Ext>(scale_factor));
}

// Every sample scaled as ScaleSample does, in order.
std::vector<double> ScaleSamples(const std::vector<long double>& samples, double scale_factor);

}  // namespace nj
