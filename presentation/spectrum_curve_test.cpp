#include "presentation/spectrum_curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nj {
namespace {

const std::vector<double> kPeriods = {0.1, 1, 10};
const std::vector<double> kValues = {2, 8, 4};

TEST(SpectrumCurve, AtThePointsTheValuesThemselves) {
  for (bool log_period : {false, true})
    for (std::size_t i = 0; i < kPeriods.size(); ++i)
      EXPECT_EQ(CurveValueAt(kPeriods, kValues, kPeriods[i], log_period, false), kValues[i]);
}

TEST(SpectrumCurve, BetweenPointsStraightAsDrawn) {
  // Half-way on a logarithmic axis is the geometric mean of the periods.
  EXPECT_DOUBLE_EQ(*CurveValueAt(kPeriods, kValues, std::sqrt(0.1), true, false), 5);
  // On a linear axis, half-way is the arithmetic mean.
  EXPECT_DOUBLE_EQ(*CurveValueAt(kPeriods, kValues, 5.5, false, false), 6);
  // Log-log (tripartite): the geometric mean of the values.
  EXPECT_DOUBLE_EQ(*CurveValueAt(kPeriods, kValues, std::sqrt(0.1), true, true), 4);
}

TEST(SpectrumCurve, NothingOutsideOrWhereTheAxisCannotDraw) {
  EXPECT_FALSE(CurveValueAt(kPeriods, kValues, 0.05, true, false));
  EXPECT_FALSE(CurveValueAt(kPeriods, kValues, 11, true, false));
  EXPECT_FALSE(CurveValueAt(kPeriods, kValues, std::nan(""), true, false));
  EXPECT_FALSE(CurveValueAt({}, {}, 1, true, false));
  // A zero ordinate has no place on a logarithmic value axis.
  EXPECT_FALSE(CurveValueAt({0.1, 1}, {0, 1}, 0.5, true, true));
}

}  // namespace
}  // namespace nj
