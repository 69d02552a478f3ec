// The time-history chart of one of the four histories (KI 1 GM, 2 Disp, 3 Vel, 4 Acc) and its
// picture. See chart.cpp for the drawing steps.
#pragma once

#include <cstdint>
#include <string>

#include "engine/analysis_state.h"
#include "platform/canvas.h"

namespace nj {

// The chart's picture: absent until the first drawing, which creates it white at W x H; then
// it lives as long as its owner (the window). Pixels are 0x00RRGGBB, rows top-down, stride W.
class ChartPicture {
 public:
  explicit ChartPicture(FontBackend& font);
  ~ChartPicture();
  ChartPicture(const ChartPicture&) = delete;
  ChartPicture& operator=(const ChartPicture&) = delete;
  bool Exists() const;
  int Width() const;
  int Height() const;
  const std::uint32_t* Pixels() const;
  // Creates the picture at W x H (white) when it does not exist yet, and returns its canvas.
  Canvas& Prepare(int W, int H);

 private:
  struct Impl;
  Impl* impl_;
};

// Draws the history KI on a canvas of W x H (the chart's whole drawing, in order). Raises the
// drawing's errors ("Floating point division by zero", ...) after the background and frame.
void DrawChart(Canvas& canvas, int W, int H, const AnalysisState& state, std::int32_t KI);

// DRAW_IMAGE: prepares the picture at W x H and draws the history KI on it.
void DRAW_IMAGE(ChartPicture& picture, int W, int H, const AnalysisState& state, std::int32_t KI);

// Writes the picture as a Windows bitmap whatever the name; nothing when it does not exist.
void SavePicture(const ChartPicture& picture, const std::string& path);

}  // namespace nj
