#include "measures/cumulative_absolute_velocity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace nj {
namespace {

// Steps integrated exactly; a step that changes sign is two triangles: 1 -> -1 over 1 s holds
// 0.25 + 0.25, and 2 -> -1 over 3 s crosses zero at 2 s: 2*2/2 + 1*1/2.
TEST(CumulativeAbsoluteVelocity, StepsAndTriangles) {
  struct Case {
    std::vector<double> a;
    double dt, expected;
  } cases[] = {
      {{1, -1}, 1, 0.5}, {{2, -1}, 3, 2.5},        {{1, 1}, 1, 1}, {{-1, -3}, 0.5, 1},
      {{0, -2}, 1, 1},   {{1, -1, 1, -1}, 1, 1.5}, {{5}, 0.01, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CumulativeAbsoluteVelocity(c.a, c.dt), c.expected) << c.expected;
}

// Only the part of the line at or above the threshold counts; the step is cut where the line
// crosses it. Threshold 1: 0 -> 2 over 1 s counts from 0.5 s, (2 + 1)/2 * 0.5; 3 -> -3 over
// 2 s counts 2/3 s on each side, (3 + 1)/2 * 2/3 twice.
TEST(CumulativeAbsoluteVelocityAbove, PartialStepsExact) {
  struct Case {
    std::vector<double> a;
    double dt, expected;
  } cases[] = {
      {{0, 2}, 1, 0.75}, {{3, -3}, 2, 8.0 / 3}, {{0.5, -0.5}, 1, 0},
      {{1, 1}, 1, 1},    {{2, 0, 2}, 1, 1.5},   {{-4, 4}, 1, 1.875},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CumulativeAbsoluteVelocityAbove(c.a, c.dt, 1), c.expected) << c.expected;
}

// A sine with M samples a cycle (zeros on samples): each half cycle holds the trapezoid sum
// h * A * cot(pi/M), exactly, close to 2 A P / pi a cycle.
TEST(CumulativeAbsoluteVelocity, SineOfWholeCycles) {
  const int per_cycle = 64, cycles = 10;
  const double amplitude = 1.2, period = 0.64, dt = period / per_cycle;
  std::vector<double> a(per_cycle * cycles + 1);
  for (std::size_t i = 0; i < a.size(); ++i)
    a[i] = amplitude * std::sin(2 * std::numbers::pi * static_cast<double>(i) / per_cycle);
  const double cav = CumulativeAbsoluteVelocity(a, dt);
  EXPECT_NEAR(cav, 2 * cycles * dt * amplitude / std::tan(std::numbers::pi / per_cycle), 1e-13);
  // The sine itself, within the relative (pi / M)^2 / 3 of the linear interpolation.
  EXPECT_NEAR(cav, cycles * 2 * amplitude * period / std::numbers::pi, 1e-3 * cav);
  // Threshold zero is CAV itself.
  EXPECT_EQ(CumulativeAbsoluteVelocityAbove(a, dt, 0), cav);
  EXPECT_LT(CumulativeAbsoluteVelocityAbove(a, dt, 0.1), cav);
}

}  // namespace
}  // namespace nj
