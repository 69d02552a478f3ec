// The time-history chart: background, framed plot, grey grid of 5 x 5 divisions with value
// labels, black zero line, title under the plot and the history as a red polyline through
// every sample.
//
// Geometry in pixels (x right, y down): the plot frame is the rectangle (60, 20) to
// (W - 30, H - 40), right and bottom edges exclusive. Pixel coordinates computed from reals
// are evaluated in extended precision and rounded to the nearest integer, ties to even. The
// stored values (ChartValues, ChartMax, ChartMin, ScaleX, ScaleY) are 64-bit.
#include "presentation/chart.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/checked_float.h"
#include "platform/error.h"
#include "platform/float_text.h"

namespace nj {
namespace {

constexpr int kLeftMargin = 60;
constexpr int kTopMargin = 20;
constexpr int kRightMargin = 30;
constexpr int kBottomMargin = 40;
constexpr int kDivisions = 5;
constexpr int kLabelGap = 5;
constexpr int kTitleGap = 20;  // the title's top lies this far above the picture's bottom
constexpr Color kGridColor = 0xC8C8C8;
constexpr Color kCurveColor = 0xFF0000;

// Rounds an extended pixel coordinate to the nearest integer, ties to even (the x87 default
// rounding). Coordinates never leave a few thousand pixels for a sane picture; far-away values
// are held at +-2^30 so that the conversion stays defined.
int Pixel(Ext value) {
  constexpr Ext kLimit = 1073741824.0L;
  const Ext rounded = rintl(value);
  if (!(rounded < kLimit)) return 1073741824;
  if (!(rounded > -kLimit)) return -1073741824;
  return static_cast<int>(rounded);
}

struct History {
  const Series* series = nullptr;
  const char* title = "";
  // Elements a history must hold beyond Nstep. A response analysed for this record or a longer
  // one has Nstep + 2; one element fewer means it was computed for a shorter record, and its
  // last sample would be the unused element. The record itself needs elements 1 to Nstep.
  int spare = 2;
};

History ChosenHistory(const AnalysisState& state, std::int32_t KI) {
  switch (KI) {
    case 1:
      return {&state.GM, "Ground Motion Acceleration", 1};
    case 2:
      return {&state.Disp, "Displacement"};
    case 3:
      return {&state.Vel, "Velocity"};
    case 4:
      return {&state.Acc, "Acceleration"};
    default:
      return {};
  }
}

}  // namespace

void DrawChart(Canvas& canvas, int W, int H, const AnalysisState& state, std::int32_t KI) {
  const int plot_right = W - kRightMargin;
  const int plot_bottom = H - kBottomMargin;

  // 1. Background: white with a black border.
  canvas.SetPenColor(kBlack);
  canvas.SetBrushColor(kWhite);
  canvas.Rectangle(0, 0, W, H);
  // 2. The plot frame, filled white.
  canvas.Rectangle(kLeftMargin, kTopMargin, plot_right, plot_bottom);

  // 3. Working copy, 1-based, Nstep + 2 elements.
  const std::int32_t Nstep = state.Nstep;
  const long long count = static_cast<long long>(Nstep) + 2;
  std::vector<double> ChartValues(count > 0 ? static_cast<std::size_t>(count) : 0u, 0.0);
  std::string ChartTitle;
  const History history = ChosenHistory(state, KI);
  if (history.series != nullptr) {
    if (Nstep > 0) {
      // The history may belong to another record (a response not yet computed, or computed
      // for a shorter record than the one imported since): never read past its end.
      if (static_cast<long long>(history.series->Length()) <
          static_cast<long long>(Nstep) + history.spare)
        throw Error(kRunAnalysisFirstMessage);
      const double* source = history.series->Data();
      std::copy(source + 1, source + 1 + Nstep, ChartValues.begin() + 1);
    }
    ChartTitle = history.title;
  }

  // 4. Extremes, both starting from 0.
  double ChartMax = 0;
  double ChartMin = 0;
  for (std::int32_t i = 1; i <= Nstep; ++i) {
    const double v = ChartValues[i];
    if (!(ChartMax > v)) ChartMax = v;
    if (!(ChartMin < v)) ChartMin = v;
  }

  // From here every real formula is evaluated in extended precision: the stored 64-bit values
  // and the integers enter it through these extended copies (exact), and only ScaleX and ScaleY
  // are rounded to 64 bits, once, when they are stored. Pixel() rounds the coordinates.
  const int plot_width = W - kLeftMargin - kRightMargin;
  const int plot_height = H - kTopMargin - kBottomMargin;
  const Ext chart_max = ChartMax;
  const Ext chart_min = ChartMin;
  const Ext steps = Nstep;
  const Ext dt = state.dt;
  const Ext left = kLeftMargin;
  const Ext bottom = plot_bottom;

  // 5. Scales: a zero value range or a single sample divides by zero here.
  const Ext plot_height_real = plot_height;
  const Ext plot_width_real = plot_width;
  const double ScaleY = StoreDouble(Divide(plot_height_real, chart_max - chart_min));
  const double ScaleX = StoreDouble(Divide(plot_width_real, steps - 1));
  const Ext scale_y = ScaleY;
  const Ext scale_x = ScaleX;

  // 6. Time grid: k / 5 of the duration Nstep * dt (current dt), no line at k = 0. The grid
  // position is the integer product k * (W - 90), divided by 5 as a real.
  canvas.SetPenColor(kGridColor);
  for (int k = 1; k <= kDivisions; ++k) {
    const Ext division = k;
    const Ext time = division / kDivisions * steps * dt;
    const std::string label = FormatFixed(time, 2);
    const Ext grid_x = k * plot_width;
    const int x = Pixel(grid_x / kDivisions + kLeftMargin);
    canvas.MoveTo(x, plot_bottom);
    canvas.LineTo(x, kTopMargin);
    canvas.TextOut(x - canvas.TextWidth(label) / 2, plot_bottom, label);
  }

  // 7. Value grid: ChartMax at the top down to ChartMin at the bottom; labels end at x = 55.
  for (int k = 0; k <= kDivisions; ++k) {
    const Ext division = k;
    const Ext value = chart_max - division / kDivisions * (chart_max - chart_min);
    const std::string label = FormatFixed(value, 2);
    const Ext grid_y = k * plot_height;
    const int y = Pixel(grid_y / kDivisions + kTopMargin);
    canvas.MoveTo(kLeftMargin, y);
    canvas.LineTo(plot_right, y);
    canvas.TextOut(kLeftMargin - canvas.TextWidth(label) - kLabelGap,
                   y - canvas.TextHeight(label) / 2, label);
  }

  // 8. Zero line.
  canvas.SetPenColor(kBlack);
  const int y0 = Pixel(bottom - (0 - chart_min) * scale_y);
  canvas.MoveTo(kLeftMargin, y0);
  canvas.LineTo(plot_right, y0);

  // 9. Title, centred on W / 2 (the text width halved as an integer).
  const Ext width = W;
  const int title_x = Pixel(width / 2 - canvas.TextWidth(ChartTitle) / 2);
  canvas.TextOut(title_x, H - kTitleGap, ChartTitle);

  // 10. The curve through every sample: sample 1 on the frame's left edge, sample Nstep at
  // x = W - 30; ChartMax at y = 20 and ChartMin at y = H - 40.
  canvas.SetPenColor(kCurveColor);
  for (std::int32_t i = 1; i <= Nstep; ++i) {
    const Ext step = i - 1;
    const Ext value = ChartValues[i];
    const int x = Pixel(left + step * scale_x);
    const int y = Pixel(bottom - (value - chart_min) * scale_y);
    if (i == 1)
      canvas.MoveTo(x, y);
    else
      canvas.LineTo(x, y);
  }

  // 11. The frame's outline again, over grid and curve; the brush ends solid.
  canvas.SetBrushSolid(false);
  canvas.SetPenColor(kBlack);
  canvas.Rectangle(kLeftMargin, kTopMargin, plot_right, plot_bottom);
  canvas.SetBrushSolid(true);
}

void DRAW_IMAGE(ChartPicture& picture, int W, int H, const AnalysisState& state, std::int32_t KI) {
  DrawChart(picture.Prepare(W, H), W, H, state, KI);
}

}  // namespace nj
