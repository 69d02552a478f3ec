/*
 * Checks the labels around a plotted spectrum: figure titles with the file names proposed for
 * them, and the tick positions of logarithmic and linear axes. The tick tests go through tables of
 * ranges with the expected result beside each.
 */
#include "presentation/spectrum_figure.h"

#include <gtest/gtest.h>

#include "presentation/axis_ticks.h"

namespace nj {
namespace {

TEST(SpectrumFigure, TitleAndProposedFileName) {
  EXPECT_EQ(FigureTitle("GM1.TXT", SpectrumQuantity::kPSA, false, {0.05}),
            "GM1.TXT — PSA 拟谱加速度 pseudo-spectral acceleration, ξ = 0.05");
  EXPECT_EQ(FigureTitle("/r/RSN1 Syl.AT2", SpectrumQuantity::kPSV, true, {0.05, 0.02}),
            "RSN1 Syl.AT2 — 三联谱 Tripartite PSV, SD, PSA, ξ = 0.05, 0.02");
  EXPECT_EQ(FigureFileName("GM1.TXT", SpectrumQuantity::kPSA, false, {0.05}), "GM1_PSA_xi0.05");
  EXPECT_EQ(FigureFileName("/r/RSN1 Syl.AT2", SpectrumQuantity::kSD, true, {0.05, 0.1}),
            "RSN1_Syl_tripartite_xi0.05_0.1");
  // The blank and the "?" each become "_", and the joining "_" follows, hence two before "SA".
  EXPECT_EQ(FigureFileName("C:\\地震\\波 1?.txt", SpectrumQuantity::kSA, false, {0.05}),
            "波_1__SA_xi0.05");
}

TEST(AxisTicks, LogAxesLabelTwoAndFiveOverFewDecades) {
  // Minor ticks exclude the labelled ones: three decades have 3 * 8 = 24 inner multiples, less the
  // labelled 2s and 5s leaves 18. Over nine decades, 72 plus the five unlabelled powers make 77.
  const struct Case {
    double lower, upper;
    std::vector<double> major;
    std::size_t minor;
  } cases[] = {
      {0.01, 10, {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10}, 18},
      {0.15, 0.9, {0.2, 0.5}, 6},
      {1e-3, 1e2, {1e-3, 1e-2, 1e-1, 1, 10, 100}, 40},
      {1e-4, 1e5, {1e-4, 1e-2, 1, 1e2, 1e4}, 77},
  };
  for (const Case& c : cases) {
    const LogTicks ticks = LogAxisTicks(c.lower, c.upper);
    ASSERT_EQ(ticks.major.size(), c.major.size()) << c.lower << " " << c.upper;
    for (std::size_t i = 0; i < c.major.size(); ++i)
      EXPECT_DOUBLE_EQ(ticks.major[i], c.major[i]) << c.lower << " " << c.upper;
    EXPECT_EQ(ticks.minor.size(), c.minor) << c.lower << " " << c.upper;
  }
  EXPECT_TRUE(LogAxisTicks(0, 1).major.empty());
}

TEST(AxisTicks, LinearStepsAreOneTwoOrFiveTimesAPowerOfTen) {
  // The limit itself is allowed: a span of 4 in steps of 0.5 makes exactly 8.
  const struct Case {
    double span;
    int most;
    double step;
  } cases[] = {{10, 8, 2},   {4, 8, 0.5},      {3, 8, 0.5}, {1, 10, 0.1},
               {250, 6, 50}, {0.03, 6, 0.005}, {7, 7, 1}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LinearTickStep(c.span, c.most), c.step) << c.span;
}

}  // namespace
}  // namespace nj
