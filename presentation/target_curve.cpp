// The target's values on a record spectrum's periods.
#include "presentation/target_curve.h"

#include "records/record.h"

namespace nj {

TargetCurve MakeTargetCurve(const TargetSpectrum& target, std::span<const double> periods,
                            double damping) {
  // Comes before the loop so that the damping is checked even when every period is skipped and
  // `Value` is never called.
  target.CheckDamping(damping);
  TargetCurve curve;
  bool left_out = false;
  for (double period : periods) {
    // Skipped periods make the curve shorter than `periods`, so its values pair with
    // `curve.periods`, not with positions in the input.
    if (!target.Defined(period)) {
      left_out = true;
      continue;
    }
    curve.periods.push_back(period);
    curve.values.push_back(target.Value(period, damping));
  }
  if (left_out) curve.note = target.Note();
  return curve;
}

std::optional<double> TargetValueAt(const TargetSpectrum& target, double period, double damping) {
  if (!target.Defined(period)) return std::nullopt;
  return target.Value(period, damping);
}

// The whole text must match, so a unit with a scale written into it finds nothing, as does any
// text other than those of the three units tried.
std::optional<double> UnitsPerG(std::string_view unit_csv_text) {
  for (AccelerationUnit unit : {AccelerationUnit::kG, AccelerationUnit::kCentimetrePerSecondSquared,
                                AccelerationUnit::kMetrePerSecondSquared})
    if (UnitCsvText(unit) == unit_csv_text)
      return AccelerationConversion(AccelerationUnit::kG, unit);
  return std::nullopt;
}

}  // namespace nj
