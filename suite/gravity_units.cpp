// Standard gravity in each record unit, from records/acceleration_unit.h.
#include "suite/gravity_units.h"

#include "platform/error.h"

namespace nj {

std::optional<double> GravityInUnit(AccelerationUnit unit) {
  return AccelerationConversion(AccelerationUnit::kG, unit);
}

double GravityInUnitOf(AccelerationUnit unit, const std::string& record_name) {
  const std::optional<double> g = GravityInUnit(unit);
  if (!g)
    throw Error("Record \"" + record_name +
                "\" states no unit of acceleration, so it cannot be compared with a target");
  return *g;
}

}  // namespace nj
