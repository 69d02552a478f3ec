// Standard gravity in each record unit, from records/acceleration_unit.h.
#include "suite/gravity_units.h"

#include "platform/error.h"

namespace nj {

double GravityInUnitOf(AccelerationUnit unit, const std::string& record_name) {
  const std::optional<double> g = AccelerationConversion(AccelerationUnit::kG, unit);
  if (!g)
    throw Error("Record \"" + record_name +
                "\" states no unit of acceleration, so it cannot be compared with a target");
  return *g;
}

}  // namespace nj
