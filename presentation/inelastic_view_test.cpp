/*
 * Checks the inelastic views on small hand-made input, without running the engine. Field texts go
 * in and either the parsed values or the exact note come out; a spectrum filled in by hand is
 * turned into curves under each ordinate and under both kinds, so the expected numbers can be
 * followed from the rows.
 */
#include "presentation/inelastic_view.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(InelasticViewTest, FieldsRead) {
  InelasticTexts texts;
  texts.targets = " 1  2.5 6 ";
  texts.hardening = "0.05";
  texts.newmark = true;
  const InelasticReading r = ReadInelasticTexts(InelasticKind::kDuctility, texts);
  EXPECT_EQ(r.note, "");
  EXPECT_EQ(r.targets, (std::vector<double>{1, 2.5, 6}));
  EXPECT_EQ(r.hardening, 0.05);
  EXPECT_EQ(r.method, InelasticMethod::kNewmark);

  struct Bad {
    InelasticKind kind;
    const char* targets;
    const char* hardening;
    const char* note;
  };
  // Each row passes the checks before the one it aims at, since the reading stops at the first
  // failure: the "2" in the first row is good and the note names only "0.5".
  const Bad bad[] = {
      {InelasticKind::kDuctility, "2 0.5", "0",
       "延性 Ductilities: \"0.5\" 不是 1 或以上的延性 is not a ductility of 1 or more"},
      {InelasticKind::kStrength, "0.5 0", "0",
       "强度比 Strengths fy/f0: \"0\" 不是正数 is not a positive number"},
      {InelasticKind::kStrength, " ", "0",
       "强度比 Strengths fy/f0: 至少一个 at least one is needed"},
      {InelasticKind::kDuctility, "2", "1",
       "硬化 Hardening: \"1\" 不是 0 到 1（不含 1）的比值 is not a ratio from 0 up to (not "
       "including) 1"},
  };
  for (const Bad& b : bad)
    EXPECT_EQ(ReadInelasticTexts(b.kind, {b.targets, b.hardening, false}).note, b.note);
}

TEST(InelasticViewTest, GravityInTheScaledNumbers) {
  EXPECT_EQ(GravityInScaledUnits(AccelerationUnit::kG, 1), 1);
  EXPECT_EQ(GravityInScaledUnits(AccelerationUnit::kG, 980.665), 980.665);
  // Compared with a tolerance of a few units in the last place, because the product with 0.01 is
  // rounded.
  EXPECT_DOUBLE_EQ(GravityInScaledUnits(AccelerationUnit::kCentimetrePerSecondSquared, 0.01),
                   9.80665);
  EXPECT_EQ(GravityInScaledUnits(AccelerationUnit::kUnknown, 1000), 0);
}

TEST(InelasticViewTest, CurvesOfEachDampingAndTargetLeaveOutWhatIsNotFound) {
  InelasticSpectrum s;
  s.periods = {0.5, 1};
  s.dampings = {0.05};
  s.targets = {2, 4};
  // One damping, two targets and two periods make four values, with the period running fastest: 0
  // and 1 belong to target 2, 2 and 3 to target 4. In each row the third number is the ductility,
  // the fourth fy_ratio, the seventh Ay and the eighth Cy.
  s.values.resize(4);
  s.values[0] = {true, 1, 2, 0.5, 0, 0, 3, 0.3};
  s.values[1] = {true, 1, 2, 0.25, 0, 0, 1.5, 0.15};
  // Target 4 has no result at T = 0.5, so its curve below starts at T = 1 with a single point.
  s.values[2] = {false};
  s.values[3] = {true, 2, 4, 0.125, 0, 0, 0.75, 0.075};
  const auto ay = InelasticCurves(s, InelasticKind::kDuctility, DuctilityOrdinate::kAy);
  ASSERT_EQ(ay.size(), 2u);
  EXPECT_EQ(ay[0].name, "μ = 2, ξ = 0.05");
  EXPECT_EQ(ay[0].values, (std::vector<double>{3, 1.5}));
  EXPECT_EQ(ay[1].periods, std::vector<double>{1});
  EXPECT_EQ(ay[1].values, std::vector<double>{0.75});
  const auto ry = InelasticCurves(s, InelasticKind::kDuctility, DuctilityOrdinate::kRy);
  // 1 / 0.5 = 2 and 1 / 0.25 = 4, from the fy_ratio of the first two values.
  EXPECT_EQ(ry[0].values, (std::vector<double>{2, 4}));
  const auto cy = InelasticCurves(s, InelasticKind::kDuctility, DuctilityOrdinate::kCy);
  EXPECT_EQ(cy[0].values, (std::vector<double>{0.3, 0.15}));
  // The values stay as they are; only the targets are now taken as strengths. The ordinate passed
  // next has no effect, and the curve shows the ductilities 2 and 2.
  s.targets = {0.5, 0.25};
  const auto mu = InelasticCurves(s, InelasticKind::kStrength, DuctilityOrdinate::kAy);
  EXPECT_EQ(mu[0].name, "fy/f0 = 0.5, ξ = 0.05");
  EXPECT_EQ(mu[0].values, (std::vector<double>{2, 2}));
  EXPECT_EQ(InelasticAxisLabel(InelasticKind::kDuctility, DuctilityOrdinate::kAy,
                               AccelerationUnit::kG, 1),
            "A_y 屈服强度 yield strength (g)");
}

}  // namespace
}  // namespace nj
