// A suite record's unit against standard gravity (the one of records/acceleration_unit.h).
// A value in a record unit is brought to g by one division by the unit's size of g.
#pragma once

#include <string>

#include "records/record.h"

namespace nj {

// How many of the unit make 1 g (records/acceleration_unit.h: 1, 980.665, 9.80665, 9806.65),
// raising an Error for an unknown unit:
//   Record "<name>" states no unit of acceleration, so it cannot be compared with a target
double GravityInUnitOf(AccelerationUnit unit, const std::string& record_name);

}  // namespace nj
