// The record units of acceleration against standard gravity:
//   1 g = 9.80665 m/s^2 = 980.665 cm/s^2.
// A value in a record unit is brought to g by one division by the unit's size of g.
#pragma once

#include <optional>
#include <string>

#include "records/record.h"

namespace nj {

// How many of the unit make 1 g (1, 980.665 or 9.80665); empty for an unknown unit.
std::optional<double> GravityInUnit(AccelerationUnit unit);

// The same, raising an Error for an unknown unit:
//   Record "<name>" states no unit of acceleration, so it cannot be compared with a target
double GravityInUnitOf(AccelerationUnit unit, const std::string& record_name);

}  // namespace nj
