#include "presentation/tripartite_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace nj {
namespace {

// Relative tolerance of points computed through log10 and pow10.
constexpr double kTolerance = 1e-12;

void ExpectOnLine(const DiagonalLine& line, double t, double v) {
  const double omega = 2 * std::numbers::pi / t;
  const double value = line.family == DiagonalFamily::kSD ? v / omega : v * omega;
  EXPECT_NEAR(value / line.value, 1, kTolerance) << line.value << " at T = " << t;
}

TEST(TripartiteGrid, EveryLineHoldsItsValueAndStaysInTheView) {
  const double t_min = 0.01, t_max = 10, v_min = 0.3, v_max = 760;
  const auto lines = TripartiteGrid(t_min, t_max, v_min, v_max);
  ASSERT_FALSE(lines.empty());
  for (const DiagonalLine& line : lines) {
    ExpectOnLine(line, line.t0, line.v0);
    ExpectOnLine(line, line.t1, line.v1);
    EXPECT_LT(line.t0, line.t1);
    for (double t : {line.t0, line.t1}) {
      EXPECT_GE(t, t_min * (1 - kTolerance));
      EXPECT_LE(t, t_max * (1 + kTolerance));
    }
    for (double v : {line.v0, line.v1}) {
      EXPECT_GE(v, v_min * (1 - kTolerance));
      EXPECT_LE(v, v_max * (1 + kTolerance));
    }
    // SD lines fall, PSA lines rise.
    EXPECT_EQ(line.v1 < line.v0, line.family == DiagonalFamily::kSD);
    if (!line.label.empty()) {
      ExpectOnLine(line, line.label_t, line.label_v);
      EXPECT_GT(line.label_t, t_min);
      EXPECT_LT(line.label_t, t_max);
    }
  }
}

TEST(TripartiteGrid, LabelsOfTheUsualValues) {
  // T from 0.1 to 1 s and PSV from 10 to 100: two decades along the diagonals.
  std::vector<std::string> sd, psa;
  for (const DiagonalLine& line : TripartiteGrid(0.1, 1, 10, 100))
    if (!line.label.empty()) (line.family == DiagonalFamily::kSD ? sd : psa).push_back(line.label);
  // SD from 10 * 0.1 / 2π = 0.16 to 100 * 1 / 2π = 15.9; PSA from 2π * 10 / 1 = 62.8 to 6283.
  // Labels at 1, 2 and 5 of every decade, where the line is long enough to carry one: SD 0.2
  // and PSA 5000 only cut across a corner.
  EXPECT_EQ(sd, (std::vector<std::string>{"0.5", "1", "2", "5", "10"}));
  EXPECT_EQ(psa, (std::vector<std::string>{"100", "200", "500", "1000", "2000"}));
}

TEST(TripartiteGrid, WideViewsThinTheGrid) {
  // Ten decades along the diagonals: lines at the powers of ten only, each labelled.
  const auto lines = TripartiteGrid(0.001, 100, 0.01, 1000);
  for (const DiagonalLine& line : lines) {
    const double exponent = std::log10(line.value);
    EXPECT_NEAR(exponent, std::round(exponent), 1e-9) << line.value;
  }
  // Four decades: all nine lines per decade, labels at the powers of ten.
  int labelled = 0, drawn = 0;
  for (const DiagonalLine& line : TripartiteGrid(0.1, 10, 1, 100)) {
    ++drawn;
    if (!line.label.empty()) ++labelled;
  }
  EXPECT_GT(drawn, 5 * labelled);
}

TEST(TripartiteGrid, NoGridForAnEmptyOrInvalidView) {
  EXPECT_TRUE(TripartiteGrid(0, 10, 1, 100).empty());
  EXPECT_TRUE(TripartiteGrid(1, 1, 1, 100).empty());
  EXPECT_TRUE(TripartiteGrid(0.1, 10, 100, 1).empty());
}

}  // namespace
}  // namespace nj
