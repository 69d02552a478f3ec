#include "presentation/spectrum_quantity.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(SpectrumQuantity, UnitsFollowTheRecordAndTheQuantity) {
  struct Case {
    const char* unit;
    int seconds_power;
    double scale;
    const char* text;
  } cases[] = {
      {"g", 0, 1, "g"},
      {"g", 1, 1, "g·s"},
      {"g", 2, 1, "g·s²"},
      {"cm/s^2", 0, 1, "cm/s²"},
      {"cm/s^2", 1, 1, "cm/s"},
      {"cm/s^2", 2, 1, "cm"},
      {"m/s^2", 0, 1, "m/s²"},
      {"m/s^2", 1, 1, "m/s"},
      {"m/s^2", 2, 1, "m"},
      {"", 0, 1, "record units"},
      {"", 1, 1, "record units·s"},
      {"", 2, 1000, "record units·s²"},
      // A known unit scaled by another factor no longer holds the numbers: it says so.
      {"g", 0, 981, "g, scaled × 981"},
      {"cm/s^2", 2, 0.5, "cm, scaled × 0.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuantityUnitText(c.unit, c.seconds_power, c.scale), c.text)
        << c.unit << " " << c.seconds_power << " " << c.scale;
}

TEST(SpectrumQuantity, AxisLabelsNameTheQuantityAndItsUnit) {
  EXPECT_EQ(QuantityAxisLabel(SpectrumQuantity::kSA, "g", 1), "SA, spectral acceleration (g)");
  EXPECT_EQ(QuantityAxisLabel(SpectrumQuantity::kPSA, "g", 1),
            "PSA, pseudo-spectral acceleration (g)");
  EXPECT_EQ(QuantityAxisLabel(SpectrumQuantity::kSV, "cm/s^2", 1), "SV, spectral velocity (cm/s)");
  EXPECT_EQ(QuantityAxisLabel(SpectrumQuantity::kPSV, "", 1000),
            "PSV, pseudo-spectral velocity (record units·s)");
  EXPECT_EQ(QuantityAxisLabel(SpectrumQuantity::kSD, "m/s^2", 1), "SD, spectral displacement (m)");
}

TEST(SpectrumQuantity, ValueTakesTheQuantitysOrdinate) {
  SpectrumValues values;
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
