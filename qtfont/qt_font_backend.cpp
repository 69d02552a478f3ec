// QtFontBackend: Liberation Sans (DejaVu Sans as fallback) at 11 pixels, regular, measured by
// QFontMetrics and drawn by QPainter straight into the caller's pixel buffer.
#include "qtfont/qt_font_backend.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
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

void QtFontBackend::DrawText(std::uint32_t* pixels, int width, int height, int stride, int x,
                             int y, std::string_view utf8, Color color) {
  if (width <= 0 || height <= 0 || utf8.empty()) return;
  QImage image(reinterpret_cast<uchar*>(pixels), width, height,
               static_cast<qsizetype>(stride) * 4, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setFont(impl_->font);
  painter.setPen(QColor::fromRgb(static_cast<QRgb>(color)));
  painter.drawText(QPoint(x, y + impl_->metrics.ascent()), ToQString(utf8));
}

}  // namespace nj
