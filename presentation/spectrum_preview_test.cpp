#include "presentation/spectrum_preview.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

SpectrumSettings Settings(double dt, std::vector<double> periods) {
  SpectrumSettings s;
  s.dt = dt;
  s.scale = 2;
  s.dampings = {0.05, 0.02};
  s.periods = std::move(periods);
  return s;
}

TEST(SpectrumPreviewTest, KeepsThePeriodsOfOneSubStepForLongRecords) {
  // dt = 0.02 s: T = 0.2 s is the shortest period of one sub-step (10 × 0.02 / 0.2 = 1).
  const SpectrumSettings full = Settings(0.02, {0.01, 0.1, 0.19, 0.2, 0.5, 3});
  // 0.01 s takes 20 sub-steps: 200,000 samples make four million in a row.
  const auto preview = PreviewSettings(full, 200000);
  ASSERT_TRUE(preview.has_value());
  EXPECT_EQ(preview->periods, (std::vector<double>{0.2, 0.5, 3}));
  EXPECT_EQ(preview->dampings, full.dampings);
  EXPECT_EQ(preview->dt, full.dt);
  EXPECT_EQ(preview->scale, full.scale);
  EXPECT_FALSE(PreviewSettings(full, 199999).has_value());
}

TEST(SpectrumPreviewTest, NoneWhenItWouldHoldNoPeriodOrAll) {
  EXPECT_FALSE(PreviewSettings(Settings(0.02, {0.01, 0.05}), 1000000).has_value());
  EXPECT_FALSE(PreviewSettings(Settings(0.02, {0.2, 1, 10}), 100000000).has_value());
  // Period 0 (the peak ground acceleration) needs no refinement.
  EXPECT_EQ(PreviewSettings(Settings(0.02, {0, 0.01}), 1000000)->periods, (std::vector<double>{0}));
}

}  // namespace
}  // namespace nj
