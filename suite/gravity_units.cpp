// Standard gravity in each record unit.
#include "suite/gravity_units.h"

#include "platform/error.h"

namespace nj {

std::optional<double> GravityInUnit(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::kG:
      return 1.0;
    case AccelerationUnit::kCentimetrePerSecondSquared:
      return 980.665;
    case AccelerationUnit::kMetrePerSecondSquared:
      return 9.80665;
    case AccelerationUnit::kMillimetrePerSecondSquared:
      return 9806.65;
    case AccelerationUnit::kUnknown:
      break;
  }
  return std::nullopt;
}

double GravityInUnitOf(AccelerationUnit unit, const std::string& record_name) {
  const std::optional<double> g = GravityInUnit(unit);
  if (!g)
    throw Error("Record \"" + record_name +
                "\" states no unit of acceleration, so it cannot be compared with a target");
  return *g;
}

}  // namespace nj
