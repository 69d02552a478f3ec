// Conversions between the acceleration units a record file can state.
#include "presentation/working_unit.h"

namespace nj {

// Forwards to AccelerationConversion, so the factors applied to records and those ScaledUnit tests
// against come from one computation and can match bit for bit.
std::optional<double> ConversionFactor(AccelerationUnit from, AccelerationUnit to) {
  return AccelerationConversion(from, to);
}

std::optional<AccelerationUnit> ScaledUnit(AccelerationUnit record_unit, double factor,
                                           AccelerationUnit preferred) {
  // The comparison is exact: a factor off in its last bit matches no unit, and an empty conversion
  // equals no number. Testing preferred first also lets a unit outside kWorkingUnits match.
  if (ConversionFactor(record_unit, preferred) == factor) return preferred;
  // With a cm/s² record, factor 0.01 and g preferred, the test above fails and this loop finds
  // m/s².
  for (AccelerationUnit unit : kWorkingUnits)
    if (ConversionFactor(record_unit, unit) == factor) return unit;
  return std::nullopt;
}

std::string_view UnitText(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::kCentimetrePerSecondSquared:
      return "cm/s²";
    case AccelerationUnit::kMetrePerSecondSquared:
      return "m/s²";
    case AccelerationUnit::kMillimetrePerSecondSquared:
      return "mm/s²";
    case AccelerationUnit::kG:
      return "g";
    case AccelerationUnit::kUnknown:
      break;
  }
  return "";
}

// seconds_power indexes the tables directly, so the caller must pass 0, 1 or 2. Metric rows cancel
// seconds (m/s² with 2 gives "m"), while g appends them (1 gives "g·s").
std::string UnitTimesSeconds(AccelerationUnit unit, int seconds_power) {
  static constexpr const char* kMetric[3][3] = {
      {"cm/s²", "cm/s", "cm"}, {"m/s²", "m/s", "m"}, {"mm/s²", "mm/s", "mm"}};
  static constexpr const char* kSeconds[3] = {"", "·s", "·s²"};
  switch (unit) {
    case AccelerationUnit::kCentimetrePerSecondSquared:
      return kMetric[0][seconds_power];
    case AccelerationUnit::kMetrePerSecondSquared:
      return kMetric[1][seconds_power];
    case AccelerationUnit::kMillimetrePerSecondSquared:
      return kMetric[2][seconds_power];
    case AccelerationUnit::kG:
      return std::string("g") + kSeconds[seconds_power];
    case AccelerationUnit::kUnknown:
      break;
  }
  return "";
}

std::string_view WorkingUnitMenuText(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::kCentimetrePerSecondSquared:
      return "cm/s² (gal)";
    case AccelerationUnit::kMetrePerSecondSquared:
      return "m/s²";
    case AccelerationUnit::kG:
      return "g";
    case AccelerationUnit::kMillimetrePerSecondSquared:  // not a working unit
    case AccelerationUnit::kUnknown:
      break;
  }
  return "";
}

std::string_view WorkingUnitKey(AccelerationUnit unit) { return UnitCsvText(unit); }

// Compares with the same UnitCsvText that WorkingUnitKey returns, so the offered units survive the
// round trip. The key of mm/s², not being offered, falls back to cm/s².
AccelerationUnit WorkingUnitFromKey(std::string_view key) {
  for (AccelerationUnit unit : kWorkingUnits)
    if (UnitCsvText(unit) == key) return unit;
  return AccelerationUnit::kCentimetrePerSecondSquared;
}

}  // namespace nj
