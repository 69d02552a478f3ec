#include "presentation/diagonal_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace nj {
namespace {

// Point strictly inside a convex quadrilateral (corners in order), by the signs of the cross
// products: independent of the separating-axis test under test.
bool StrictlyInside(ScreenPoint p, const std::array<ScreenPoint, 4>& box) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const ScreenPoint a = box[i], b = box[(i + 1) % 4];
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (std::abs(cross) < 1e-9) return false;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// Overlap found by sampling points of each box on a fine grid of its own.
bool SampledOverlap(const std::array<ScreenPoint, 4>& a, const std::array<ScreenPoint, 4>& b,
                    int samples = 160) {
  for (const auto* boxes : {&a, &b}) {
    const auto& box = *boxes;
    const auto& other = boxes == &a ? b : a;
    for (int i = 1; i < samples; ++i)
      for (int j = 1; j < samples; ++j) {
        const double u = double(i) / samples, v = double(j) / samples;
        const ScreenPoint p{box[0].x + u * (box[1].x - box[0].x) + v * (box[3].x - box[0].x),
                            box[0].y + u * (box[1].y - box[0].y) + v * (box[3].y - box[0].y)};
        if (StrictlyInside(p, other)) return true;
      }
  }
  return false;
}

TEST(DiagonalLabelsTest, TurnedBoxHasItsSizeAndAngle) {
  const auto box = TurnedBox({100, 50}, 40, 10, 90);
  // Turned a quarter clockwise (y down): the width runs downwards.
  EXPECT_NEAR(box[0].x, 105, 1e-12);
  EXPECT_NEAR(box[0].y, 30, 1e-12);
  EXPECT_NEAR(box[2].x, 95, 1e-12);
  EXPECT_NEAR(box[2].y, 70, 1e-12);
}

TEST(DiagonalLabelsTest, OverlapAgreesWithSampling) {
  struct Case {
    ScreenPoint a;
    double aw, ah, aa;
    ScreenPoint b;
    double bw, bh, ba;
    bool overlap;
  };
  const Case cases[] = {
      {{0, 0}, 40, 10, 0, {30, 0}, 40, 10, 0, true},       // side by side, sharing 10 px
      {{0, 0}, 40, 10, 0, {41, 0}, 40, 10, 0, false},      // 1 px apart
      {{0, 0}, 40, 10, 30, {0, 0}, 40, 10, -30, true},     // crossing at their centres
      {{0, 0}, 60, 10, 45, {43, 43}, 60, 10, 45, false},   // along one diagonal, 0.8 px apart
      {{0, 0}, 60, 10, 45, {42, 42}, 60, 10, 45, true},    // along one diagonal, 0.6 px deep
      {{0, 0}, 60, 10, 45, {20, -20}, 60, 10, -45, true},  // "SD" under "PSA"
      {{0, 0}, 60, 10, 45, {0, 15}, 60, 10, 45, false},    // parallel, 10.6 px apart across
      {{0, 0}, 60, 10, 45, {0, 14}, 60, 10, 45, true},     // parallel, 9.9 px apart across
  };
  for (const Case& c : cases) {
    const auto a = TurnedBox(c.a, c.aw, c.ah, c.aa), b = TurnedBox(c.b, c.bw, c.bh, c.ba);
    EXPECT_EQ(BoxesOverlap(a, b), c.overlap) << c.b.x << "," << c.b.y;
    EXPECT_EQ(SampledOverlap(a, b), c.overlap) << c.b.x << "," << c.b.y;
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(0, 100), size(5, 60), angle(-89, 89);
  int overlaps = 0;
  for (int i = 0; i < 400; ++i) {
    const auto a =
        TurnedBox({place(random), place(random)}, size(random), size(random) / 4, angle(random));
    const auto b =
        TurnedBox({place(random), place(random)}, size(random), size(random) / 4, angle(random));
    // Sampling misses overlaps thinner than its grid; those are rare at these sizes.
    ASSERT_EQ(BoxesOverlap(a, b), SampledOverlap(a, b)) << i;
    overlaps += BoxesOverlap(a, b);
  }
  EXPECT_GT(overlaps, 20);
  EXPECT_LT(overlaps, 380);
}

TEST(DiagonalLabelsTest, CrossingLabelsMoveApartAlongTheirLines) {
  // A falling and a rising line meeting at the top edge, both preferring that end: the second
  // label moves down its own line instead of printing over the first.
  const ScreenRect plot{0, 0, 400, 300};
  std::vector<LabelRequest> labels = {{{200, 0}, {500, 300}, 50, 12},
                                      {{200, 0}, {-100, 300}, 60, 12}};
  labels[0].to = {400, 200};
  labels[1].to = {0, 200};
  const auto places = PlaceDiagonalLabels(labels, plot, {});
  ASSERT_TRUE(places[0].shown && places[1].shown);
  EXPECT_NEAR(places[0].angle, 45, 1e-9);
  EXPECT_NEAR(places[1].angle, -45, 1e-9);
  EXPECT_FALSE(SampledOverlap(TurnedBox(places[0].centre, 50, 12, places[0].angle),
                              TurnedBox(places[1].centre, 60, 12, places[1].angle)));
  // The first keeps the place nearest its preferred end.
  EXPECT_LT(std::hypot(places[0].centre.x - 200, places[0].centre.y), 40);
}

TEST(DiagonalLabelsTest, NoneOverlapsNoneLeavesThePlotAndTheLegendStaysClear) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> along(-200, 800), width(20, 70);
  const ScreenRect plot{10, 20, 610, 420};
  const ScreenRect legend{450, 330, 600, 410};
  int shown = 0;
  for (int round = 0; round < 20; ++round) {
    std::vector<LabelRequest> labels;
    for (int i = 0; i < 30; ++i) {
      // Lines at ±45° (and some steeper) clipped roughly to the plot.
      const double c = along(random);
      const double slope = (i % 3 == 0) ? 1.7 : 1.0;
      const bool falling = i % 2 == 0;
      ScreenPoint from{c, 20}, to{c + (falling ? 400 : -400) / slope, 420};
      labels.push_back({from, to, width(random), 11});
    }
    const auto places = PlaceDiagonalLabels(labels, plot, {legend});
    std::vector<std::array<ScreenPoint, 4>> boxes;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (!places[i].shown) continue;
      ++shown;
      const auto box =
          TurnedBox(places[i].centre, labels[i].width, labels[i].height, places[i].angle);
      for (const ScreenPoint& corner : box) {
        EXPECT_GE(corner.x, plot.left);
        EXPECT_LE(corner.x, plot.right);
        EXPECT_GE(corner.y, plot.top);
        EXPECT_LE(corner.y, plot.bottom);
      }
      const std::array<ScreenPoint, 4> legend_box = {
          ScreenPoint{legend.left, legend.top}, ScreenPoint{legend.right, legend.top},
          ScreenPoint{legend.right, legend.bottom}, ScreenPoint{legend.left, legend.bottom}};
      EXPECT_FALSE(SampledOverlap(box, legend_box, 40));
      // On its own line: the centre's distance from the line is zero.
      const LabelRequest& l = labels[i];
      const double cross = (l.to.x - l.from.x) * (places[i].centre.y - l.from.y) -
                           (l.to.y - l.from.y) * (places[i].centre.x - l.from.x);
      EXPECT_NEAR(cross / std::hypot(l.to.x - l.from.x, l.to.y - l.from.y), 0, 1e-9);
      for (const auto& other : boxes) EXPECT_FALSE(SampledOverlap(box, other, 40));
      boxes.push_back(box);
    }
  }
  EXPECT_GT(shown, 100);
}

}  // namespace
}  // namespace nj
