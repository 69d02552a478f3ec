// The chart's picture and its export as a Windows bitmap.
#include "presentation/chart_picture.h"

#include "platform/bitmap_file.h"

namespace nj {

Canvas& ChartPicture::Prepare(int W, int H) {
  if (!canvas_) canvas_ = std::make_unique<RasterCanvas>(W, H, font_);
  return *canvas_;
}

void SavePicture(const ChartPicture& picture, const std::string& path) {
  if (!picture.Exists()) return;
  WriteBitmapFile(path, picture.Pixels(), picture.Width(), picture.Height());
}

}  // namespace nj
