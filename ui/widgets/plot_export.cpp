// A chart written to a file as the windows export it.
#include "ui/widgets/plot_export.h"

#include <qcustomplot.h>

#include <QFileInfo>
#include <QSvgGenerator>

#include "platform/error.h"

namespace nj {

namespace {

// Writes a chart as PNG or PDF through QCustomPlot's own savers, and as SVG by painting it onto a
// QSvgGenerator. All three take the size from the widget as it is now, so the plot needs its final
// size before the call. Each ends in Fail when its check finds no result, and Fail throws, so
// control doesn't come back from it.
[[noreturn]] void Fail(const char* what, const QString& path) {
  throw Error(std::string(what) + " \"" + path.toStdString() + "\"");
}

}  // namespace

void WritePlotPng(QCustomPlot& plot, const QString& path, int dpi) {
  constexpr int kScreenDpi = 96;
  // For a 600 x 400 plot at 192 dpi the scale is 192 / 96 = 2, giving 1200 x 800 pixels. The cast
  // keeps fractions: 144 / 96 must be 1.5, not 1.
  const bool written = dpi > 0 ? plot.savePng(path, plot.width(), plot.height(),
                                              double(dpi) / kScreenDpi, -1, dpi, QCP::ruDotsPerInch)
                               : plot.savePng(path, plot.width(), plot.height());
  if (!written) Fail("无法写入图片 Cannot write the picture", path);
}

void WritePlotSvg(QCustomPlot& plot, const QString& path, const QString& title) {
  QSvgGenerator generator;
  generator.setFileName(path);
  generator.setSize(plot.size());
  generator.setViewBox(QRect(QPoint(0, 0), plot.size()));
  generator.setTitle(title);
  QCPPainter painter;
  if (!painter.begin(&generator)) Fail("无法写入矢量图 Cannot write the drawing", path);
  plot.toPainter(&painter, plot.width(), plot.height());
  // The generator writes the document out when painting ends, so end() has to come before the file
  // is examined.
  painter.end();
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
    Fail("无法写入矢量图 Cannot write the drawing", path);
}

void WritePlotPdf(QCustomPlot& plot, const QString& path, const QString& title) {
  if (!plot.savePdf(path, plot.width(), plot.height(), QCP::epAllowCosmetic,
                    QStringLiteral("nj-sdof"), title))
    Fail("无法写入文档 Cannot write the document", path);
}

}  // namespace nj
