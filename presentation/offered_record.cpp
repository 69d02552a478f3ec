// A suite's record as the spectrum window's overlay takes it.
#include "presentation/offered_record.h"

#include <memory>
#include <vector>

#include "presentation/working_unit.h"

namespace nj {

SpectrumRecord OfferedRecord(const LoadedRecordPtr& loaded,
                             std::optional<AccelerationUnit> working_unit) {
  SpectrumRecord r;
  r.path = loaded->path();
  r.dt = loaded->scaled.dt;
  r.unit = loaded->scaled.unit;
  double factor = loaded->scale;
  if (working_unit)
    if (const std::optional<double> conversion = ConversionFactor(r.unit, *working_unit))
      factor *= *conversion;
  r.import_scale = factor;
  // The loaded record kept alive by the pointer to its samples.
  r.unscaled = std::shared_ptr<const std::vector<long double>>(loaded, &loaded->record.samples);
  return r;
}

}  // namespace nj
