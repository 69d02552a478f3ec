// Scaling a record's samples: one rounding per product.
#include "platform/sample_scale.h"

namespace nj {

std::vector<double> ScaleSamples(const std::vector<long double>& samples, double scale_factor) {
  std::vector<double> scaled(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    scaled[i] = ScaleSample(samples[i], scale_factor);
  return scaled;
}

}  // namespace nj
