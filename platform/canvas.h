// Drawing on a picture: the operations the chart relies on, with their pixel conventions
// (x to the right, y downward, (0, 0) the top-left pixel). Colours are 0x00RRGGBB.
//   Rectangle(x1, y1, x2, y2)  fills [x1, x2) x [y1, y2) with the brush when it is solid, then
//                              outlines columns x1 and x2 - 1 and rows y1 and y2 - 1 with the pen
//   MoveTo(x, y)               sets the current position
//   LineTo(x, y)               one-pixel line from the current position up to (x, y), the end
//                              pixel excluded (the same pixels whichever way it is drawn);
//                              (x, y) becomes the current position
//   TextOut(x, y, text)        with a solid brush the text cell (TextWidth x TextHeight) is
//                              filled first; then the glyphs, top-left of the cell at (x, y)
// Glyphs and their metrics come from a FontBackend.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace nj {

using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

// A font: measures texts and draws their glyphs into a 32-bit pixel buffer (0x00RRGGBB, rows
// top-down, `stride` pixels apart), clipped to the buffer.
class FontBackend {
 public:
  virtual ~FontBackend() = default;
  virtual int TextWidth(std::string_view utf8) = 0;
  virtual int TextHeight(std::string_view utf8) = 0;
  virtual void DrawText(std::uint32_t* pixels, int width, int height, int stride, int x, int y,
                        std::string_view utf8, Color color) = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetPenColor(Color color) = 0;
  virtual void SetBrushColor(Color color) = 0;
  virtual void SetBrushSolid(bool solid) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;
};

}  // namespace nj
