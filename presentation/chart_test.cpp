/*
 * Checks the chart at two levels: as the list of calls DrawChart makes on a recording canvas, and
 * as pixels of the real picture and of the bitmap saved from it. Most tests build a short record
 * with StateWithRecord and draw it at 531 x 299. Helpers then cut the call list into parts at the
 * pen changes, so they depend on the drawing order black, grey, black, red, black. The record 1,
 * -0.5, 2 recurs, which lets the numbers of the worked example serve other tests too.
 */
#include "presentation/chart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/fixed_font.h"
#include "platform/format_settings.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// Records every drawing call; texts are measured as `advance` pixels a byte, `height` high
// (or with fixed widths when `fixed_width` is set).
class RecordingCanvas : public Canvas {
 public:
  // A negative fixed_width means that widths follow the text length; 0 already counts as a fixed
  // width.
  explicit RecordingCanvas(int advance = 6, int height = 13, int fixed_width = -1)
      : advance_(advance), height_(height), fixed_width_(fixed_width) {}
  std::vector<std::string> calls;

  void SetPenColor(Color c) override { calls.push_back("Pen " + Hex(c)); }
  void SetBrushColor(Color c) override { calls.push_back("Brush " + Hex(c)); }
  void SetBrushSolid(bool solid) override { calls.push_back(solid ? "BrushSolid" : "BrushClear"); }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    calls.push_back("Rectangle " + Four(x1, y1, x2, y2));
  }
  void MoveTo(int x, int y) override { calls.push_back("MoveTo " + Two(x, y)); }
  void LineTo(int x, int y) override { calls.push_back("LineTo " + Two(x, y)); }
  void TextOut(int x, int y, std::string_view text) override {
    calls.push_back("TextOut " + Two(x, y) + " " + std::string(text));
  }
  int TextWidth(std::string_view text) override {
    return fixed_width_ >= 0 ? fixed_width_ : advance_ * static_cast<int>(text.size());
  }
  int TextHeight(std::string_view) override { return height_; }

 private:
  // Padded to six digits, so black is "000000" and the helpers can look for exact marker strings.
  static std::string Hex(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", c);
    return buf;
  }
  static std::string Two(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
  static std::string Four(int a, int b, int c, int d) { return Two(a, b) + " " + Two(c, d); }
  int advance_;
  int height_;
  int fixed_width_;
};

// The size kChartWidth x kChartHeight. It leaves a plot 441 wide (531 - 60 - 30) and 239 high (299
// - 20 - 40), the numbers behind the expected coordinates below.
constexpr int kW = 531;
constexpr int kH = 299;

// Values go to elements 1 to n of n + 2, the length DrawChart asks of a response for a record of n
// samples. Three values make five elements.
void SetHistory(Series& series, std::initializer_list<double> values) {
  series.Resize(static_cast<std::int32_t>(values.size()) + 2);
  std::int32_t i = 1;
  for (const double v : values) series[i++] = v;
}

// Fills the ground motion only. A test that draws KI 2 to 4 must size that history itself, or the
// drawing is refused.
AnalysisState StateWithRecord(std::initializer_list<double> values, double dt = 0.02) {
  AnalysisState state;
  state.Nstep = static_cast<std::int32_t>(values.size());
  state.dt = dt;
  SetHistory(state.GM, values);
  return state;
}

// The calls after the first `marker` at or after `from`, up to (not including) `until`.
std::vector<std::string> Between(const std::vector<std::string>& calls, const std::string& marker,
                                 const std::string& until, std::size_t from = 0) {
  // Without a marker, i ends past the list and the result is empty; without `until`, the result
  // runs to the end of the list.
  std::size_t i = from;
  while (i < calls.size() && calls[i] != marker) ++i;
  std::vector<std::string> out;
  for (++i; i < calls.size() && calls[i] != until; ++i) out.push_back(calls[i]);
  return out;
}

// Red is set just before the curve and the brush is cleared right after it, so what remains is one
// MoveTo and a LineTo for each later sample.
std::vector<std::string> Curve(const std::vector<std::string>& calls) {
  return Between(calls, "Pen FF0000", "BrushClear");
}

