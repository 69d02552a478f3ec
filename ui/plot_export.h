// A chart written to a file as the windows export it: a PNG picture, an SVG drawing or a PDF
// document of the chart at its size on screen, titled. Each raises nj::Error naming the file
// when it cannot be written.
#pragma once

#include <QString>

class QCustomPlot;

namespace nj {

void WritePlotPng(QCustomPlot& plot, const QString& path);
void WritePlotSvg(QCustomPlot& plot, const QString& path, const QString& title);
void WritePlotPdf(QCustomPlot& plot, const QString& path, const QString& title);

}  // namespace nj
