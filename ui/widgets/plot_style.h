// The house style of the windows' charts: panning and zooming, Liberation Sans at 12 px for
// the texts, light grey grid lines.
#pragma once

#include <qcustomplot.h>

#include <QFont>

namespace nj {

// Styles the plot's axes and texts; returns the font it set, for the callers' own items.
QFont StylePlot(QCustomPlot& plot);

}  // namespace nj
