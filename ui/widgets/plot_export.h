// A chart written to a file as the windows export it: a PNG picture, an SVG drawing or a PDF
// document of the chart at its size on screen, titled. A PNG at `dpi` dots per inch (0: the
// screen's pixels as they are) is drawn larger by dpi / 96, the screen's 96 dots per inch, and
// states its resolution. Each raises nj::Error naming the file
// when it cannot be written.
#pragma once

#include <QString>

class QCustomPlot;

namespace nj {

void WritePlotPng(QCustomPlot& plot, const QString& path, int dpi = 0);
void WritePlotSvg(QCustomPlot& plot, const QString& path, const QString& title);
void WritePlotPdf(QCustomPlot& plot, const QString& path, const QString& title);

}  // namespace nj
