// A Canvas over our own W x H picture of 32-bit pixels (0x00RRGGBB, rows top-down, stride W).
//
// Pixel rules:
//   Rectangle  normalised so that x1 <= x2 and y1 <= y2; nothing when either side is empty.
//              Fills [x1, x2) x [y1, y2) with the brush when it is solid, then the pen draws
//              columns x1 and x2 - 1 over rows [y1, y2) and rows y1 and y2 - 1 over [x1, x2).
//   LineTo     the pixels of the segment depend only on its two end points, never on the
//              direction: the segment is walked from its canonical start (the end point with
//              the smaller major coordinate, the major axis being the one with the larger
//              extent, x on a tie), and along the major axis the minor coordinate is
//              start + round(t * dminor / dmajor) with halves rounded away from the start.
//              LineTo draws that set without the end pixel (the point it moves to); a segment
//              to the current position draws nothing.
//   TextOut    with a solid brush fills the cell TextWidth x TextHeight, then the font draws
//              the glyphs in black. The current position is not changed.
// Everything is clipped to the picture.
//
// Speed: a long history drawn at less than one pixel per sample turns into many vertical
// segments in the same column; those are merged into one pending run and written once, when
// anything else is drawn or the pixels are read.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace nj {

class RasterCanvas : public Canvas {
 public:
  // A white picture with a black pen, a solid white brush and the current position at (0, 0).
  RasterCanvas(int width, int height, FontBackend& font);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixels with every drawing done so far.
  const std::uint32_t* Pixels();
  // One pixel; (x, y) must lie inside the picture.
  std::uint32_t Pixel(int x, int y);

  void SetPenColor(Color color) override;
  void SetBrushColor(Color color) override;
  void SetBrushSolid(bool solid) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;

 private:
  void Flush();
  void FillRect(long long x1, long long y1, long long x2, long long y2,
                Color color);  // [x1, x2) x [y1, y2), clipped
  void Plot(int x, int y);
  void DrawSegment(int x0, int y0, int x1, int y1);

  int width_;
  int height_;
  FontBackend& font_;
  std::vector<std::uint32_t> pixels_;
  Color pen_ = kBlack;
  Color brush_ = kWhite;
  bool brush_solid_ = true;
  int cur_x_ = 0;
  int cur_y_ = 0;
  // Pending vertical run in column run_x_, rows [run_lo_, run_hi_], in the pen colour.
  bool run_ = false;
  long long run_x_ = 0;
  long long run_lo_ = 0;
  long long run_hi_ = 0;
};

}  // namespace nj
