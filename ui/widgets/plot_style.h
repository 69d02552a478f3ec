// The house style of the windows' charts: panning and zooming, Liberation Sans at 12 px for
// the texts, light grey grid lines; and the small titled charts of the processing and history
// windows.
#pragma once

#include <qcustomplot.h>

#include <QFont>

namespace nj {

// Styles the plot's axes and texts; returns the font it set, for the callers' own items.
QFont StylePlot(QCustomPlot& plot);

// A small chart of several side by side: at least `least` in size, Liberation Sans at 11 px,
// `title` in bold above the axes, panning and zooming.
QCustomPlot* NewTitledPlot(QWidget* parent, const QString& title, QSize least);

}  // namespace nj
