// A font with fixed metrics for tests and benchmarks: every character (UTF-8 code point) is
// `advance` pixels wide and every text `height` pixels high (an empty text too). Each glyph is
// drawn as the outline of its cell shrunk by one pixel on every side (nothing when that is
// empty), or not at all when drawing is off.
#pragma once

#include <string_view>

#include "platform/canvas.h"

namespace nj {

class FixedFont : public FontBackend {
 public:
  FixedFont(int advance, int height, bool draw_glyphs = true)
      : advance_(advance), height_(height), draw_glyphs_(draw_glyphs) {}
  int TextWidth(std::string_view utf8) override;
  int TextHeight(std::string_view utf8) override;
  void DrawText(std::uint32_t* pixels, int width, int height, int stride, int x, int y,
                std::string_view utf8, Color color) override;

 private:
  int advance_;
  int height_;
  bool draw_glyphs_;
};

}  // namespace nj
