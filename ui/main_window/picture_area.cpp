// The chart area: the picture's pixels wrapped in a QImage, drawn without scaling.
#include "ui/main_window/picture_area.h"

#include <QImage>
#include <QPainter>

namespace nj {

PictureArea::PictureArea(const ChartPicture& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  setFocusPolicy(Qt::NoFocus);
}

void PictureArea::paintEvent(QPaintEvent*) {
  if (!picture_.Exists()) return;
  // The pixels are 0x00RRGGBB; RGB32 ignores the top byte, so no copy is needed.
  const QImage image(reinterpret_cast<const uchar*>(picture_.Pixels()), picture_.Width(),
                     picture_.Height(), picture_.Width() * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image);
}

}  // namespace nj
