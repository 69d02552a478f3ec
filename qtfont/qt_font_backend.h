// The chart's font through Qt's font engine: a plain sans-serif face at 8 points (11 pixels),
// black, drawn into our own pixel buffer. Needs a QGuiApplication (any platform plugin,
// "offscreen" included).
#pragma once

#include <memory>
#include <string_view>

#include "platform/canvas.h"

namespace nj {

class QtFontBackend : public FontBackend {
 public:
  QtFontBackend();
  ~QtFontBackend() override;
  int TextWidth(std::string_view utf8) override;
  int TextHeight(std::string_view utf8) override;
  void DrawText(std::uint32_t* pixels, int width, int height, int stride, int x, int y,
                std::string_view utf8, Color color) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nj
