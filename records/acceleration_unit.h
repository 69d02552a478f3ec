// The units of acceleration a record can be in, their names, and the conversions between them,
// all against one standard gravity: 1 g = 980.665 cm/s² = 9.80665 m/s² = 9806.65 mm/s² exactly
// (the CGPM's conventional value). Every conversion of the project goes through this file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nj {

// The unit of the acceleration values as the file states it.
enum class AccelerationUnit {
  kUnknown,
  kG,                           // standard gravity
  kCentimetrePerSecondSquared,  // cm/s^2 (gal)
  kMetrePerSecondSquared,       // m/s^2
  kMillimetrePerSecondSquared,  // mm/s^2
};

// Standard gravity in cm/s².
inline constexpr double kStandardGravityCmPerS2 = 980.665;

// The units a file may be written in, in the order the programs list them.
inline constexpr AccelerationUnit kKnownAccelerationUnits[] = {
    AccelerationUnit::kG, AccelerationUnit::kMetrePerSecondSquared,
    AccelerationUnit::kCentimetrePerSecondSquared, AccelerationUnit::kMillimetrePerSecondSquared};

// The unit's size in cm/s² at extended precision (980.665 for g, 100 for m/s², 0.1 for mm/s²);
// 0 when unknown.
long double UnitSizeInCmPerS2(AccelerationUnit unit);

// The factor that turns values in `from` into values in `to`: the quotient of their sizes at
// extended precision, rounded once to double (980.665 for g into cm/s², 10 for cm/s² into
// mm/s²); 1 when both are the same; none when either is unknown.
std::optional<double> AccelerationConversion(AccelerationUnit from, AccelerationUnit to);

// A unit's name as typed: "g"; "m/s2", "m/s^2", "m/s²"; "cm/s2", "cm/s^2", "cm/s²", "gal"
// (any case: "Gal"); "mm/s2", "mm/s^2", "mm/s²". Also "m/sec2" and "cm/sec2" and "mm/sec2".
// None for any other text.
std::optional<AccelerationUnit> ParseAccelerationUnit(std::string_view text);

// The names accepted for the programs' help: "g, m/s2, cm/s2 (gal) or mm/s2".
inline constexpr const char* kAccelerationUnitChoices = "g, m/s2, cm/s2 (gal) or mm/s2";

// The unit's name in ASCII as files state it: "g", "m/s2", "cm/s2", "mm/s2"; "" when unknown.
std::string_view AccelerationUnitName(AccelerationUnit unit);

// The unit times seconds^power (0, 1 or 2) in ASCII: "cm/s2", "cm/s", "cm"; "m/s2", "m/s",
// "m"; "mm/s2", "mm/s", "mm"; "g", "g*s", "g*s2"; "" when unknown.
std::string AccelerationUnitTimesSeconds(AccelerationUnit unit, int seconds_power);

}  // namespace nj
