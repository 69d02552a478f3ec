/*
 * Checks how the combined routine fills, scales or leaves empty its results as the options change.
 * A smooth synthetic record, generated at a chosen scale, serves the tests that compare units or
 * look for empty fields, while records of a few samples pin the threshold conversions to values
 * worked by hand. Refused options are matched by their full message.
 */
#include "measures/ground_motion_measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "measures/arias_intensity.h"
#include "measures/cumulative_absolute_velocity.h"
#include "measures/strong_motion_duration.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// The envelope t * exp(-t/2) starts at zero, peaks at t = 2 s and then decays. Scale multiplies
// every sample, so it changes the size of the motion but not its shape.
std::vector<double> Record(std::size_t n, double dt, double scale) {
  std::vector<double> a(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * dt;
    a[i] = scale * t * std::exp(-0.5 * t) * (std::sin(6.0 * t) + 0.4 * std::sin(23.0 * t));
  }
  return a;
}

bool HasNoteContaining(const GroundMotionMeasures& m, const std::string& text) {
  return std::any_of(m.notes.begin(), m.notes.end(),
                     [&](const std::string& n) { return n.find(text) != std::string::npos; });
}

TEST(GroundMotionMeasures, UnknownUnitLeavesTheUnitMeasuresEmpty) {
  const std::vector<double> a = Record(1000, 0.01, 0.3);
  MeasureOptions o;
  o.dt = 0.01;
  // Saves the costly spectrum and is also what leaves si and asi empty below.
  o.spectrum_intensities = false;
  const GroundMotionMeasures m = ComputeGroundMotionMeasures(a, o);
  EXPECT_FALSE(m.arias);
  EXPECT_FALSE(m.bracketed);
  EXPECT_FALSE(m.cav5);
  EXPECT_FALSE(m.si);
  EXPECT_FALSE(m.asi);
  // These are times at fractions of the record's own total energy, so the unit cancels out.
  EXPECT_TRUE(m.d5_75 && m.d5_95);
  EXPECT_GT(m.effective, 0);
  EXPECT_GT(m.cav, 0);
  EXPECT_TRUE(HasNoteContaining(m, "unit is unknown"));
  EXPECT_TRUE(HasNoteContaining(m, "without baseline correction"));
}

// The same motion in g and in cm/s^2: the unit measures agree, the others scale with the unit.
TEST(GroundMotionMeasures, SameMotionInTwoUnits) {
  const double dt = 0.01;
  const std::vector<double> in_g = Record(1500, dt, 0.4);
  std::vector<double> in_gal(in_g);
  // 1 g is 980.665 cm/s^2, and 980.665 * 0.01 = 9.80665, so both records describe one motion.
  for (double& x : in_gal) x *= 980.665;
  MeasureOptions o;
  o.dt = dt;
  o.unit_in_mps2 = 9.80665;
  o.threads = 1;
  const GroundMotionMeasures g = ComputeGroundMotionMeasures(in_g, o);
  o.unit_in_mps2 = 0.01;
  const GroundMotionMeasures gal = ComputeGroundMotionMeasures(in_gal, o);
  ASSERT_TRUE(g.arias && gal.arias && g.bracketed && gal.bracketed && g.cav5 && gal.cav5);
  // The tolerances are relative because scaling the samples rounds each of them.
  EXPECT_NEAR(*gal.arias, *g.arias, 1e-14 * *g.arias);
  // Exact equality can hold because the bracket runs from sample to sample, not between
  // interpolated crossings.
  EXPECT_EQ(*gal.bracketed, *g.bracketed);
  EXPECT_GT(*g.bracketed, 0);
  EXPECT_NEAR(*gal.cav5, *g.cav5 * 980.665, 1e-12 * *gal.cav5);
  // Strictly less: the record starts from zero, so some of it lies below the CAV5 threshold.
  EXPECT_LT(*g.cav5, g.cav);
  EXPECT_NEAR(gal.pga, g.pga * 980.665, 1e-12 * gal.pga);
  EXPECT_NEAR(*gal.si, *g.si * 980.665, 1e-12 * *gal.si);
  EXPECT_NEAR(*gal.asi, *g.asi * 980.665, 1e-12 * *gal.asi);
  EXPECT_EQ(gal.effective, g.effective);
  EXPECT_EQ(*gal.d5_95, *g.d5_95);
  EXPECT_FALSE(HasNoteContaining(g, "unit is unknown"));
}