// The zero line's two calls and the title's TextOut.
std::vector<std::string> ZeroLineAndTitle(const std::vector<std::string>& calls) {
  // Starting at 4 skips the black pen of the background, which is call 0; the next black pen is
  // the zero line's.
  return Between(calls, "Pen 000000", "Pen FF0000", 4);
}

// The texts of the value labels (the TextOuts after the last time label).
std::vector<std::string> ValueLabels(const std::vector<std::string>& calls) {
  std::vector<std::string> labels;
  const std::vector<std::string> grid = Between(calls, "Pen C8C8C8", "Pen 000000");
  // The five time divisions make three calls each (MoveTo, LineTo, TextOut), so entries 0 to 14
  // belong to them and the value grid starts at 15. The label is what follows the last space of
  // the call.
  for (std::size_t i = 15; i < grid.size(); ++i)
    if (grid[i].rfind("TextOut ", 0) == 0) labels.push_back(grid[i].substr(grid[i].rfind(' ') + 1));
  return labels;
}

// What a refused drawing leaves behind: DrawChart checks the history and computes both scales
// after these four calls and before the grid. The frame ends at 531 - 30 = 501 and 299 - 40 = 259.
const std::vector<std::string> kBackgroundAndFrame = {
    "Pen 000000", "Brush FFFFFF", "Rectangle 0 0 531 299", "Rectangle 60 20 501 259"};

// Labels go through the program's decimal separator, so the expected texts with a point need it
// set here.
class ChartTest : public ::testing::Test {
 protected:
  test::ScopedDecimalSeparator separator_{"."};
};

TEST_F(ChartTest, WorkedExampleCallByCall) {
  // The extremes are 2 and -0.5, so ScaleY = 239 / 2.5 = 95.6 and ScaleX = 441 / 2 = 220.5. The
  // time labels are fifths of 3 * 0.02 = 0.06: 0.012 shows as 0.01 and 0.036 as 0.04.
  const AnalysisState state = StateWithRecord({1.0, -0.5, 2.0});
  RecordingCanvas canvas;  // 6 pixels a character, 13 high
  DrawChart(canvas, kW, kH, state, 1);
  const std::vector<std::string> expected = {
      "Pen 000000",
      "Brush FFFFFF",
      "Rectangle 0 0 531 299",
      "Rectangle 60 20 501 259",
      // Time grid: x = 148.2, 236.4, 324.6, 412.8, 501; labels centred (24 pixels wide).
      "Pen C8C8C8",
      "MoveTo 148 259",
      "LineTo 148 20",
      "TextOut 136 259 0.01",
      "MoveTo 236 259",
      "LineTo 236 20",
      "TextOut 224 259 0.02",
      "MoveTo 325 259",
      "LineTo 325 20",
      "TextOut 313 259 0.04",
      "MoveTo 413 259",
      "LineTo 413 20",
      "TextOut 401 259 0.05",
      "MoveTo 501 259",
      "LineTo 501 20",
      "TextOut 489 259 0.06",
      // Value grid: y = 20, 67.8, 115.6, 163.4, 211.2, 259; labels end at x = 55.
      "MoveTo 60 20",
      "LineTo 501 20",
      "TextOut 31 14 2.00",
      "MoveTo 60 68",
      "LineTo 501 68",
      "TextOut 31 62 1.50",
      "MoveTo 60 116",
      "LineTo 501 116",
      "TextOut 31 110 1.00",
      "MoveTo 60 163",
      "LineTo 501 163",
      "TextOut 31 157 0.50",
      "MoveTo 60 211",
      "LineTo 501 211",
      "TextOut 31 205 0.00",
      "MoveTo 60 259",
      "LineTo 501 259",
      "TextOut 25 253 -0.50",
      // Zero line at 259 - 0.5 * 95.6 = 211.2.
      "Pen 000000",
      "MoveTo 60 211",
      "LineTo 501 211",
      // Title: 26 characters, 156 pixels: 265.5 - 78 = 187.5 goes to the even 188.
      "TextOut 188 279 Ground Motion Acceleration",
      // Curve: ScaleX 220.5 puts the middle sample at 280.5, rounded to the even 280.
      "Pen FF0000",
      "MoveTo 60 116",
      "LineTo 280 259",
      "LineTo 501 20",
      "BrushClear",
      "Pen 000000",
      "Rectangle 60 20 501 259",
      "BrushSolid",
  };
  // Comparing the whole list fixes the order as well as the coordinates, and later drawing covers
  // earlier drawing.
  EXPECT_EQ(canvas.calls, expected);
}

