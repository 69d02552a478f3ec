// The suite chart: each chosen record's PSA times its factor (thin), the suite mean (thick) with
// its one-sigma band, the target and 90 % of it (dashed), and the principal periods marked, on
// a logarithmic period axis over the match grid. Drag to pan, wheel to zoom, double click for
// the whole suite.
#pragma once

#include <qcustomplot.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "presentation/suite_curves.h"

namespace nj {

class SuitePlot : public QCustomPlot {
  Q_OBJECT

 public:
  explicit SuitePlot(QWidget* parent = nullptr);

  // `names`: one per chosen member, for the legend; `principal`: T1, T2, ... (s).
  void Show(const SuiteCurves& curves, const QStringList& names,
            const std::vector<double>& principal, const QString& title);
  void Clear(const QString& title);
  void FullView();

  // The graphs, for tests: members in order, then the mean and the target.
  const std::vector<QCPGraph*>& MemberGraphs() const { return members_; }
  QCPGraph* MeanGraph() const { return mean_; }
  QCPGraph* TargetGraph() const { return target_; }

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::vector<QCPGraph*> members_;
  QCPGraph* mean_ = nullptr;
  QCPGraph* target_ = nullptr;
  QCPTextElement* title_ = nullptr;
  double top_ = 1, left_ = 0.01, right_ = 10;
};

}  // namespace nj
