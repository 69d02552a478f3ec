#include "measures/peak_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "testing/test_support.h"

namespace nj {
namespace {

// A constant acceleration c integrates to v = c*t and d = c*t^2/2, exactly at every sample: with
// binary fractions every term is exact, so the values are pinned bit for bit.
TEST(IntegrateFromRest, ConstantGivesExactRampAndParabola) {
  const double c = 0.5, dt = 0.25;
  const std::vector<double> a(9, c);
  const GroundVelocityDisplacement vd = IntegrateFromRest(a, dt);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double t = static_cast<double>(i) * dt;
    EXPECT_EQ(vd.velocity[i], c * t) << i;
    EXPECT_EQ(vd.displacement[i], c * t * t / 2) << i;
  }
  const PeakMotion p = ComputePeakMotion(a, dt);
  EXPECT_EQ(p.pgv, 1.0);
  EXPECT_EQ(p.pgd, 1.0);
}

// A ramp a = t is linear between its samples, so v = t^2/2 and d = t^3/6 hold at the samples
// (a trapezoid rule for d, or a rectangle rule for v, would miss them).
TEST(IntegrateFromRest, RampGivesCubic) {
  const double dt = 0.125;
  std::vector<double> a;
  for (int i = 0; i <= 24; ++i) a.push_back(i * dt);
  const GroundVelocityDisplacement vd = IntegrateFromRest(a, dt);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double t = a[i];
    EXPECT_EQ(vd.velocity[i], t * t / 2) << i;
    EXPECT_DOUBLE_EQ(vd.displacement[i], t * t * t / 6) << i;
  }
}

// A triangular pulse of height 1 and base 2 s, then rest: v = 1 after it, d(2) = 1 and then
// d grows by 1 per second: PGV = 1, PGD = d(4) = 3.
TEST(ComputePeakMotion, TriangularPulseThenRest) {
  const std::vector<double> a = {0, 0.5, 1, 0.5, 0, 0, 0, 0, 0};
  const PeakMotion p = ComputePeakMotion(a, 0.5);
  EXPECT_EQ(p.pga, 1.0);
  EXPECT_EQ(p.pga_index, 2u);
  EXPECT_EQ(p.time_pga, 1.0);
  EXPECT_EQ(p.pgv, 1.0);
  EXPECT_DOUBLE_EQ(p.pgd, 3.0);
}

// PGA is max|a|: a negative peak counts, and its first sample gives the time.
TEST(ComputePeakMotion, NegativePeakAndFirstOfEqualPeaks) {
  const std::vector<double> a = {0, 1, -3, 2.5, 3, -3};
  const PeakMotion p = ComputePeakMotion(a, 0.02);
  EXPECT_EQ(p.pga, 3.0);
  EXPECT_EQ(p.pga_index, 2u);
  EXPECT_EQ(p.time_pga, 0.04);
}

TEST(ComputePeakMotion, OneSample) {
  const std::vector<double> a = {-2.5};
  const PeakMotion p = ComputePeakMotion(a, 0.01);
  EXPECT_EQ(p.pga, 2.5);
  EXPECT_EQ(p.time_pga, 0.0);
  EXPECT_EQ(p.pgv, 0.0);
  EXPECT_EQ(p.pgd, 0.0);
}

// The sample time is the decimal time step times the index, rounded once (201 * 0.02 in binary
// is 4.0200000000000005).
TEST(ComputePeakMotion, TimeOfPeakIsTheDecimalSampleTime) {
  std::vector<double> a(300, 0.0);
  a[201] = -1;
  EXPECT_EQ(ComputePeakMotion(a, 0.02).time_pga, 4.02);
}

// a = A sin(w t) over whole cycles: v = A/w (1 - cos w t) peaks at 2A/w. The record is linear
// between 400 samples a cycle, so its velocity at the half cycles is the trapezoid rule's,
// 2A/w * (pi/M) / tan(pi/M) with M = 400 samples a cycle, exactly.
TEST(ComputePeakMotion, SineOfWholeCycles) {
  const int per_cycle = 400, cycles = 5;
  const double amplitude = 0.3, period = 0.8, dt = period / per_cycle;
  std::vector<double> a(per_cycle * cycles + 1);
  for (std::size_t i = 0; i < a.size(); ++i)
    a[i] = amplitude * std::sin(2 * std::numbers::pi * static_cast<double>(i) / per_cycle);
  const double w = 2 * std::numbers::pi / period, x = std::numbers::pi / per_cycle;
  const PeakMotion p = ComputePeakMotion(a, dt);
  EXPECT_NEAR(p.pgv, 2 * amplitude / w * x / std::tan(x), 1e-14);
  EXPECT_NEAR(p.pgv, 2 * amplitude / w, 1e-5);  // the sine itself, within M^-2
}

TEST(ComputePeakMotion, RefusedInput) {
  const std::vector<double> none, one = {1}, bad = {1, NAN};
  EXPECT_ERROR_MESSAGE(ComputePeakMotion(none, 0.01), "The record has no samples");
  EXPECT_ERROR_MESSAGE(ComputePeakMotion(one, 0),
                       "The time step must be a positive number of seconds, not 0");
  EXPECT_ERROR_MESSAGE(ComputePeakMotion(bad, 0.01),
                       "The record holds a sample that is not a finite number");
}

}  // namespace
}  // namespace nj