TEST_F(ChartTest, LabelsUseTheDecimalSeparator) {
  SetDecimalSeparator(",");
  const AnalysisState state = StateWithRecord({1.0, -0.5, 2.0});
  RecordingCanvas canvas;
  DrawChart(canvas, kW, kH, state, 1);
  // Call 7 is the first time label: four calls for background and frame, the grey pen, MoveTo,
  // LineTo, then the text. Call 37 is the last value label, after 15 time grid calls and the value
  // grid's 18.
  EXPECT_EQ(canvas.calls[7], "TextOut 136 259 0,01");
  EXPECT_EQ(canvas.calls[37], "TextOut 25 253 -0,50");
}

TEST_F(ChartTest, TitlePlacementRoundsHalvesToEven) {
  struct Case {
    int width;
    std::string expected;
  };
  // The centre is 531 / 2 = 265.5. Width 40 gives 245.5, which goes up to 246; width 42 gives
  // 244.5, which goes down to 244. Width 41 is halved as an integer to 20 and so lands where 40
  // does; a real half would give 245.
  for (const Case& c :
       {Case{40, "TextOut 246 279 Displacement"}, Case{42, "TextOut 244 279 Displacement"},
        Case{41, "TextOut 246 279 Displacement"}}) {
    AnalysisState state = StateWithRecord({1.0, -0.5, 2.0});
    SetHistory(state.Disp, {0.1, 0.2, -0.3});
    RecordingCanvas canvas(6, 13, c.width);
    DrawChart(canvas, kW, kH, state, 2);
    EXPECT_EQ(ZeroLineAndTitle(canvas.calls).back(), c.expected) << c.width;
  }
}

// The smallest value starts from 0 and no sample is below it, so the scale covers 0 to 7 and not 5
// to 7.
TEST_F(ChartTest, OnlyPositiveValuesKeepZeroAtTheBottom) {
  const AnalysisState state = StateWithRecord({5.0, 7.0});
  RecordingCanvas canvas;
  DrawChart(canvas, kW, kH, state, 1);
  EXPECT_EQ(ValueLabels(canvas.calls),
            (std::vector<std::string>{"7.00", "5.60", "4.20", "2.80", "1.40", "0.00"}));
  // The zero line on the bottom grid line; sample 1 at 259 - 5 * 239 / 7 = 88.29.
  EXPECT_EQ(ZeroLineAndTitle(canvas.calls)[0], "MoveTo 60 259");
  EXPECT_EQ(Curve(canvas.calls), (std::vector<std::string>{"MoveTo 60 88", "LineTo 501 20"}));
}

// The mirror case: the largest value stays 0, and the labels run from there down to -3.
TEST_F(ChartTest, OnlyNegativeValuesKeepZeroAtTheTop) {
  const AnalysisState state = StateWithRecord({-1.0, -3.0, -2.0});
  RecordingCanvas canvas;
  DrawChart(canvas, kW, kH, state, 1);
  EXPECT_EQ(ValueLabels(canvas.calls),
            (std::vector<std::string>{"0.00", "-0.60", "-1.20", "-1.80", "-2.40", "-3.00"}));
  // The zero line on the frame's top edge; y = 259 - 2 * 239 / 3 = 99.67, 259 - 239 / 3 = 179.33.
  EXPECT_EQ(ZeroLineAndTitle(canvas.calls)[0], "MoveTo 60 20");
  EXPECT_EQ(Curve(canvas.calls),
            (std::vector<std::string>{"MoveTo 60 100", "LineTo 280 259", "LineTo 501 179"}));
}

