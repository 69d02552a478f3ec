// The windows' charts in one style (QCustomPlot).
#include "ui/widgets/plot_style.h"

namespace nj {

// Gives charts their fonts, dragging and zooming, either on an existing plot or on a new small one
// with a title. The two functions set their fonts separately, so a change of font family has to be
// made in both. Only the bottom and left axes are styled; the grid pens are set by StylePlot
// alone.
QFont StylePlot(QCustomPlot& plot) {
  plot.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  plot.setFont(font);
  for (QCPAxis* axis : {plot.xAxis, plot.yAxis}) {
    axis->setLabelFont(font);
    axis->setTickLabelFont(font);
    axis->grid()->setSubGridPen(QPen(QColor(235, 235, 235), 0, Qt::SolidLine));
    axis->grid()->setPen(QPen(QColor(200, 200, 200), 0, Qt::SolidLine));
  }
  return font;
}

QCustomPlot* NewTitledPlot(QWidget* parent, const QString& title, QSize least) {
  auto* plot = new QCustomPlot(parent);
  plot->setMinimumSize(least);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  plot->setFont(font);
  // A fresh plot has its axis rect in cell (0, 0). The inserted row pushes it down to row 1 and
  // leaves the top cell free for the title.
  plot->plotLayout()->insertRow(0);
  QFont bold = font;
  bold.setBold(true);
  plot->plotLayout()->addElement(0, 0, new QCPTextElement(plot, title, bold));
  for (QCPAxis* axis : {plot->xAxis, plot->yAxis}) {
    axis->setLabelFont(font);
    axis->setTickLabelFont(font);
  }
  plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  return plot;
}

}  // namespace nj
