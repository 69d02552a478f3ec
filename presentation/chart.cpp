// The time-history chart: background, framed plot, grey grid of 5 x 5 divisions with value
// labels, black zero line, title under the plot and the history as a red polyline through
// every sample.
//
// Geometry in pixels (x right, y down): the plot frame is the rectangle (60, 20) to
// (W - 30, H - 40), right and bottom edges exclusive. Pixel coordinates computed from reals
// are evaluated in extended precision and rounded to the nearest integer, ties to even. The
// stored values (ChartValues, ChartMax, ChartMin, ScaleX, ScaleY) are 64-bit.
#include "presentation/chart.h"

#include <algorithm>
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

// The plot frame of a W x H picture: (60, 20) to (right, bottom), edges there exclusive.
struct Frame {
  int W;
  int H;
  int right;
  int bottom;
  int width;
  int height;
};

Frame FrameOf(int W, int H) {
  return {W,
          H,
          W - kRightMargin,
          H - kBottomMargin,
          W - kLeftMargin - kRightMargin,
          H - kTopMargin - kBottomMargin};
}

// Steps 1 and 2: the background, white with a black border, and the plot frame, filled white.
void DrawBackground(Canvas& canvas, const Frame& frame) {
  canvas.SetPenColor(kBlack);
  canvas.SetBrushColor(kWhite);
  canvas.Rectangle(0, 0, frame.W, frame.H);
  canvas.Rectangle(kLeftMargin, kTopMargin, frame.right, frame.bottom);
}

// The history drawn: its working copy, 1-based, Nstep + 2 elements, and its title.
struct ChartData {
  std::vector<double> ChartValues;
  std::string ChartTitle;
};

// Step 3: the copy of history KI (nothing for another KI: zeros and no title). Refuses a
// history shorter than the imported record needs.
ChartData CopyHistory(const AnalysisState& state, std::int32_t KI) {
  const std::int32_t Nstep = state.Nstep;
  const long long count = static_cast<long long>(Nstep) + 2;
  ChartData data;
  data.ChartValues.assign(count > 0 ? static_cast<std::size_t>(count) : 0u, 0.0);
  const History history = ChosenHistory(state, KI);
  if (history.series != nullptr) {
    if (Nstep > 0) {
      // The history may belong to another record (a response not yet computed, or computed
      // for a shorter record than the one imported since): never read past its end.
      if (static_cast<long long>(history.series->Length()) <
          static_cast<long long>(Nstep) + history.spare)
        throw Error(kRunAnalysisFirstMessage);
      const double* source = history.series->Data();
      std::copy(source + 1, source + 1 + Nstep, data.ChartValues.begin() + 1);
    }
    data.ChartTitle = history.title;
  }
  return data;
}

// Step 4: the extremes of samples 1 to Nstep, both starting from 0.
struct Extremes {
  double ChartMax = 0;
  double ChartMin = 0;
};

Extremes ExtremesOf(const std::vector<double>& ChartValues, std::int32_t Nstep) {
  Extremes e;
  for (std::int32_t i = 1; i <= Nstep; ++i) {
    const double v = ChartValues[i];
    if (!(e.ChartMax > v)) e.ChartMax = v;
    if (!(e.ChartMin < v)) e.ChartMin = v;
  }
  return e;
}

// From here every real formula is evaluated in extended precision: the stored 64-bit values
// and the integers enter it through extended copies (exact), and only ScaleX and ScaleY are
// rounded to 64 bits, once, when they are stored. Pixel() rounds the coordinates.

// Step 5: the scales, pixels per value and per step, as stored (64-bit). A zero value range or
// a single sample divides by zero here.
struct Scales {
  double ScaleX;
  double ScaleY;
};

Scales ScalesOf(const Frame& frame, const Extremes& e, std::int32_t Nstep) {
  const Ext chart_max = e.ChartMax;
  const Ext chart_min = e.ChartMin;
  const Ext steps = Nstep;
  const Ext plot_height_real = frame.height;
  const Ext plot_width_real = frame.width;
  const double ScaleY = StoreDouble(Divide(plot_height_real, chart_max - chart_min));
  const double ScaleX = StoreDouble(Divide(plot_width_real, steps - 1));
  return {ScaleX, ScaleY};
}