TEST_F(ChartTest, DivisionByZeroStopsAfterBackgroundAndFrame) {
  struct Case {
    const char* name;
    std::vector<double> values;
    std::int32_t KI;
  };
  const std::vector<Case> cases = {
      {"no samples", {}, 1},           {"one sample", {2.5}, 1},
      {"one zero sample", {0.0}, 1},   {"all zeros", {0.0, 0.0, 0.0}, 1},
      {"KI 0", {1.0, -0.5, 2.0}, 0},   {"KI 5", {1.0, -0.5, 2.0}, 5},
      {"KI -1", {1.0, -0.5, 2.0}, -1},
  };
  for (const Case& c : cases) {
    AnalysisState state;
    state.Nstep = static_cast<std::int32_t>(c.values.size());
    state.dt = 0.02;
    // Long enough to pass the length check, so the error seen is the division's and not the
    // request to run the analysis.
    state.GM.Resize(state.Nstep + 2);
    for (std::size_t i = 0; i < c.values.size(); ++i)
      state.GM[static_cast<std::int32_t>(i) + 1] = c.values[i];
    RecordingCanvas canvas;
    EXPECT_ERROR_MESSAGE(DrawChart(canvas, kW, kH, state, c.KI), "Floating point division by zero")
        << c.name;
    EXPECT_EQ(canvas.calls, kBackgroundAndFrame) << c.name;
  }
}

TEST_F(ChartTest, BeforeAnyImportEveryChoiceDividesByZero) {
  const AnalysisState state;  // zeroed: Nstep 0, no series
  // The histories are empty, yet the length check is skipped when Nstep is 0, so all four choices
  // go on to the scales, where the value range is zero.
  for (std::int32_t KI = 1; KI <= 4; ++KI) {
    RecordingCanvas canvas;
    EXPECT_THROW(DrawChart(canvas, kW, kH, state, KI), Error);
    EXPECT_EQ(canvas.calls, kBackgroundAndFrame);
  }
}

// With Nstep = 3 a response needs 5 elements, while the ground motion needs 4. The lengths 0, 3
// and 2 for responses and 1 for the record all fall short.
TEST_F(ChartTest, AHistoryShorterThanTheRecordIsNeverRead) {
  struct Case {
    const char* name;
    std::int32_t KI;
    std::int32_t length;  // elements of the chosen history; the record has Nstep = 3
  };
  const std::vector<Case> cases = {{"no analysis yet", 2, 0},
                                   {"velocity of a one-sample record", 3, 3},
                                   {"acceleration of an empty record", 4, 2},
                                   {"odd ground motion", 1, 1}};
  for (const Case& c : cases) {
    AnalysisState state = StateWithRecord({1.0, -0.5, 2.0});
    Series* series[] = {&state.GM, &state.Disp, &state.Vel, &state.Acc};
    // KI counts from 1 and the array from 0; the order must match the choice made in DrawChart.
    series[c.KI - 1]->Resize(c.length);
    RecordingCanvas canvas;
    EXPECT_ERROR_MESSAGE(DrawChart(canvas, kW, kH, state, c.KI), kRunAnalysisFirstMessage)
        << c.name;
    EXPECT_EQ(canvas.calls, kBackgroundAndFrame) << c.name;
  }
}

// A response analysed for a record one sample shorter than the one imported since holds
// Nstep + 1 elements: its last would be the element no analysis writes. It is refused, after
// the background and the frame.
TEST_F(ChartTest, AResponseOfAShorterRecordIsRefused) {
  AnalysisState state = StateWithRecord({1.0, -0.5, 2.0});
  // Four elements are what a two-sample analysis gives (2 + 2). That would hold elements 1 to 3,
  // but the check asks for 3 + 2 = 5.
  state.Acc.Resize(4);
  state.Acc[1] = 1.0;
  state.Acc[2] = -0.5;
  RecordingCanvas canvas;
  EXPECT_ERROR_MESSAGE(DrawChart(canvas, kW, kH, state, 4), kRunAnalysisFirstMessage);
  EXPECT_EQ(canvas.calls,
            (std::vector<std::string>{"Pen 000000", "Brush FFFFFF", "Rectangle 0 0 531 299",
                                      "Rectangle 60 20 501 259"}));
}

