// A suite's record as the spectrum window's overlay takes it.
#include "presentation/offered_record.h"

#include <memory>
#include <vector>

#include "platform/sample_scale.h"
#include "presentation/working_unit.h"

namespace nj {

SpectrumRecord OfferedRecord(const LoadedSuiteRecord& loaded,
                             std::optional<AccelerationUnit> working_unit) {
  SpectrumRecord r;
  r.path = loaded.path();
  r.dt = loaded.scaled.dt;
  r.unit = loaded.scaled.unit;
  double factor = loaded.scale;
  if (working_unit)
    if (const std::optional<double> conversion = ConversionFactor(r.unit, *working_unit))
      factor *= *conversion;
  r.import_scale = factor;
  r.unscaled = std::make_shared<const std::vector<long double>>(loaded.record.samples);
  r.samples = std::make_shared<const std::vector<double>>(ScaleSamples(*r.unscaled, factor));
  return r;
}

}  // namespace nj
