#include "measures/strong_motion_duration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "testing/test_support.h"

namespace nj {
namespace {

TEST(BracketedDuration, FirstToLastSampleAtOrAboveTheThreshold) {
  struct Case {
    std::vector<double> a;
    double dt, threshold, expected;
  } cases[] = {
      {{0, 0.01, 0.06, 0.02, -0.07, 0.01, 0}, 0.02, 0.05, 0.04},  // samples 2 to 4
      {{0, 0.01, -0.049, 0.02}, 0.02, 0.05, 0},                   // never reached
      {{0, 0.05, 0, 0, 0, -0.05, 0}, 0.01, 0.05, 0.04},           // reaching counts
      {{0, 0, 0.2, 0, 0}, 0.01, 0.05, 0},                         // one sample: no duration
      {{-1}, 0.01, 0.5, 0},                                       // one-sample record
  };
  for (const Case& c : cases)
    EXPECT_EQ(BracketedDuration(c.a, c.dt, c.threshold), c.expected) << c.expected;
}

// The duration is the decimal time step times the count of steps, rounded once.
TEST(BracketedDuration, DecimalTimes) {
  std::vector<double> a(400, 0.0);
  a[1] = 1;
  a[302] = -1;
  EXPECT_EQ(BracketedDuration(a, 0.01, 0.5), 3.01);
}

TEST(BracketedDuration, RefusesAThresholdNotPositive) {
  const std::vector<double> a = {1, 2};
  for (double t : {0.0, -1.0, std::nan("")})
    EXPECT_ERROR_MESSAGE(BracketedDuration(a, 0.01, t),
                         "The bracketed-duration threshold must be a positive number");
}

// GB 50011's effective duration: the threshold is 10 % of PGA, a negative peak as well.
TEST(EffectiveDuration, TenPercentOfPga) {
  struct Case {
    std::vector<double> a;
    double expected;
  } cases[] = {
      {{0, 0.1, 1, 0, 0.1, 0.09}, 0.03},    // samples 1 to 4
      {{0.05, 0, -2, 0, 0.19, 0.2}, 0.03},  // samples 2 to 5; 0.19 is below 0.2
      {{0, 0, 0, 0}, 0},                    // no motion: no duration
      {{7}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(EffectiveDuration(c.a, 0.01), c.expected) << c.expected;
}

}  // namespace
}  // namespace nj