TEST_F(ChartTest, ALongerHistoryShowsItsFirstNstepValues) {
  AnalysisState state = StateWithRecord({1.0, -0.5, 2.0});
  // Seven elements pass the check, but only elements 1 to 3 are copied. Had 50 and -80 entered the
  // extremes, the labels would not be those of the worked example.
  SetHistory(state.Vel, {1.0, -0.5, 2.0, 50.0, -80.0});
  RecordingCanvas canvas;
  DrawChart(canvas, kW, kH, state, 3);
  EXPECT_EQ(ValueLabels(canvas.calls),
            (std::vector<std::string>{"2.00", "1.50", "1.00", "0.50", "0.00", "-0.50"}));
  EXPECT_EQ(Curve(canvas.calls),
            (std::vector<std::string>{"MoveTo 60 116", "LineTo 280 259", "LineTo 501 20"}));
}

// Pixels on the real canvas, glyphs off so that only the drawing rules put ink.
class ChartPixelTest : public ChartTest {
 protected:
  FixedFont font_{6, 13, /*draw_glyphs=*/false};
};

constexpr Color kRed = 0xFF0000;
constexpr Color kGrey = 0xC8C8C8;

TEST_F(ChartPixelTest, WorkedExamplePixels) {
  const AnalysisState state = StateWithRecord({1.0, -0.5, 2.0});
  ChartPicture picture(font_);
  EXPECT_FALSE(picture.Exists());
  // Drawn through the picture, which does not exist until this call creates it at the given size.
  DRAW_IMAGE(picture, kW, kH, state, 1);
  ASSERT_TRUE(picture.Exists());
  ASSERT_EQ(picture.Width(), kW);
  ASSERT_EQ(picture.Height(), kH);
  const std::uint32_t* p = picture.Pixels();
  const auto at = [&](int x, int y) { return p[y * kW + x]; };
  struct Expect {
    int x, y;
    Color color;
    const char* why;
  };
  // The points sit where one rule decides the colour: a rectangle's right and bottom edges are
  // exclusive, a line leaves out its end pixel, and later steps cover earlier ones. For the last
  // segment, 221 columns by 239 rows, row 120 lies 100 rows below the start of the walk: 100 * 221
  // / 239 = 92.47, so the column is 501 - 92 = 409.
  const std::vector<Expect> expects = {
      {0, 0, kBlack, "picture border"},
      {530, 298, kBlack, "picture border, last column and row"},
      {1, 1, kWhite, "inside the border"},
      {60, 150, kBlack, "frame, column x1"},
      {500, 150, kBlack, "frame, column x2 - 1"},
      {300, 20, kBlack, "frame, row y1"},
      {300, 258, kBlack, "frame, row y2 - 1 over the curve"},
      {60, 116, kBlack, "first sample under the frame's second pass"},
      {61, 117, kRed, "first segment, second pixel"},
      {279, 258, kBlack, "frame row covers the curve"},
      {280, 259, kRed, "middle sample, outside the frame, over the grey line"},
      {279, 259, kGrey, "bottom value grid line, one pixel outside the frame"},
      {501, 20, kWhite, "end pixel of the last segment and of both grid lines excluded"},
      {501, 21, kGrey, "time grid line of k = 5, one pixel outside the frame"},
      {409, 120, kRed, "last segment, walked from (501, 20): 501 - round(100 * 221 / 239)"},
      {148, 100, kGrey, "time grid line"},
      {148, 20, kBlack, "top frame row over the grid line's excluded end"},
      {100, 211, kBlack, "zero line"},
      {500, 211, kBlack, "zero line ends on the frame"},
      {100, 68, kGrey, "value grid line"},
      {501, 68, kGrey, "time grid line crosses where the value line's end is excluded"},
      {502, 68, kWhite, "right of the plot"},
  };
  for (const Expect& e : expects) EXPECT_EQ(at(e.x, e.y), e.color) << e.why;
}

