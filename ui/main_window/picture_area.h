// The chart area: shows the chart's picture one to one from its top-left corner. Until the
// picture exists nothing is painted, so the colour of the parent panel shows through.
#pragma once

#include <QWidget>

#include "presentation/chart.h"

namespace nj {

class PictureArea : public QWidget {
  Q_OBJECT

 public:
  PictureArea(const ChartPicture& picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ChartPicture& picture_;
};

}  // namespace nj
