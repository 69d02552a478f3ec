// Tests of the record reader over small files made for them (tests/data/records/) and texts
// written here.
#include "engine/record_reader.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace nj {
namespace {

TEST(RecordReader, PlainOneValuePerLine) {
  const Record r = ReadRecordBytes("0.1\r\n-0.25\r\n0.05\r\n", "a.txt");
  ASSERT_EQ(r.samples.size(), 3u);
  // The L suffix matters: where long double is wider than double, a sample first rounded to double
  // would differ from 0.1L and fail here.
  EXPECT_EQ(r.samples[0], 0.1L);
  EXPECT_EQ(r.samples[1], -0.25L);
  EXPECT_EQ(r.samples[2], 0.05L);
  EXPECT_FALSE(r.dt);
  EXPECT_EQ(r.unit, AccelerationUnit::kUnknown);
}

TEST(RecordReader, ScaleSamplesRoundsOnceAndOverflows) {
  const std::vector<double> scaled = ScaleSamples({0.1L, -0.25L}, 1000);
  // The expected value forms the product in long double and rounds it once, as the scaling must.
  EXPECT_EQ(scaled[0], static_cast<double>(0.1L * 1000.0L));
  EXPECT_EQ(scaled[1], -250.0);
  try {
    // The product 1e600 exceeds the largest double, about 1.8e308, so this must throw.
    ScaleSamples({1e300L}, 1e300);
    // Reached only when nothing was thrown; FAIL records the failure and leaves the test.
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

TEST(RecordReader, UnitTexts) {
  EXPECT_EQ(UnitCsvText(AccelerationUnit::kUnknown), "");
  EXPECT_EQ(UnitCsvText(AccelerationUnit::kG), "g");
  EXPECT_EQ(UnitCsvText(AccelerationUnit::kCentimetrePerSecondSquared), "cm/s^2");
  EXPECT_EQ(UnitCsvText(AccelerationUnit::kMetrePerSecondSquared), "m/s^2");
}

}  // namespace
}  // namespace nj