// Step 6: the time grid, k / 5 of the duration Nstep * dt (current dt), no line at k = 0. The
// grid position is the integer product k * (W - 90), divided by 5 as a real.
void DrawTimeGrid(Canvas& canvas, const Frame& frame, std::int32_t Nstep, double state_dt) {
  const Ext steps = Nstep;
  const Ext dt = state_dt;
  canvas.SetPenColor(kGridColor);
  for (int k = 1; k <= kDivisions; ++k) {
    const Ext division = k;
    const Ext time = division / kDivisions * steps * dt;
    const std::string label = FormatFixed(time, 2);
    const Ext grid_x = k * frame.width;
    const int x = Pixel(grid_x / kDivisions + kLeftMargin);
    canvas.MoveTo(x, frame.bottom);
    canvas.LineTo(x, kTopMargin);
    canvas.TextOut(x - canvas.TextWidth(label) / 2, frame.bottom, label);
  }
}

// Step 7: the value grid, ChartMax at the top down to ChartMin at the bottom; labels end at
// x = 55 (drawn in the grid's colour, which step 6 set).
void DrawValueGrid(Canvas& canvas, const Frame& frame, const Extremes& e) {
  const Ext chart_max = e.ChartMax;
  const Ext chart_min = e.ChartMin;
  for (int k = 0; k <= kDivisions; ++k) {
    const Ext division = k;
    const Ext value = chart_max - division / kDivisions * (chart_max - chart_min);
    const std::string label = FormatFixed(value, 2);
    const Ext grid_y = k * frame.height;
    const int y = Pixel(grid_y / kDivisions + kTopMargin);
    canvas.MoveTo(kLeftMargin, y);
    canvas.LineTo(frame.right, y);
    canvas.TextOut(kLeftMargin - canvas.TextWidth(label) - kLabelGap,
                   y - canvas.TextHeight(label) / 2, label);
  }
}

// Steps 8 and 9: the zero line, and the title centred on W / 2 (the text width halved as an
// integer).
void DrawZeroLineAndTitle(Canvas& canvas, const Frame& frame, const Extremes& e,
                          const Scales& scales, const std::string& ChartTitle) {
  const Ext chart_min = e.ChartMin;
  const Ext scale_y = scales.ScaleY;
  const Ext bottom = frame.bottom;
  canvas.SetPenColor(kBlack);
  const int y0 = Pixel(bottom - (0 - chart_min) * scale_y);
  canvas.MoveTo(kLeftMargin, y0);
  canvas.LineTo(frame.right, y0);

  const Ext width = frame.W;
  const int title_x = Pixel(width / 2 - canvas.TextWidth(ChartTitle) / 2);
  canvas.TextOut(title_x, frame.H - kTitleGap, ChartTitle);
}

// Step 10: the curve through every sample, sample 1 on the frame's left edge, sample Nstep at
// x = W - 30; ChartMax at y = 20 and ChartMin at y = H - 40.
void DrawCurve(Canvas& canvas, const Frame& frame, const double* ChartValues, std::int32_t Nstep,
               const Extremes& e, const Scales& scales) {
  const Ext chart_min = e.ChartMin;
  const Ext scale_x = scales.ScaleX;
  const Ext scale_y = scales.ScaleY;
  const Ext left = kLeftMargin;
  const Ext bottom = frame.bottom;
  // The samples come as a pointer, which stays in a register across the canvas's calls (a
  // vector's start would be read again after each).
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
}

// Step 11: the frame's outline again, over grid and curve; the brush ends solid.
void OutlineFrame(Canvas& canvas, const Frame& frame) {
  canvas.SetBrushSolid(false);
  canvas.SetPenColor(kBlack);
  canvas.Rectangle(kLeftMargin, kTopMargin, frame.right, frame.bottom);
  canvas.SetBrushSolid(true);
}

}  // namespace

void DrawChart(Canvas& canvas, int W, int H, const AnalysisState& state, std::int32_t KI) {
  const Frame frame = FrameOf(W, H);
  DrawBackground(canvas, frame);
  const ChartData data = CopyHistory(state, KI);
  const Extremes extremes = ExtremesOf(data.ChartValues, state.Nstep);
  const Scales scales = ScalesOf(frame, extremes, state.Nstep);
  DrawTimeGrid(canvas, frame, state.Nstep, state.dt);
  DrawValueGrid(canvas, frame, extremes);
  DrawZeroLineAndTitle(canvas, frame, extremes, scales, data.ChartTitle);
  DrawCurve(canvas, frame, data.ChartValues.data(), state.Nstep, extremes, scales);
  OutlineFrame(canvas, frame);
}

void DRAW_IMAGE(ChartPicture& picture, int W, int H, const AnalysisState& state, std::int32_t KI) {
  DrawChart(picture.Prepare(W, H), W, H, state, KI);
}

}  // namespace nj
