#include "measures/arias_intensity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace nj {
namespace {

constexpr double kPi = std::numbers::pi;

std::vector<double> Sine(int per_cycle, int cycles, double amplitude) {
  std::vector<double> a(static_cast<std::size_t>(per_cycle * cycles) + 1);
  for (std::size_t i = 0; i < a.size(); ++i)
    a[i] = amplitude * std::sin(2 * kPi * static_cast<double>(i) / per_cycle);
  return a;
}

// Over one step a^2 of the line from a0 to a1 integrates to h (a0^2 + a0 a1 + a1^2) / 3: for
// 1 to -1 over 3 s that is 1 (a trapezoid of the squares would say 3).
TEST(AriasIntensity, ExactForTheLineBetweenSamples) {
  const std::vector<double> a = {1, -1};
  EXPECT_EQ(SquaredAccelerationIntegral(a, 3), 1.0L);
  EXPECT_DOUBLE_EQ(AriasIntensity(a, 3, 1), kPi / (2 * 9.80665));
  EXPECT_DOUBLE_EQ(AriasIntensity(a, 3, 0.01), kPi / (2 * 9.80665) * 1e-4);
}

// A sine of amplitude A in g with M samples a cycle: the piecewise-linear record has
// E = cycles * P * A^2 (2 + cos(2 pi / M)) / 6 exactly (g^2 s), close to A^2 T / 2 of the sine.
TEST(AriasIntensity, SineOfWholeCycles) {
  const int per_cycle = 200, cycles = 20;
  const double amplitude = 0.3, period = 0.5, dt = period / per_cycle, g = 9.80665;
  const std::vector<double> a = Sine(per_cycle, cycles, amplitude);
  const double energy =
      cycles * period * amplitude * amplitude * (2 + std::cos(2 * kPi / per_cycle)) / 6;
  const double arias = AriasIntensity(a, dt, g);
  EXPECT_NEAR(arias, kPi / (2 * g) * energy * g * g, 1e-13);
  // The sine itself, within the relative (2 pi / M)^2 / 6 of the linear interpolation.
  EXPECT_NEAR(arias, kPi / 2 * g * amplitude * amplitude * cycles * period / 2, 2e-4 * arias);
}

// A stationary sine of 20 whole cycles (a multiple of 4 samples a cycle) puts the same energy in
// every quarter cycle, so H reaches 0.05 at 1 cycle, 0.75 at 15 and 0.95 at 19: D5-75 = 14 P,
// D5-95 = 18 P.
TEST(SignificantDurations, SineOfWholeCycles) {
  const int per_cycle = 100, cycles = 20;
  const double period = 1.0, dt = period / per_cycle;
  const auto d = ComputeSignificantDurations(Sine(per_cycle, cycles, 0.7), dt);
  ASSERT_TRUE(d);
  EXPECT_NEAR(d->d5_75, 14 * period, 1e-9);
  EXPECT_NEAR(d->d5_95, 18 * period, 1e-9);
}

// A constant record has H(t) = t / T, so each crossing lies inside a step and is found by
// interpolation: t(0.05) = 0.05 T, not the next sample.
TEST(SignificantDurations, CrossingsInterpolatedBetweenSamples) {
  const std::vector<double> a(11, -2.0);
  const auto d = ComputeSignificantDurations(a, 0.1);  // T = 1 s
  ASSERT_TRUE(d);
  EXPECT_NEAR(d->d5_75, 0.7, 1e-15);
  EXPECT_NEAR(d->d5_95, 0.9, 1e-15);
}

// A burst after silence: a line 0 -> 1 -> 0 over samples 10-12 (0.5 s apart) holds all the
// energy, half in each step, so H is 0, 0.5, 1 at samples 10, 11, 12 and, interpolated between
// them, reaches 0.05 at 5.05 s, 0.75 at 5.75 s and 0.95 at 5.95 s.
TEST(SignificantDurations, BurstAfterSilence) {
  std::vector<double> a(21, 0.0);
  a[11] = 1;
  const auto d = ComputeSignificantDurations(a, 0.5);
  ASSERT_TRUE(d);
  EXPECT_NEAR(d->d5_75, 0.70, 1e-15);
  EXPECT_NEAR(d->d5_95, 0.90, 1e-15);
}

TEST(HusidCurve, FromZeroToOneAndNeverFalling) {
  const std::vector<double> a = Sine(40, 3, 1.5);
  const std::vector<double> h = HusidCurve(a, 0.01);
  ASSERT_EQ(h.size(), a.size());
  EXPECT_EQ(h.front(), 0.0);
  EXPECT_EQ(h.back(), 1.0);
  for (std::size_t i = 1; i < h.size(); ++i) EXPECT_LE(h[i - 1], h[i]) << i;
  EXPECT_NEAR(h[60], 0.5, 1e-12);  // half of the cycles
}

TEST(SignificantDurations, NoneWithoutEnergy) {
  const std::vector<double> one = {3}, zeros(50, 0.0);
  EXPECT_FALSE(ComputeSignificantDurations(one, 0.01));
  EXPECT_FALSE(ComputeSignificantDurations(zeros, 0.01));
  EXPECT_TRUE(HusidCurve(zeros, 0.01).empty());
  EXPECT_EQ(AriasIntensity(one, 0.01, 1), 0.0);
}

}  // namespace
}  // namespace nj
