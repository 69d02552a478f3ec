// The target's values on a record spectrum's periods.
#include "presentation/target_curve.h"

namespace nj {

TargetCurve MakeTargetCurve(const TargetSpectrum& target, std::span<const double> periods,
                            double damping) {
  target.CheckDamping(damping);
  TargetCurve curve;
  bool left_out = false;
  for (double period : periods) {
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

std::optional<double> UnitsPerG(std::string_view unit_csv_text) {
  if (unit_csv_text == "g") return 1.0;
  if (unit_csv_text == "cm/s^2") return 980.665;
  if (unit_csv_text == "m/s^2") return 9.80665;
  return std::nullopt;
}

}  // namespace nj
