// The windows' charts in one style (QCustomPlot).
#include "ui/widgets/plot_style.h"

namespace nj {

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

}  // namespace nj
