// The suite chart: each chosen record's PSA times its factor (thin), the suite mean (thick) with
// its one-sigma band, the target and 90 % of it (dashed), and the principal periods marked, on
// a logarithmic period axis over the match grid, labelled at 1, 2 and 5 times the powers of
// ten (so below 0.5 s too). Drag to pan, wheel to zoom, double click for the whole suite.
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

  // `names`: one per chosen member, for the legend; `principal`: T1, T2, ... (s); `colour_keys`
  // one per chosen member: a member's colour is its key's (the record's place in the window's
  // list), so that it keeps its colour when others leave the suite (empty: the members' order).
  void Show(const SuiteCurves& curves, const QStringList& names,
            const std::vector<double>& principal, const QString& title,
            const std::vector<std::size_t>& colour_keys = {});
  // The colour of a member's curve for a key.
  static QColor MemberColor(std::size_t key);
  void Clear(const QString& title);
  void FullView();

  // The graphs, for tests: members in order, then the mean and the target.
  const std::vector<QCPGraph*>& MemberGraphs() const { return members_; }
  QCPGraph* MeanGraph() const { return mean_; }
  QCPGraph* TargetGraph() const { return target_; }

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The parts of Show, in the order drawn.
  void AddMemberCurves(const SuiteCurves& curves, const QVector<double>& keys,
                       const QStringList& names, const std::vector<std::size_t>& colour_keys);
  void AddSigmaBand(const SuiteCurves& curves, const QVector<double>& keys);
  void AddMeanAndTarget(const SuiteCurves& curves, const QVector<double>& keys);
  void AddPrincipalPeriod(double period, std::size_t k);

  std::vector<QCPGraph*> members_;
  QCPGraph* mean_ = nullptr;
  QCPGraph* target_ = nullptr;
  QCPTextElement* title_ = nullptr;
  double top_ = 1, left_ = 0.01, right_ = 10;
};

}  // namespace nj
