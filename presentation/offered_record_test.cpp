#include "presentation/offered_record.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

// The factor into the working unit when both units are known, the suite's scale alone when
// not; the record's own unit and time step kept.
TEST(OfferedRecordTest, FactorIsTheScaleTimesTheConversionIntoTheWorkingUnit) {
  struct Case {
    AccelerationUnit unit;
    std::optional<AccelerationUnit> working;
    double factor;
  };
  const Case cases[] = {
      {AccelerationUnit::kG, AccelerationUnit::kCentimetrePerSecondSquared, 2 * 980.665},
      {AccelerationUnit::kG, AccelerationUnit::kMetrePerSecondSquared, 2 * 9.80665},
      {AccelerationUnit::kCentimetrePerSecondSquared, AccelerationUnit::kCentimetrePerSecondSquared,
       2},
      {AccelerationUnit::kUnknown, AccelerationUnit::kCentimetrePerSecondSquared, 2},
      {AccelerationUnit::kG, std::nullopt, 2},
  };
  for (const Case& c : cases) {
    auto loaded = std::make_shared<LoadedSuiteRecord>();
    loaded->record.samples = {0.5L, -0.25L, 0.125L};
    loaded->scaled.name = "a.AT2";
    loaded->scaled.dt = 0.005;
    loaded->scaled.unit = c.unit;
    loaded->scale = 2;
    const SpectrumRecord r = OfferedRecord(loaded, c.working);
    EXPECT_EQ(r.path, "a.AT2");
    EXPECT_EQ(r.unit, c.unit);
    ASSERT_TRUE(r.dt);
    EXPECT_EQ(*r.dt, 0.005);
    EXPECT_EQ(r.import_scale, c.factor);
    EXPECT_EQ(r.unscaled.get(), &loaded->record.samples);  // shared, not copied
    const auto scaled = SamplesFor(r, r.import_scale);     // as the overlay scales it
    ASSERT_EQ(scaled->size(), 3u);
    EXPECT_EQ((*scaled)[1], -0.25 * c.factor);
  }
}

}  // namespace
}  // namespace nj
