// Units of acceleration: their names and the conversions between them through one standard
// gravity (980.665 cm/s²).
#include "records/acceleration_unit.h"

#include <cctype>

#include "platform/checked_float.h"

namespace nj {

// Each unit is reduced to its size in cm/s², so converting between two units is one division and
// needs no table of pairs. Parsing maps several spellings to one enum value; naming goes back to a
// single ASCII spelling, from which the units of velocity and displacement are cut. An unknown
// unit gives zero, no value or an empty text, which callers have to check for.
long double UnitSizeInCmPerS2(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::kCentimetrePerSecondSquared:
      return 1;
    case AccelerationUnit::kMetrePerSecondSquared:
      return 100;
    case AccelerationUnit::kMillimetrePerSecondSquared:
      return 0.1L;
    case AccelerationUnit::kG:
      return 980.665L;
    case AccelerationUnit::kUnknown:
      break;
  }
  return 0;
}

std::optional<double> AccelerationConversion(AccelerationUnit from, AccelerationUnit to) {
  // The unknown unit has size 0, so it must be turned away before the division below.
  if (from == AccelerationUnit::kUnknown || to == AccelerationUnit::kUnknown) return std::nullopt;
  if (from == to) return 1.0;
  // Whole factors (980.665, 100, 9.80665 ...) come out as the double nearest to their decimal
  // text; the reciprocals are divided at extended precision and rounded once.
  return StoreDouble(UnitSizeInCmPerS2(from) / UnitSizeInCmPerS2(to));
}

std::optional<AccelerationUnit> ParseAccelerationUnit(std::string_view text) {
  std::string lower;
  // tolower is undefined for negative values, which the bytes of "²" have where char is signed.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "g") return AccelerationUnit::kG;
  if (lower == "gal") return AccelerationUnit::kCentimetrePerSecondSquared;
  // The whole text has to match: a trailing space is enough for none.
  for (const char* tail : {"/s2", "/s^2", "/s\u00b2", "/sec2", "/sec^2", "/s/s"}) {
    if (lower == std::string("m") + tail) return AccelerationUnit::kMetrePerSecondSquared;
    if (lower == std::string("cm") + tail) return AccelerationUnit::kCentimetrePerSecondSquared;
    if (lower == std::string("mm") + tail) return AccelerationUnit::kMillimetrePerSecondSquared;
  }
  return std::nullopt;
}

std::string_view AccelerationUnitName(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::kG:
      return "g";
    case AccelerationUnit::kMetrePerSecondSquared:
      return "m/s2";
    case AccelerationUnit::kCentimetrePerSecondSquared:
      return "cm/s2";
    case AccelerationUnit::kMillimetrePerSecondSquared:
      return "mm/s2";
    case AccelerationUnit::kUnknown:
      break;
  }
  return "";
}

std::string AccelerationUnitTimesSeconds(AccelerationUnit unit, int seconds_power) {
  if (unit == AccelerationUnit::kUnknown || seconds_power < 0 || seconds_power > 2) return "";
  if (unit == AccelerationUnit::kG) {
    static constexpr const char* kG[3] = {"g", "g*s", "g*s2"};
    return kG[seconds_power];
  }
  const std::string_view name = AccelerationUnitName(unit);
  // For cm/s2 this keeps "cm"; power 1 then gives "cm/s" and power 2 "cm".
  const std::string length(name.substr(0, name.find('/')));
  static constexpr const char* kTail[3] = {"/s2", "/s", ""};
  return length + kTail[seconds_power];
}

}  // namespace nj
