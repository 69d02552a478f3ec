// The record's own types: the unit's text in CSV columns.
#include "records/record.h"

namespace nj {

std::string_view UnitCsvText(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::kG:
      return "g";
    case AccelerationUnit::kCentimetrePerSecondSquared:
      return "cm/s^2";
    case AccelerationUnit::kMetrePerSecondSquared:
      return "m/s^2";
    case AccelerationUnit::kMillimetrePerSecondSquared:
      return "mm/s^2";
    case AccelerationUnit::kUnknown:
      break;
  }
  return "";
}

}  // namespace nj
