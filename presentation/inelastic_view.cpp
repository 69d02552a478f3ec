// The inelastic views' fields and curves.
#include "presentation/inelastic_view.h"

#include <cmath>
#include <sstream>

#include "platform/float_text.h"
#include "presentation/spectrum_quantity.h"
#include "records/acceleration_unit.h"

namespace nj {

namespace {

// `value` is left as it was when the text does not read or is too large for a double.
bool ReadNumber(const std::string& text, double& value) {
  long double extended = 0;
  if (!TryTextToFloat(text, extended) || !std::isfinite(static_cast<double>(extended)))
    return false;
  value = static_cast<double>(extended);
  return true;
}

}  // namespace

// Stops at the first field that fails. Only an empty note marks a usable reading: after a failure
// the targets before the bad one, or a rejected hardening, may still be in the result.
InelasticReading ReadInelasticTexts(InelasticKind kind, const InelasticTexts& texts) {
  InelasticReading reading;
  const bool ductility = kind == InelasticKind::kDuctility;
  const std::string caption = ductility ? "延性 Ductilities" : "强度比 Strengths fy/f0";
  // Splits at white space only, so unlike FieldListItems a ';' between two numbers stays in the
  // word, which then has to read as a single number.
  std::istringstream words(texts.targets);
  for (std::string word; words >> word;) {
    double value = 0;
    // The range is tested only once the word has read. A ductility of exactly 1 is accepted, a
    // strength of exactly 0 is not.
    const bool good = ReadNumber(word, value) && (ductility ? value >= 1 : value > 0);
    if (!good) {
      reading.note = caption + ": \"" + word + "\" " +
                     (ductility ? "不是 1 或以上的延性 is not a ductility of 1 or more"
                                : "不是正数 is not a positive number");
      return reading;
    }
    reading.targets.push_back(value);
  }
  if (reading.targets.empty()) {
    reading.note = caption + ": 至少一个 at least one is needed";
    return reading;
  }
  if (!ReadNumber(texts.hardening, reading.hardening) || reading.hardening < 0 ||
      reading.hardening >= 1) {
    reading.note = "硬化 Hardening: \"" + texts.hardening +
                   "\" 不是 0 到 1（不含 1）的比值 is not a ratio from 0 up to (not including) 1";
    return reading;
  }
  reading.method = texts.newmark ? InelasticMethod::kNewmark : InelasticMethod::kExact;
  return reading;
}

// One g converted to the record's unit, then scaled like the record's values: 980.665 cm/s² with a
// scale of 0.01 gives 9.80665.
double GravityInScaledUnits(AccelerationUnit unit, double scale) {
  const auto factor = AccelerationConversion(AccelerationUnit::kG, unit);
  return factor ? *factor * scale : 0;
}

std::vector<InelasticCurve> InelasticCurves(const InelasticSpectrum& spectrum, InelasticKind kind,
                                            DuctilityOrdinate ordinate) {
  std::vector<InelasticCurve> curves;
  const bool ductility = kind == InelasticKind::kDuctility;
  for (std::size_t d = 0; d < spectrum.dampings.size(); ++d)
    for (std::size_t t = 0; t < spectrum.targets.size(); ++t) {
      InelasticCurve curve;
      curve.name = (ductility ? "μ = " : "fy/f0 = ") + DisplayNumber(spectrum.targets[t], 4) +
                   ", ξ = " + DisplayNumber(spectrum.dampings[d], 4);
      for (std::size_t p = 0; p < spectrum.periods.size(); ++p) {
        const InelasticValues& v = spectrum.At(d, t, p);
        // Skips the period in both vectors, so periods[i] and values[i] keep belonging together.
        // Curves of one spectrum can therefore differ in length.
        if (!v.found) continue;
        double value = v.ductility;
        // A strength spectrum keeps the ductility and ignores `ordinate`. R_y is the inverse of
        // the strength ratio: fy_ratio 0.125 gives 8.
        if (ductility)
          value = ordinate == DuctilityOrdinate::kAy   ? v.Ay
                  : ordinate == DuctilityOrdinate::kCy ? v.Cy
                                                       : 1 / v.fy_ratio;
        curve.periods.push_back(spectrum.periods[p]);
        curve.values.push_back(value);
      }
      // Added even when no period was found, so the curve of damping d and target t stays at index
      // d * targets.size() + t.
      curves.push_back(std::move(curve));
    }
  return curves;
}

std::string InelasticAxisLabel(InelasticKind kind, DuctilityOrdinate ordinate,
                               AccelerationUnit unit, double scale) {
  if (kind == InelasticKind::kStrength) return "μ 延性 ductility";
  switch (ordinate) {
    case DuctilityOrdinate::kAy:
      return "A_y 屈服强度 yield strength (" + QuantityUnitText(unit, 0, scale) + ")";
    case DuctilityOrdinate::kCy:
      return "C_y 屈服强度系数 yield strength coefficient (A_y/g)";
    case DuctilityOrdinate::kRy:
      return "R_y 强度折减系数 strength reduction factor (f_0/f_y)";
  }
  // Reached only by a value outside the three enumerators, as each case above returns.
  return "";
}

}  // namespace nj
