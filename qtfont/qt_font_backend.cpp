// QtFontBackend: Liberation Sans (DejaVu Sans as fallback) at 11 pixels, regular, measured by
// QFontMetrics and drawn by QPainter straight into the caller's pixel buffer.
#include "qtfont/qt_font_backend.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

namespace nj {

namespace {

constexpr int kPixelSize = 11;

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

struct QtFontBackend::Impl {
  Impl() : font(ChartFont()), metrics(font) {}

  static QFont ChartFont() {
    QFont f;
    f.setFamilies(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(kPixelSize);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    return f;
  }

  QFont font;
  QFontMetrics metrics;
};

QtFontBackend::QtFontBackend() : impl_(std::make_unique<Impl>()) {}

QtFontBackend::~QtFontBackend() = default;

int QtFontBackend::TextWidth(std::string_view utf8) {
  return impl_->metrics.horizontalAdvance(ToQString(utf8));
}

int QtFontBackend::TextHeight(std::string_view) { return impl_->metrics.height(); }

void QtFontBackend::DrawText(std::uint32_t* pixels, int width, int height, int stride, int x, int y,
                             std::string_view utf8, Color color) {
  if (width <= 0 || height <= 0 || utf8.empty()) return;
  QImage image(reinterpret_cast<uchar*>(pixels), width, height, static_cast<qsizetype>(stride) * 4,
               QImage::Format_RGB32);
  const QString text = ToQString(utf8);
  const QPoint baseline(x, y + impl_->metrics.ascent());
  {
    QPainter painter(&image);
    painter.setFont(impl_->font);
    painter.setPen(QColor::fromRgb(static_cast<QRgb>(color)));
    painter.drawText(baseline, text);
  }
  // QImage's RGB32 writes 0xFF into the unused top byte; our pixels keep it 0. Only the cell
  // and whatever the glyphs overhang it can have been touched.
  constexpr int kOverhangMargin = 2;
  const QRect touched =
      impl_->metrics.boundingRect(text)
          .translated(baseline)
          .united(QRect(x, y, impl_->metrics.horizontalAdvance(text), impl_->metrics.height()))
          .adjusted(-kOverhangMargin, -kOverhangMargin, kOverhangMargin, kOverhangMargin)
          .intersected(QRect(0, 0, width, height));
  for (int row = touched.top(); row <= touched.bottom(); ++row) {
    std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * stride;
    for (int col = touched.left(); col <= touched.right(); ++col) line[col] &= 0x00FFFFFFu;
  }
}

}  // namespace nj
