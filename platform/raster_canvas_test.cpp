/*
 * Checks RasterCanvas by drawing small pictures and comparing pixels, either as rows of letters
 * that show the expected picture in the source or as sets of inked coordinates. Both helpers read
 * through Pixel, which first writes out the pending vertical run, so the merging of vertical
 * segments can be observed only through its result. Line tests rest on the half-open rule: LineTo
 * leaves out the point it moves to, and the next segment starts there. Text tests use FixedFont,
 * whose cells and box glyphs have known sizes.
 */
#include "platform/raster_canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/fixed_font.h"

namespace nj {
namespace {

constexpr Color kRed = 0xFF0000;
constexpr Color kGrey = 0xC8C8C8;
// The three bytes differ, so a picture with its colour channels swapped would show '?' instead of
// 'b'.
constexpr Color kBlue = 0x123456;

// The picture as rows of characters: '.' white, '#' black, 'r' red, 'g' grey, 'b' blue.
std::vector<std::string> Art(RasterCanvas& canvas) {
  std::vector<std::string> rows;
  for (int y = 0; y < canvas.Height(); ++y) {
    std::string row;
    for (int x = 0; x < canvas.Width(); ++x) {
      switch (canvas.Pixel(x, y)) {
        case kWhite:
          row += '.';
          break;
        case kBlack:
          row += '#';
          break;
        case kRed:
          row += 'r';
          break;
        case kGrey:
          row += 'g';
          break;
        case kBlue:
          row += 'b';
          break;
        default:
          row += '?';
      }
    }
    rows.push_back(row);
  }
  return rows;
}

using PixelSet = std::set<std::pair<int, int>>;

// Tells ink from background only by colour: a white pen would leave no trace here, so callers keep
// the default black one.
PixelSet Inked(RasterCanvas& canvas) {
  PixelSet set;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      if (canvas.Pixel(x, y) != kWhite) set.insert({x, y});
  return set;
}

TEST(RasterCanvasTest, StartsWhite) {
  FixedFont font(6, 13);
  RasterCanvas canvas(3, 2, font);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{"...", "..."}));
}

TEST(RasterCanvasTest, RectangleFillsAndOutlinesItsOutermostPixels) {
  FixedFont font(6, 13);
  RasterCanvas canvas(8, 6, font);
  canvas.SetBrushColor(kBlue);
  // The right and bottom bounds are excluded: the outline takes columns 1 and 5 and rows 1 and 4.
  canvas.Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{
                             "........",
                             ".#####..",
                             ".#bbb#..",
                             ".#bbb#..",
                             ".#####..",
                             "........",
                         }));
}

TEST(RasterCanvasTest, ClearBrushOnlyOutlines) {
  FixedFont font(6, 13);
  RasterCanvas canvas(6, 5, font);
  canvas.SetBrushColor(kBlue);
  canvas.Rectangle(0, 0, 6, 5);
  canvas.SetBrushSolid(false);
  canvas.SetPenColor(kRed);
  // Covers columns and rows 1 to 3 only; its centre (2, 2) keeps the blue of the first rectangle.
  canvas.Rectangle(1, 1, 4, 4);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{
                             "######",
                             "#rrrb#",
                             "#rbrb#",
                             "#rrrb#",
                             "######",
                         }));
}

TEST(RasterCanvasTest, RectangleIsClippedToThePicture) {
  FixedFont font(6, 13);
  RasterCanvas canvas(4, 3, font);
  canvas.SetBrushColor(kBlue);
  // The left edge (column -2) and the bottom edge (row 9) fall outside and must not reappear at
  // the picture's border, so row 2 begins with brush pixels.
  canvas.Rectangle(-2, 1, 3, 10);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{"....", "###.", "bb#."}));
}

TEST(RasterCanvasTest, LineToExcludesItsEndPixel) {
  FixedFont font(6, 13);
  RasterCanvas canvas(7, 4, font);
  canvas.MoveTo(0, 0);
  // Five steps in x, two in y: the row at step t is (4t + 5) / 10 in whole numbers, giving 0, 0,
  // 1, 1, 2 for t = 0 to 4; step 5 is the end and is skipped.
  canvas.LineTo(5, 2);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{
                             "##.....",
                             "..##...",
                             "....#..",
                             ".......",
                         }));
}

TEST(RasterCanvasTest, HalfwayPixelsGoAwayFromTheCanonicalStart) {
  // (0, 0)-(4, 1): at x = 2 the line is exactly half-way between rows 0 and 1.
  FixedFont font(6, 13);
  RasterCanvas forward(5, 2, font);
  forward.MoveTo(0, 0);
  forward.LineTo(4, 1);
  EXPECT_EQ(Art(forward), (std::vector<std::string>{"##...", "..##."}));
  RasterCanvas backward(5, 2, font);
  backward.MoveTo(4, 1);
  // The walk still starts at (0, 0), so the tie at x = 2 goes to row 1 again; only the omitted
  // pixel changes, now (0, 0) instead of (4, 1).
  backward.LineTo(0, 0);
  EXPECT_EQ(Art(backward), (std::vector<std::string>{".#...", "..###"}));
}

