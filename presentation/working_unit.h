// The unit the window works in, and the conversion of a record's values into it.
//
// A record that states its unit (g, cm/s² or m/s²) is scaled on opening by the factor that
// turns its values into the working unit, so that the extremes, the peaks and the spectrum are
// in that unit: 1 for a cm/s² record worked in cm/s², 980.665 for a g record, 0.01 for a cm/s²
// record worked in m/s², and so on. Standard gravity is 9.80665 m/s² exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/record.h"

namespace nj {

// The factor that turns values in `from` into values in `to`, rounded once to double; none
// when either unit is unknown.
std::optional<double> ConversionFactor(AccelerationUnit from, AccelerationUnit to);

// The unit a record's values are in once scaled by `factor`: `preferred` when the factor is
// the conversion into it, otherwise any unit whose conversion the factor is, otherwise none
// (an unknown record unit, or a factor that converts into no unit).
std::optional<AccelerationUnit> ScaledUnit(AccelerationUnit record_unit, double factor,
                                           AccelerationUnit preferred);

// "cm/s²", "m/s²", "g"; "" when unknown.
std::string_view UnitText(AccelerationUnit unit);
// The unit times seconds^power (0, 1 or 2) as engineers write it: "cm/s²", "cm/s", "cm";
// "m/s²", "m/s", "m"; "g", "g·s", "g·s²".
std::string UnitTimesSeconds(AccelerationUnit unit, int seconds_power);

// The working units offered, in menu order, and their menu texts.
inline constexpr AccelerationUnit kWorkingUnits[] = {AccelerationUnit::kCentimetrePerSecondSquared,
                                                     AccelerationUnit::kMetrePerSecondSquared,
                                                     AccelerationUnit::kG};
std::string_view WorkingUnitMenuText(AccelerationUnit unit);

// The unit's key in the settings ("cm/s^2", "m/s^2", "g") and back; an unknown key gives
// cm/s².
std::string_view WorkingUnitKey(AccelerationUnit unit);
AccelerationUnit WorkingUnitFromKey(std::string_view key);

}  // namespace nj
