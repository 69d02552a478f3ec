// FixedFont: box glyphs of one size, for tests that must not depend on a font engine.
#include "platform/fixed_font.h"

#include "platform/unicode.h"

namespace nj {

int FixedFont::TextWidth(std::string_view utf8) {
  // Counts code points, not bytes: with an advance of 8, three characters measure 24 even if each
  // takes several bytes.
  return advance_ * static_cast<int>(CountCodePoints(utf8));
}

int FixedFont::TextHeight(std::string_view) { return height_; }

void FixedFont::DrawText(std::uint32_t* pixels, int width, int height, int stride, int x, int y,
                         std::string_view utf8, Color color) {
  if (!draw_glyphs_) return;
  // Clips each pixel separately, so boxes may lie partly or wholly outside the image. The stride
  // counts pixels, not bytes.
  const auto plot = [&](long long px, long long py) {
    if (px >= 0 && px < width && py >= 0 && py < height) pixels[py * stride + px] = color;
  };
  const int glyphs = static_cast<int>(CountCodePoints(utf8));
  for (int g = 0; g < glyphs; ++g) {
    // Widened before multiplying so long texts cannot overflow int. With x 0 and advance 8, the
    // first box spans columns 1 to 6 and the second 9 to 14.
    const long long left = static_cast<long long>(x) + static_cast<long long>(g) * advance_ + 1;
    const long long right =
        static_cast<long long>(x) + static_cast<long long>(g + 1) * advance_ - 2;
    const long long top = static_cast<long long>(y) + 1;
    const long long bottom = static_cast<long long>(y) + height_ - 2;
    // Cells under 3 pixels wide or high have no room for a box.
    if (left > right || top > bottom) continue;
    for (long long px = left; px <= right; ++px) {
      plot(px, top);
      plot(px, bottom);
    }
    for (long long py = top; py <= bottom; ++py) {
      plot(left, py);
      plot(right, py);
    }
  }
}

}  // namespace nj
