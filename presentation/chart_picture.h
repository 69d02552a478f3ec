// The chart's picture: absent until the first drawing, which creates it white at W x H; then it
// lives as long as its owner (the window) and every drawing repaints it. Pixels are 0x00RRGGBB,
// rows top-down, stride W.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/raster_canvas.h"

namespace nj {

class ChartPicture {
 public:
  // The font draws the chart's texts; it must outlive the picture.
  explicit ChartPicture(FontBackend& font) : font_(font) {}

  bool Exists() const { return canvas_ != nullptr; }
  int Width() const { return canvas_ ? canvas_->Width() : 0; }
  int Height() const { return canvas_ ? canvas_->Height() : 0; }
  // The pixels with every drawing done so far; null while the picture does not exist.
  const std::uint32_t* Pixels() const { return canvas_ ? canvas_->Pixels() : nullptr; }
  // Creates the picture at W x H (white) when it does not exist yet, and returns its canvas.
  Canvas& Prepare(int W, int H);

 private:
  FontBackend& font_;
  std::unique_ptr<RasterCanvas> canvas_;
};

// Writes the picture as a Windows bitmap whatever the name; nothing when it does not exist.
// A file that cannot be created raises the platform's file-creation error.
void SavePicture(const ChartPicture& picture, const std::string& path);

}  // namespace nj
