// The suite chart on QCustomPlot.
#include "ui/suite/suite_plot.h"

#include <algorithm>
#include <cmath>

#include "presentation/spectrum_quantity.h"
#include "ui/suite/suite_texts.h"
#include "ui/widgets/plot_style.h"

namespace nj {

namespace {

namespace st = suite_texts;

QString U(const char* text) { return QString::fromUtf8(text); }

QVector<double> V(const std::vector<double>& v) { return QVector<double>(v.begin(), v.end()); }

// Ticks at 1, 2 and 5 times the powers of ten from 0.0001 to 5000 s, labelled as numbers.
void SetPeriodTicks(QCPAxis* axis) {
  auto ticker = QSharedPointer<QCPAxisTickerText>::create();
  ticker->setSubTickCount(0);
  for (int e = -4; e <= 3; ++e)
    for (double m : {1.0, 2.0, 5.0}) {
      const double t = m * std::pow(10.0, e);
      ticker->addTick(t, QString::fromStdString(DisplayNumber(t, 4)));
    }
  axis->setTicker(ticker);
}

}  // namespace

QColor SuitePlot::MemberColor(std::size_t key) {
  // Hues spread around the circle by the golden angle, light enough to leave the mean and
  // target in front; every third key darker, so that neighbours differ in two ways.
  return QColor::fromHsv(static_cast<int>((key * 137) % 360), 170, key % 3 == 2 ? 150 : 205);
}

SuitePlot::SuitePlot(QWidget* parent) : QCustomPlot(parent) {
  const QFont font = StylePlot(*this);
  xAxis->setScaleType(QCPAxis::stLogarithmic);
  SetPeriodTicks(xAxis);
  xAxis->setNumberFormat(QStringLiteral("g"));
  xAxis->grid()->setSubGridVisible(true);
  xAxis->setLabel(U(st::kPeriodAxis));
  yAxis->setLabel(U(st::kPsaAxis));
  yAxis->setNumberFormat(QStringLiteral("g"));
  QFont legend_font = font;
  legend_font.setPixelSize(11);
  legend->setFont(legend_font);
  legend->setVisible(false);
  // The legend beside the chart, not over the curves.
  axisRect()->insetLayout()->take(legend);
  plotLayout()->addElement(0, 1, legend);
  plotLayout()->setColumnStretchFactor(1, 0.001);
  legend->setLayer(QStringLiteral("legend"));
  plotLayout()->insertRow(0);
  QFont title_font = font;
  title_font.setPixelSize(13);
  title_font.setBold(true);
  title_ = new QCPTextElement(this, QString(), title_font);
  plotLayout()->addElement(0, 0, title_);
}

void SuitePlot::Clear(const QString& title) {
  clearGraphs();
  clearItems();
  members_.clear();
  mean_ = target_ = nullptr;
  legend->setVisible(false);
  title_->setText(title);
  replot();
}

void SuitePlot::Show(const SuiteCurves& c, const QStringList& names,
                     const std::vector<double>& principal, const QString& title,
                     const std::vector<std::size_t>& colour_keys) {
  Clear(title);
  const QVector<double> keys = V(c.periods);
  top_ = 0;
  AddMemberCurves(c, keys, names, colour_keys);
  if (!c.lower.empty()) AddSigmaBand(c, keys);
  AddMeanAndTarget(c, keys);
  for (double v : c.mean) top_ = std::max(top_, v);
  for (double v : c.target) top_ = std::max(top_, v);
  left_ = c.periods.empty() ? 0.01 : c.periods.front();
  right_ = c.periods.empty() ? 10 : c.periods.back();
  for (std::size_t k = 0; k < principal.size(); ++k) AddPrincipalPeriod(principal[k], k);
  legend->setVisible(true);
  FullView();
}

void SuitePlot::AddMemberCurves(const SuiteCurves& c, const QVector<double>& keys,
                                const QStringList& names,
                                const std::vector<std::size_t>& colour_keys) {
  for (std::size_t i = 0; i < c.members.size(); ++i) {
    QCPGraph* g = addGraph();
    g->setData(keys, V(c.members[i]), true);
    g->setPen(QPen(MemberColor(i < colour_keys.size() ? colour_keys[i] : i), 1.0));
    g->setName(i < static_cast<std::size_t>(names.size()) ? names[static_cast<int>(i)] : QString());
    members_.push_back(g);
    for (double v : c.members[i]) top_ = std::max(top_, v);
  }
}

// The one-sigma band: the upper curve filled down to the lower, one legend entry.
void SuitePlot::AddSigmaBand(const SuiteCurves& c, const QVector<double>& keys) {
  QCPGraph* upper = addGraph();
  upper->setData(keys, V(c.upper), true);
  upper->setPen(Qt::NoPen);
  upper->setName(U(st::kSigma));
  upper->setBrush(QBrush(QColor(60, 60, 60, 45)));
  QCPGraph* lower = addGraph();
  lower->setData(keys, V(c.lower), true);
  lower->setPen(Qt::NoPen);
  lower->removeFromLegend();
  upper->setChannelFillGraph(lower);
}

// The mean, the target and 90 % of the target.
void SuitePlot::AddMeanAndTarget(const SuiteCurves& c, const QVector<double>& keys) {
  mean_ = addGraph();
  mean_->setData(keys, V(c.mean), true);
  mean_->setPen(QPen(Qt::black, 2.6));
  mean_->setName(U(st::kMean));
  target_ = addGraph();
  target_->setData(keys, V(c.target), true);
  target_->setPen(QPen(QColor(200, 0, 0), 2.4, Qt::DashLine));
  target_->setName(U(st::kTargetCurve));
  QCPGraph* target90 = addGraph();
  std::vector<double> ninety(c.target);
  for (double& v : ninety) v *= 0.9;
  target90->setData(keys, V(ninety), true);
  target90->setPen(QPen(QColor(200, 0, 0), 1.2, Qt::DotLine));
  target90->setName(U(st::kTargetCurve90));
}

// The k-th principal period (from 0): a vertical line and its label "T1 = 1.2 s", the labels
// of neighbours at two heights. Needs left_ and right_ of the curves.
void SuitePlot::AddPrincipalPeriod(double period, std::size_t k) {
  auto* line = new QCPItemStraightLine(this);
  line->point1->setCoords(period, 0);
  line->point2->setCoords(period, 1);
  line->setPen(QPen(QColor(0, 90, 200), 1.2, Qt::DashDotLine));
  auto* label = new QCPItemText(this);
  label->position->setTypeX(QCPItemPosition::ptPlotCoords);
  label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
  label->position->setCoords(period, 0.02 + 0.05 * static_cast<double>(k % 2));
  // Near the right end the label stands left of its line, so that it is never cut.
  const bool right_end = std::log(period / left_) > 0.75 * std::log(right_ / left_);
  label->setPositionAlignment((right_end ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  label->setPadding(QMargins(3, 0, 3, 0));
  // A pixel size, as every other text of the chart, so that drawn into a document at another
  // resolution it keeps its size beside them.
  QFont label_font = font();
  label_font.setPixelSize(11);
  label->setFont(label_font);
  label->setColor(QColor(0, 60, 160));
  label->setBrush(QBrush(QColor(255, 255, 255, 220)));
  label->setText(QStringLiteral("T%1 = %2 s")
                     .arg(k + 1)
                     .arg(QString::fromStdString(DisplayNumber(period, 4))));
}

void SuitePlot::FullView() {
  xAxis->setRange(left_, right_);
  yAxis->setRange(0, top_ > 0 ? top_ * 1.08 : 1);
  replot();
}

void SuitePlot::mouseDoubleClickEvent(QMouseEvent* event) {
  QCustomPlot::mouseDoubleClickEvent(event);
  FullView();
}

}  // namespace nj