TEST_F(ChartPixelTest, LaterDrawingsRepaintEverythingAndAFailedOneLeavesTheEmptyFrame) {
  const AnalysisState state = StateWithRecord({1.0, -0.5, 2.0});
  ChartPicture picture(font_);
  DRAW_IMAGE(picture, kW, kH, state, 1);
  // KI 7 selects no history, so the drawing stops at the scales. The same canvas is reused, and
  // its white background has by then covered the first chart.
  EXPECT_THROW(DRAW_IMAGE(picture, kW, kH, state, 7), Error);
  const std::uint32_t* p = picture.Pixels();
  int red = 0, grey = 0;
  for (int i = 0; i < kW * kH; ++i) {
    red += p[i] == kRed;
    grey += p[i] == kGrey;
  }
  // No red and no grey may remain: neither the old curve and grid nor any part of a new one.
  EXPECT_EQ(red, 0);
  EXPECT_EQ(grey, 0);
  EXPECT_EQ(p[150 * kW + 60], kBlack);
  EXPECT_EQ(p[150 * kW + 200], kWhite);
  // A failed drawing leaves the picture usable for the next one.
  DRAW_IMAGE(picture, kW, kH, state, 1);
  EXPECT_EQ(picture.Pixels()[259 * kW + 280], kRed);
}

TEST_F(ChartPixelTest, SavingBeforeAnyDrawingWritesNothing) {
  const test::ScopedTempDir dir;
  ChartPicture picture(font_);
  // SavePicture returns before it opens a file when the picture does not exist, so the folder
  // stays empty.
  SavePicture(picture, dir.File("chart.bmp"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ChartPixelTest, SavedPictureIsABitmapOfTheChartWhateverTheName) {
  const test::ScopedTempDir dir;
  // An existing file with another extension shows both that the old content is replaced and that
  // the name does not choose the format.
  const std::string path = dir.Write("chart.png", "an older file");
  const AnalysisState state = StateWithRecord({1.0, -0.5, 2.0});
  ChartPicture picture(font_);
  DRAW_IMAGE(picture, kW, kH, state, 1);
  SavePicture(picture, path);
  const std::string bytes = test::ReadFile(path);
  // Bitmap rows are padded to a multiple of four bytes: 531 * 3 = 1593 becomes 1596. With 54 bytes
  // of headers the file has 54 + 1596 * 299 = 477258 bytes.
  const std::size_t row_bytes = (kW * 3 + 3) / 4 * 4;
  ASSERT_EQ(bytes.size(), 54 + row_bytes * kH);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // Picture row 259 is file row H - 1 - 259; pixel (280, 259) is red: bytes B, G, R.
  const std::size_t at = 54 + (kH - 1 - 259) * row_bytes + 280 * 3;
  // Rows are stored bottom-up, so the offset is 54 + 39 * 1596 + 840 = 63138. The length 3 is
  // given because the expected bytes begin with zeros, which would end a plain C string.
  EXPECT_EQ(bytes.substr(at, 3), std::string("\x00\x00\xFF", 3));
}

TEST_F(ChartPixelTest, SavingWhereNoFileCanBeMadeReportsTheCreateError) {
  const AnalysisState state = StateWithRecord({1.0, -0.5, 2.0});
  ChartPicture picture(font_);
  // Without a drawing the save would return quietly and no error could appear.
  DRAW_IMAGE(picture, kW, kH, state, 1);
  const test::ScopedTempDir dir;
  // The folder "missing" is not created, so the file cannot be made in it.
  const std::string path = dir.File("missing/chart.bmp");
  EXPECT_ERROR_MESSAGE(SavePicture(picture, path),
                       "Cannot create file \"" + path + "\". No such file or directory");
}

}  // namespace
}  // namespace nj