TEST(RasterCanvasTest, ASegmentHasTheSamePixelsInBothDirections) {
  // (2, 1)-(8, 4) climbs half a row per column, so it has ties: at x = 3 a walk from the left
  // rounds to row 2, one from the right to row 1. Without a common start the two directions would
  // differ.
  const std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> segments = {
      {{0, 0}, {9, 3}}, {{1, 8}, {8, 2}}, {{4, 0}, {5, 9}}, {{0, 5}, {9, 5}},
      {{3, 0}, {3, 9}}, {{0, 0}, {9, 9}}, {{9, 0}, {0, 9}}, {{2, 1}, {8, 4}},
      {{7, 1}, {1, 4}}, {{0, 1}, {9, 2}}, {{2, 9}, {4, 0}}, {{5, 5}, {6, 6}},
  };
  FixedFont font(6, 13);
  for (const auto& [a, b] : segments) {
    RasterCanvas ab(10, 10, font), ba(10, 10, font);
    ab.MoveTo(a.first, a.second);
    ab.LineTo(b.first, b.second);
    ba.MoveTo(b.first, b.second);
    ba.LineTo(a.first, a.second);
    PixelSet with_b = Inked(ab), with_a = Inked(ba);
    // Each direction lacks just its own end point; once that is put back, the sets must be equal.
    EXPECT_TRUE(with_b.count(a) && !with_b.count(b));
    EXPECT_TRUE(with_a.count(b) && !with_a.count(a));
    with_b.insert(b);
    with_a.insert(a);
    EXPECT_EQ(with_b, with_a) << a.first << "," << a.second << " " << b.first << "," << b.second;
    // One pixel per step of the longer axis, and a connected line.
    const int steps = std::max(std::abs(b.first - a.first), std::abs(b.second - a.second));
    EXPECT_EQ(static_cast<int>(with_b.size()), steps + 1);
  }
}

TEST(RasterCanvasTest, ClippedLinesKeepTheirUnclippedPixels) {
  FixedFont font(6, 13);
  constexpr int kOffset = 20;
  // Clipping has to skip steps, not move the end point, which would change the slope. The first
  // segment enters the small picture at step 10, where the row is -3 + (2 * 10 * 10 + 30) / 60 =
  // 0.
  const std::vector<std::vector<int>> segments = {
      {-10, -3, 20, 7}, {15, -8, -4, 12}, {2, -30, 3, 30}, {-9, 2, 9, 2}, {-50, 40, 40, -2}};
  for (const auto& s : segments) {
    RasterCanvas small(8, 6, font), large(8 + 2 * kOffset + 40, 6 + 2 * kOffset + 40, font);
    small.MoveTo(s[0], s[1]);
    small.LineTo(s[2], s[3]);
    large.MoveTo(s[0] + kOffset, s[1] + kOffset);
    large.LineTo(s[2] + kOffset, s[3] + kOffset);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(small.Pixel(x, y), large.Pixel(x + kOffset, y + kOffset)) << x << "," << y;
  }
}

TEST(RasterCanvasTest, VerticalRunsInOneColumnCoverWhatTheSegmentsCover) {
  FixedFont font(6, 13);
  RasterCanvas canvas(4, 11, font);
  canvas.SetPenColor(kRed);
  canvas.MoveTo(2, 1);
  canvas.LineTo(2, 5);  // rows 1-4
  // Rows 4-5 touch the pending rows 1-4, so the run grows to 1-5, and the next segment lies within
  // it. Row 8 does not touch it and starts a new run; merging there would ink rows 6 and 7.
  canvas.LineTo(2, 3);  // rows 5-4
  canvas.LineTo(2, 0);  // rows 3-1; row 0 is the end
  canvas.MoveTo(2, 8);
  canvas.LineTo(2, 9);  // row 8 alone
  canvas.LineTo(1, 9);  // row 9 of column 2
  canvas.LineTo(1, 10);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{
                             "....",
                             "..r.",
                             "..r.",
                             "..r.",
                             "..r.",
                             "..r.",
                             "....",
                             "....",
                             "..r.",
                             ".rr.",
                             "....",
                         }));
}

TEST(RasterCanvasTest, LaterColoursCoverEarlierOnes) {
  FixedFont font(6, 13);
  RasterCanvas canvas(3, 6, font);
  canvas.SetPenColor(kRed);
  canvas.MoveTo(1, 0);
  canvas.LineTo(1, 5);
  // The red run is still pending here and has to be written before the pen changes, or it would
  // come out grey.
  canvas.SetPenColor(kGrey);
  canvas.MoveTo(1, 2);
  canvas.LineTo(1, 4);
  canvas.SetPenColor(kRed);
  canvas.MoveTo(1, 3);
  canvas.LineTo(1, 4);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{".r.", ".r.", ".g.", ".r.", ".r.", "..."}));
}

TEST(RasterCanvasTest, TextOutFillsTheCellWhileTheBrushIsSolid) {
  FixedFont font(4, 4);  // a 4 x 4 cell per character, its glyph the inner 2 x 2 box
  RasterCanvas canvas(10, 6, font);
  canvas.SetBrushColor(kBlue);
  canvas.TextOut(1, 1, "ab");
  canvas.SetBrushSolid(false);
  // The clear brush leaves the blue cell in place, and the glyph box lands on columns 7-8, rows
  // 3-4, overlapping that of "b".
  canvas.TextOut(6, 2, "\xE4\xBD\x8D");  // one character, three bytes
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{
                             "..........",
                             ".bbbbbbbb.",
                             ".b##bb##b.",
                             ".b##bb###.",
                             ".bbbbbb##.",
                             "..........",
                         }));
  EXPECT_EQ(canvas.TextWidth("ab"), 8);
  EXPECT_EQ(canvas.TextHeight("ab"), 4);
}

TEST(RasterCanvasTest, TextOutLeavesTheCurrentPosition) {
  FixedFont font(4, 4, /*draw_glyphs=*/false);
  RasterCanvas canvas(5, 2, font);
  canvas.MoveTo(0, 1);
  canvas.TextOut(3, 0, "x");
  // Starts from (0, 1) as set before the text; the text itself leaves only a white cell on white.
  canvas.LineTo(3, 1);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{".....", "###.."}));
}

}  // namespace
}  // namespace nj