// The bracket threshold is in g whatever the record's unit: 0.05 g is 49.03325 cm/s^2.
TEST(GroundMotionMeasures, BracketThresholdInG) {
  // 49.0 falls just short of 49.03325 and 49.04 just passes it, so a small error in the conversion
  // would move an end of the bracket. The -60 counts by its magnitude.
  const std::vector<double> a = {0, 49.0, 0, 49.1, 0, -60, 0, 49.04, 0};
  MeasureOptions o;
  o.dt = 0.02;
  o.unit_in_mps2 = 0.01;
  o.spectrum_intensities = false;
  EXPECT_EQ(*ComputeGroundMotionMeasures(a, o).bracketed, 0.08);  // samples 3 to 7
  // 0.06 g is 58.8399 cm/s^2, which only |-60| reaches; first and last crossing are then the same
  // sample.
  o.bracket_threshold_g = 0.06;
  EXPECT_EQ(*ComputeGroundMotionMeasures(a, o).bracketed, 0.0);  // sample 5 alone
}

// CAV5's threshold is 5 cm/s^2: a line from 0 to 10 cm/s^2 over 1 s counts from 0.5 s.
TEST(GroundMotionMeasures, Cav5ThresholdFiveGal) {
  const std::vector<double> gal = {0, 10}, g = {0, 10 / 980.665};
  MeasureOptions o;
  o.dt = 1;
  o.spectrum_intensities = false;
  o.unit_in_mps2 = 0.01;
  // From 5 to 10 over the last 0.5 s: (5 + 10) / 2 * 0.5 = 3.75.
  EXPECT_DOUBLE_EQ(*ComputeGroundMotionMeasures(gal, o).cav5, 3.75);
  o.unit_in_mps2 = 9.80665;
  // The threshold and the record shrink by the same factor, so the cut stays at 0.5 s.
  EXPECT_DOUBLE_EQ(*ComputeGroundMotionMeasures(g, o).cav5, 3.75 / 980.665);
}

// One sample has no step to integrate over, so the integrals are zero but present, while D5-75 and
// D5-95 are empty.
TEST(GroundMotionMeasures, OneSampleRecord) {
  const std::vector<double> a = {-0.2};
  MeasureOptions o;
  o.dt = 0.01;
  o.unit_in_mps2 = 9.80665;
  const GroundMotionMeasures m = ComputeGroundMotionMeasures(a, o);
  EXPECT_EQ(m.pga, 0.2);
  EXPECT_EQ(m.time_pga, 0.0);
  EXPECT_EQ(m.pgv, 0.0);
  EXPECT_EQ(m.pgd, 0.0);
  EXPECT_EQ(*m.arias, 0.0);
  EXPECT_FALSE(m.d5_75);
  EXPECT_FALSE(m.d5_95);
  EXPECT_EQ(*m.bracketed, 0.0);
  EXPECT_EQ(m.effective, 0.0);
  EXPECT_EQ(m.cav, 0.0);
  EXPECT_EQ(*m.cav5, 0.0);
  EXPECT_EQ(*m.si, 0.0);
  EXPECT_EQ(*m.asi, 0.0);
  EXPECT_TRUE(HasNoteContaining(m, "no D5-75"));
}

// Each bad value is put right before the next is set, so one fault is tested at a time. A unit of
// 0 is refused, unlike an empty one.
TEST(GroundMotionMeasures, RefusedOptions) {
  const std::vector<double> a = {0, 1, 0};
  MeasureOptions o;
  o.dt = 0.01;
  o.unit_in_mps2 = 0;
  EXPECT_ERROR_MESSAGE(ComputeGroundMotionMeasures(a, o),
                       "The size of the record's unit must be a positive number of m/s^2, not 0");
  o.unit_in_mps2 = 1;
  o.bracket_threshold_g = -0.05;
  EXPECT_ERROR_MESSAGE(
      ComputeGroundMotionMeasures(a, o),
      "The bracketed-duration threshold must be a positive number of g, not -0.05");
  o.bracket_threshold_g = 0.05;
  o.dt = -1;
  EXPECT_ERROR_MESSAGE(ComputeGroundMotionMeasures(a, o),
                       "The time step must be a positive number of seconds, not -1");
}

}  // namespace
}  // namespace nj
