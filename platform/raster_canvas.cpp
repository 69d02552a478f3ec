// RasterCanvas: pen, brush, rectangles, one-pixel lines and text cells on a 32-bit picture.
#include "platform/raster_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace nj {

RasterCanvas::RasterCanvas(int width, int height, FontBackend& font)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      font_(font),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kWhite) {}

const std::uint32_t* RasterCanvas::Pixels() {
  Flush();
  return pixels_.data();
}

std::uint32_t RasterCanvas::Pixel(int x, int y) {
  Flush();
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void RasterCanvas::SetPenColor(Color color) {
  Flush();
  pen_ = color;
}

void RasterCanvas::SetBrushColor(Color color) { brush_ = color; }

void RasterCanvas::SetBrushSolid(bool solid) { brush_solid_ = solid; }

void RasterCanvas::Flush() {
  if (!run_) return;
  run_ = false;
  FillRect(run_x_, run_lo_, run_x_ + 1, run_hi_ + 1, pen_);
}

void RasterCanvas::FillRect(long long x1, long long y1, long long x2, long long y2, Color color) {
  x1 = std::max(x1, 0LL);
  y1 = std::max(y1, 0LL);
  x2 = std::min<long long>(x2, width_);
  y2 = std::min<long long>(y2, height_);
  if (x1 >= x2 || y1 >= y2) return;
  for (long long y = y1; y < y2; ++y) {
    std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    std::fill(row + x1, row + x2, color);
  }
}

void RasterCanvas::Plot(int x, int y) {
  if (x >= 0 && x < width_ && y >= 0 && y < height_)
    pixels_[static_cast<std::size_t>(y) * width_ + x] = pen_;
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Flush();
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  if (brush_solid_) FillRect(x1, y1, x2, y2, brush_);
  FillRect(x1, y1, x2, y1 + 1LL, pen_);
  FillRect(x1, y2 - 1LL, x2, y2, pen_);
  FillRect(x1, y1, x1 + 1LL, y2, pen_);
  FillRect(x2 - 1LL, y1, x2, y2, pen_);
}

void RasterCanvas::MoveTo(int x, int y) {
  cur_x_ = x;
  cur_y_ = y;
}

void RasterCanvas::LineTo(int x, int y) {
  const int x0 = cur_x_;
  const int y0 = cur_y_;
  cur_x_ = x;
  cur_y_ = y;
  if (x0 == x && y0 == y) return;
  if (x0 == x) {
    // Vertical: rows from y0 towards y, y excluded. Merged into the pending run of this
    // column when the two touch (same pen, so the order of the writes does not matter).
    const long long lo = y > y0 ? y0 : y + 1LL;
    const long long hi = y > y0 ? y - 1LL : y0;
    if (run_ && run_x_ == x && lo <= run_hi_ + 1 && hi >= run_lo_ - 1) {
      run_lo_ = std::min(run_lo_, lo);
      run_hi_ = std::max(run_hi_, hi);
      return;
    }
    Flush();
    run_ = true;
    run_x_ = x;
    run_lo_ = lo;
    run_hi_ = hi;
    return;
  }
  if (y0 == y) {
    if (x > x0)
      FillRect(x0, y, x, y + 1LL, pen_);
    else
      FillRect(x + 1LL, y, x0 + 1LL, y + 1LL, pen_);
    return;
  }
  DrawSegment(x0, y0, x, y);
}

// The general segment from (x0, y0) to (x1, y1) without (x1, y1); see the header for the rule.
void RasterCanvas::DrawSegment(int x0, int y0, int x1, int y1) {
  const long long dx = static_cast<long long>(x1) - x0;
  const long long dy = static_cast<long long>(y1) - y0;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  // Canonical start: the end point with the smaller major coordinate.
  const bool from_p0 = x_major ? dx > 0 : dy > 0;
  const long long sx = from_p0 ? x0 : x1, sy = from_p0 ? y0 : y1;
  const long long ex = from_p0 ? x1 : x0, ey = from_p0 ? y1 : y0;
  const long long n = x_major ? ex - sx : ey - sy;  // > 0
  const long long m = x_major ? ey - sy : ex - sx;
  const long long step = m < 0 ? -1 : 1;
  const long long am = std::llabs(m);
  const long long skip = from_p0 ? n : 0;  // the LineTo's end point
  // Clip the walk to the picture along the major axis.
  const long long major_start = x_major ? sx : sy;
  const long long major_limit = x_major ? width_ : height_;
  const long long t_first = std::max(0LL, -major_start);
  const long long t_last = std::min(n, major_limit - 1 - major_start);
  for (long long t = t_first; t <= t_last; ++t) {
    if (t == skip) continue;
    // 128-bit: the product of two 32-bit extents does not fit 63 bits after doubling.
    const long long minor =
        step * static_cast<long long>((2 * static_cast<__int128>(t) * am + n) / (2 * n));
    if (x_major)
      Plot(static_cast<int>(sx + t), static_cast<int>(sy + minor));
    else
      Plot(static_cast<int>(sx + minor), static_cast<int>(sy + t));
  }
}

void RasterCanvas::TextOut(int x, int y, std::string_view text) {
  Flush();
  if (brush_solid_) {
    const long long w = font_.TextWidth(text);
    const long long h = font_.TextHeight(text);
    FillRect(x, y, x + w, y + h, brush_);
  }
  if (!text.empty() && width_ > 0 && height_ > 0)
    font_.DrawText(pixels_.data(), width_, height_, width_, x, y, text, kBlack);
}

int RasterCanvas::TextWidth(std::string_view text) { return font_.TextWidth(text); }

int RasterCanvas::TextHeight(std::string_view text) { return font_.TextHeight(text); }

}  // namespace nj
