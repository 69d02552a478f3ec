// Names and units of the spectral quantities.
#include "presentation/spectrum_quantity.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "presentation/working_unit.h"

namespace nj {

// The switch has no default, so compilers can warn when a new quantity lacks a case. The return
// after it serves only values outside the enumeration.
double QuantityValue(const SpectrumValues& ordinates, SpectrumQuantity quantity) {
  switch (quantity) {
    case SpectrumQuantity::kSA:
      return ordinates.SA;
    case SpectrumQuantity::kPSA:
      return ordinates.PSA;
    case SpectrumQuantity::kSV:
      return ordinates.SV;
    case SpectrumQuantity::kPSV:
      return ordinates.PSV;
    case SpectrumQuantity::kSD:
      return ordinates.SD;
  }
  return 0;
}

std::string_view QuantitySymbol(SpectrumQuantity quantity) {
  switch (quantity) {
    case SpectrumQuantity::kSA:
      return "SA";
    case SpectrumQuantity::kPSA:
      return "PSA";
    case SpectrumQuantity::kSV:
      return "SV";
    case SpectrumQuantity::kPSV:
      return "PSV";
    case SpectrumQuantity::kSD:
      return "SD";
  }
  return "";
}

std::string_view QuantityName(SpectrumQuantity quantity) {
  switch (quantity) {
    case SpectrumQuantity::kSA:
      return "谱加速度 spectral acceleration";
    case SpectrumQuantity::kPSA:
      return "拟谱加速度 pseudo-spectral acceleration";
    case SpectrumQuantity::kSV:
      return "谱速度 spectral velocity";
    case SpectrumQuantity::kPSV:
      return "拟谱速度 pseudo-spectral velocity";
    case SpectrumQuantity::kSD:
      return "谱位移 spectral displacement";
  }
  return "";
}

// Acceleration times seconds is velocity, times seconds squared displacement; this power lets one
// acceleration unit serve all five quantities.
int SecondsPower(SpectrumQuantity quantity) {
  switch (quantity) {
    case SpectrumQuantity::kSA:
    case SpectrumQuantity::kPSA:
      return 0;
    case SpectrumQuantity::kSV:
    case SpectrumQuantity::kPSV:
      return 1;
    case SpectrumQuantity::kSD:
      return 2;
  }
  return 0;
}

std::string QuantityUnitText(AccelerationUnit unit, int seconds_power, double scale_factor) {
  // Indexed directly by the power, which must therefore be 0, 1 or 2.
  static constexpr const char* kSeconds[3] = {"", "·s", "·s²"};
  // Decided before the factor is looked at, so no factor shows for an unknown unit.
  if (unit == AccelerationUnit::kUnknown)
    return std::string("记录单位 record units") + kSeconds[seconds_power];
  // A factor that converts the record into a unit puts the numbers in that unit.
  if (const auto scaled = ScaledUnit(unit, scale_factor, unit))
    return UnitTimesSeconds(*scaled, seconds_power);
  // For g, power 1 and factor 1000 this ends in " ×1000".
  return UnitTimesSeconds(unit, seconds_power) + " ×" + DisplayNumber(scale_factor, 6);
}

std::string QuantityAxisLabel(SpectrumQuantity quantity, AccelerationUnit unit,
                              double scale_factor) {
  return std::string(QuantitySymbol(quantity)) + " " + std::string(QuantityName(quantity)) + " (" +
         QuantityUnitText(unit, SecondsPower(quantity), scale_factor) + ")";
}

// Chooses between fixed and exponent form by magnitude. Non-finite values and zero are answered
// first, because log10 below has no usable result for them; negative zero also gives "0".
std::string DisplayNumber(double value, int digits) {
  if (!std::isfinite(value)) return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
  if (value == 0) return "0";
  const double magnitude = std::fabs(value);
  char buffer[64];
  if (magnitude >= 1e-4 && magnitude < 1e6) {
    // Fixed point with `digits` significant digits, trailing zeros dropped.
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    // For 0.0123 and 4 digits the exponent is -2, so 5 decimals give "0.01230", trimmed to
    // "0.0123". From 123456 the count would be negative; held at 0, all whole digits are shown.
    const int decimals = std::max(0, digits - 1 - exponent);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // Without a point the zeros count: 100 must not shrink to 1.
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    return text;
  }
  // 0.0000123 with 4 digits prints as "1.230e-05"; trimming the mantissa and rewriting the
  // exponent without padding gives "1.23e-5".
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  std::string text = buffer;
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  int exponent = 0;
  // std::from_chars accepts a minus sign but no plus, so a '+' is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  return mantissa + "e" + std::to_string(exponent);
}

}  // namespace nj
