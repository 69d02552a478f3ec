// The time-history chart of one of the four histories (KI 1 GM, 2 Disp, 3 Vel, 4 Acc), drawn on
// the chart's picture (chart_picture.h). See chart.cpp for the drawing steps.
#pragma once

#include <cstdint>

#include "engine/analysis_state.h"
#include "platform/canvas.h"
#include "presentation/chart_picture.h"

namespace nj {

// The size of the chart's picture: the window's Image1, and the bitmap nj-sdof-batch writes.
inline constexpr int kChartWidth = 531;
inline constexpr int kChartHeight = 299;

// Raised when the chosen history is shorter than the imported record needs.
inline constexpr const char* kRunAnalysisFirstMessage =
    "Run the analysis first: the response does not match the imported record.";

// Draws the history KI on a canvas of W x H (the chart's whole drawing, in order). Raises the
// drawing's errors ("Floating point division by zero", ...) after the background and frame.
void DrawChart(Canvas& canvas, int W, int H, const AnalysisState& state, std::int32_t KI);

// DRAW_IMAGE: prepares the picture at W x H and draws the history KI on it.
void DRAW_IMAGE(ChartPicture& picture, int W, int H, const AnalysisState& state, std::int32_t KI);

}  // namespace nj
