/*
 * Pins the exact results of the spectrum quantity helpers: the unit text for a record unit, a
 * power of seconds and a scale, the axis labels, the ordinate picked from a SpectrumValues, and
 * the short numbers shown to the user. The first and last tests walk tables of cases and stream
 * the inputs, so a failing row can be told from its neighbours. The expected labels end in the
 * same unit texts as the first table, with the power of seconds following from the quantity. The
 * tests share no state.
 */
#include "presentation/spectrum_quantity.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(SpectrumQuantity, UnitsFollowTheRecordAndTheQuantity) {
  struct Case {
    AccelerationUnit unit;
    // Power of seconds by which the quantity differs from an acceleration: 0 for an acceleration,
    // 1 for a velocity, 2 for a displacement. Thus cm/s² becomes cm/s at 1 and cm at 2.
    int seconds_power;
    // Factor the record's numbers were multiplied by. On a record in g, 980.665 lands on cm/s²,
    // since 1 g is 980.665 cm/s², while 981 matches no conversion and is shown as a suffix.
    double scale;
    const char* text;
  } cases[] = {
      {AccelerationUnit::kG, 0, 1, "g"},
      {AccelerationUnit::kG, 1, 1, "g·s"},
      {AccelerationUnit::kG, 2, 1, "g·s²"},
      {AccelerationUnit::kCentimetrePerSecondSquared, 0, 1, "cm/s²"},
      {AccelerationUnit::kCentimetrePerSecondSquared, 1, 1, "cm/s"},
      {AccelerationUnit::kCentimetrePerSecondSquared, 2, 1, "cm"},
      {AccelerationUnit::kMetrePerSecondSquared, 0, 1, "m/s²"},
      {AccelerationUnit::kMetrePerSecondSquared, 1, 1, "m/s"},
      {AccelerationUnit::kMetrePerSecondSquared, 2, 1, "m"},
      {AccelerationUnit::kUnknown, 0, 1, "记录单位 record units"},
      {AccelerationUnit::kUnknown, 1, 1, "记录单位 record units·s"},
      {AccelerationUnit::kUnknown, 2, 1000, "记录单位 record units·s²"},
      // A known unit scaled by another factor no longer holds the numbers: it says so.
      {AccelerationUnit::kG, 0, 981, "g ×981"},
      {AccelerationUnit::kCentimetrePerSecondSquared, 2, 0.5, "cm ×0.5"},
      // A factor that converts the record into another unit puts the numbers in that unit.
      {AccelerationUnit::kG, 0, 980.665, "cm/s²"},
      {AccelerationUnit::kG, 2, 9.80665, "m"},
      {AccelerationUnit::kCentimetrePerSecondSquared, 1, 0.01, "m/s"},
      {AccelerationUnit::kMetrePerSecondSquared, 0, 100, "cm/s²"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuantityUnitText(c.unit, c.seconds_power, c.scale), c.text)
        << UnitCsvText(c.unit) << " " << c.seconds_power << " " << c.scale;
}

TEST(SpectrumQuantity, AxisLabelsNameTheQuantityAndItsUnit) {
  EXPECT_EQ(QuantityAxisLabel(SpectrumQuantity::kSA, AccelerationUnit::kG, 1),
            "SA 谱加速度 spectral acceleration (g)");
  EXPECT_EQ(QuantityAxisLabel(SpectrumQuantity::kPSA, AccelerationUnit::kG, 1),
            "PSA 拟谱加速度 pseudo-spectral acceleration (g)");
  EXPECT_EQ(
      QuantityAxisLabel(SpectrumQuantity::kSV, AccelerationUnit::kCentimetrePerSecondSquared, 1),
      "SV 谱速度 spectral velocity (cm/s)");
  // The unknown unit shows no factor: 1000 adds no suffix here, and the velocity adds only the ·s.
  EXPECT_EQ(QuantityAxisLabel(SpectrumQuantity::kPSV, AccelerationUnit::kUnknown, 1000),
            "PSV 拟谱速度 pseudo-spectral velocity (记录单位 record units·s)");
  EXPECT_EQ(QuantityAxisLabel(SpectrumQuantity::kSD, AccelerationUnit::kMetrePerSecondSquared, 1),
            "SD 谱位移 spectral displacement (m)");
}

TEST(SpectrumQuantity, ValueTakesTheQuantitysOrdinate) {
  SpectrumValues values;
  // Five different values, so an ordinate taken from the wrong field cannot pass by chance.
  values.SA = 1, values.PSA = 2, values.SV = 3, values.PSV = 4, values.SD = 5;
  EXPECT_EQ(QuantityValue(values, SpectrumQuantity::kSA), 1);
  EXPECT_EQ(QuantityValue(values, SpectrumQuantity::kPSA), 2);
  EXPECT_EQ(QuantityValue(values, SpectrumQuantity::kSV), 3);
  EXPECT_EQ(QuantityValue(values, SpectrumQuantity::kPSV), 4);
  EXPECT_EQ(QuantityValue(values, SpectrumQuantity::kSD), 5);
}

TEST(SpectrumQuantity, DisplayNumbers) {
  struct Case {
    double value;
    // Significant digits, not decimals: 574.8123 at 4 gives 574.8. Trailing zeros go, so 9.99996
    // rounds up to a bare 10, and 100000 at 3 still prints in full.
    int digits;
    const char* text;
  } cases[] = {
      {1.9264, 4, "1.926"},  {574.8123, 4, "574.8"},  {0.01, 4, "0.01"},
      {10, 4, "10"},         {9.99996, 4, "10"},      {0.000123456, 4, "0.0001235"},
      {2.5e-6, 4, "2.5e-6"}, {1234567, 4, "1.235e6"}, {0, 4, "0"},
      {-0.5, 4, "-0.5"},     {100000, 3, "100000"},   {0.05, 4, "0.05"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayNumber(c.value, c.digits), c.text) << c.value;
}

}  // namespace
}  // namespace nj
