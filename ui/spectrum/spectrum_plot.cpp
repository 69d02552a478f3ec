// The spectrum chart on QCustomPlot. The curves are the engine's ordinates as they are (no
// smoothing); the diagonal grid of the tripartite view is rebuilt for the visible range after
// every zoom or pan, and its labels are turned along their lines once the layout is known.
#include "ui/spectrum/spectrum_plot.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "presentation/axis_ticks.h"
#include "presentation/diagonal_labels.h"
#include "presentation/spectrum_curve.h"
#include "presentation/tripartite_grid.h"
#include "presentation/working_unit.h"
#include "ui/spectrum/spectrum_texts.h"
#include "ui/widgets/plot_style.h"

namespace nj {

namespace {

// A curve takes its colour by position: by damping when one record is shown, by record when
// several are, and by place in the list for plain curves that bring no pen of their own. With six
// entries, reordering them recolours the curves in all three cases.
const QColor kCurveColors[] = {QColor(0, 90, 200),  QColor(210, 40, 40),  QColor(20, 140, 60),
                               QColor(230, 130, 0), QColor(130, 60, 170), QColor(0, 150, 160)};

// The index wraps round the palette, so it accepts a position of any size: with six colours the
// seventh curve (d = 6) is blue again, like the first.
QColor CurveColor(std::size_t d) { return kCurveColors[d % std::size(kCurveColors)]; }

// Used only when several records share the chart and colour already stands for the record. The
// index wraps here too, so a fifth damping is solid again like the first.
const Qt::PenStyle kDampingStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString DampingText(double damping) {
  return QStringLiteral("ξ = ") + Q(DisplayNumber(damping, 4));
}

// Log axes labelled at 1, 2 and 5 times the powers of ten over few decades (LogAxisTicks).
class LogTicker : public QCPAxisTicker {
 protected:
  // QCustomPlot's tick step is ignored. LogAxisTicks returns major and minor ticks together, so
  // the minor ones are kept here for createSubTickVector, which the ticker base calls afterwards
  // for the same range.
  QVector<double> createTickVector(double, const QCPRange& range) override {
    LogTicks ticks = LogAxisTicks(range.lower, range.upper);
    minor_ = QVector<double>(ticks.minor.begin(), ticks.minor.end());
    return QVector<double>(ticks.major.begin(), ticks.major.end());
  }
  // Relies on createTickVector having just run for the current range. The arguments are ignored
  // because an even division between major ticks would not suit a logarithmic axis.
  QVector<double> createSubTickVector(int, const QVector<double>&) override { return minor_; }

 private:
  QVector<double> minor_;
};

// Linear axes stepping by 1, 2 or 5 times a power of ten.
class LinearTicker : public QCPAxisTicker {
 protected:
  // Only the step is replaced; the base class still lays out the ticks from it. The tick count is
  // the wish set in UseLinearAxis, not a number of ticks that is guaranteed.
  double getTickStep(const QCPRange& range) override {
    return LinearTickStep(range.size(), tickCount());
  }
};

// Sets the same five properties as UseLinearAxis, so that an axis can be switched back and forth
// without leftovers. A setting added to one of the two needs its counterpart in the other.
void UseLogAxis(QCPAxis* axis) {
  axis->setScaleType(QCPAxis::stLogarithmic);
  axis->setTicker(QSharedPointer<LogTicker>::create());
  axis->setNumberFormat(QStringLiteral("g"));
  axis->setNumberPrecision(6);
  axis->grid()->setSubGridVisible(true);
}

// The two families of diagonals drawn apart: SD dashed in blue-grey, PSA dotted in brown.
QColor DiagonalColor(DiagonalFamily family) {
  return family == DiagonalFamily::kSD ? QColor(70, 100, 150) : QColor(150, 90, 40);
}

// Width 0 gives a cosmetic pen, one pixel wide at any zoom. The alpha of 140 out of 255 keeps the
// diagonals fainter than the curves, while their labels use the full colour.
QPen DiagonalPen(DiagonalFamily family) {
  QColor color = DiagonalColor(family);
  color.setAlpha(140);
  return QPen(color, 0, family == DiagonalFamily::kSD ? Qt::DashLine : Qt::DotLine);
}

void UseLinearAxis(QCPAxis* axis) {
  axis->setScaleType(QCPAxis::stLinear);
  auto ticker = QSharedPointer<LinearTicker>::create();
  ticker->setTickCount(8);
  axis->setTicker(ticker);
  axis->setNumberFormat(QStringLiteral("g"));
  axis->setNumberPrecision(6);
  axis->grid()->setSubGridVisible(false);
}

}  // namespace

SpectrumPlot::SpectrumPlot(QWidget* parent) : QCustomPlot(parent) {
  const QFont font = StylePlot(*this);
  setMouseTracking(true);
  legend->setFont(font);
  legend->setVisible(false);
  // The diagonals get a layer just above the grid and so below the main layer with the curves.
  // Without it the white boxes behind the diagonal labels would cover the curves.
  addLayer(QStringLiteral("diagonals"), layer(QStringLiteral("grid")), limAbove);
  hover_ = new QCPItemTracer(this);
  hover_->setStyle(QCPItemTracer::tsCircle);
  hover_->setSize(7);
  hover_->setPen(QPen(Qt::black));
  // Lets the circle sit on the curve between two computed periods instead of jumping to the
  // nearest one, as the mouse rarely hits a period exactly.
  hover_->setInterpolating(true);
  hover_->setVisible(false);
  // RebuildDiagonalGrid replaces graphs and items but neither sets a range nor replots, so these
  // two connections cannot call themselves again. Whoever changes a range still has to replot.
  connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
          [this] { RebuildDiagonalGrid(); });
  connect(yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
          [this] { RebuildDiagonalGrid(); });
  // The signal comes within each replot, after the layout and before the drawing.
  // PlaceDiagonalLabels must therefore not replot itself, or it would recurse.
  connect(this, &QCustomPlot::afterLayout, this, [this] { PlaceDiagonalLabels(); });
}

void SpectrumPlot::SetTitle(const QString& title) {
  // The title element is made on first use. Inserting row 0 moves the axis rectangle down one row,
  // so it must happen only once; later calls just change the text, and an empty title hides the
  // element.
  if (!title_) {
    plotLayout()->insertRow(0);
    QFont title_font = font();
    title_font.setPixelSize(13);
    title_font.setBold(true);
    title_ = new QCPTextElement(this, QString(), title_font);
    plotLayout()->addElement(0, 0, title_);
  }
  title_->setText(title);
  title_->setVisible(!title.isEmpty());
  replot();
}

QString SpectrumPlot::Title() const { return title_ ? title_->text() : QString(); }

std::vector<std::pair<int, Qt::PenStyle>> SpectrumPlot::DiagonalStyles() const {
  std::vector<std::pair<int, Qt::PenStyle>> styles;
  // The family comes from the property that RebuildDiagonalGrid puts on each graph: -1 for SD, 1
  // for PSA.
  for (QCPGraph* graph : diagonals_)
    styles.emplace_back(graph->property("family").toInt(), graph->pen().style());
  return styles;
}

std::vector<double> SpectrumPlot::CurveValues(std::size_t d) const {
  if (!result_) return {};
  return CurveValues(*result_, d);
}

// One value per period, in the order of the result's periods. The quantity is taken through
// Quantity() rather than from quantity_, so that curves, marker and read-out agree on what is
// shown.
std::vector<double> SpectrumPlot::CurveValues(const SpectrumResult& result, std::size_t d) const {
  std::vector<double> values;
  const SpectrumQuantity quantity = Quantity();
  for (std::size_t p = 0; p < result.settings.periods.size(); ++p)
    values.push_back(QuantityValue(result.At(d, p), quantity));
  return values;
}

// Shows a result, or clears the chart when it is null. The order matters: the old graphs go first,
// then the axes get their scales, then the curves are added, and FullView sets the ranges and
// replots. A result needs at least one damping, because the first curve is taken for the hover
// circle. The marker goes with the old curves and has to be set again through SetMarker.
void SpectrumPlot::Show(std::shared_ptr<const SpectrumResult> result, SpectrumQuantity quantity,
                        bool tripartite, bool log_period) {
  result_ = std::move(result);
  quantity_ = quantity;
  tripartite_ = tripartite;
  // The tripartite view needs both axes logarithmic, since its diagonals are straight only there;
  // it overrides the caller's choice for the period axis.
  log_period_ = log_period || tripartite;
  RemoveShown();
  UseAxes();
  if (!result_) {
    yAxis->setLabel(QString());
    // With no result this only removes the diagonals left from the previous view, which
    // RemoveShown does not touch.
    RebuildDiagonalGrid();
    replot();
    emit Shown();
    return;
  }
  const AccelerationUnit unit = result_->record.unit;
  const double scale = result_->settings.scale;
  yAxis->setLabel(Q(QuantityAxisLabel(Quantity(), unit, scale)));

  const std::vector<double>& periods = result_->settings.periods;
  const QVector<double> keys(periods.begin(), periods.end());
  // One record: a colour per damping. Several: a colour per record, a line style per damping.
  const bool several = !others_.empty();
  // The main result takes colour slot 0 and the other records follow from slot 1. A record
  // computed at different periods cannot share the keys; it gets an empty entry instead, so that
  // other_curves_[r] still belongs to others_[r], which FullView relies on.
  curves_ = AddRecordCurves(*result_, 0, keys, several);
  for (std::size_t r = 0; r < others_.size(); ++r) {
    if (others_[r]->settings.periods == periods)
      other_curves_.push_back(AddRecordCurves(*others_[r], r + 1, keys, several));
    else
      other_curves_.emplace_back();
  }
  legend->setVisible(true);
  // In the tripartite view the legend moves from the upper to the lower right corner, and the
  // diagonal labels then keep clear of it there.
  axisRect()->insetLayout()->setInsetAlignment(
      0, tripartite_ ? (Qt::AlignBottom | Qt::AlignRight) : (Qt::AlignTop | Qt::AlignRight));
  hover_->setGraph(curves_.front());
  // RemoveShown deleted the overlay graphs but overlays_ still holds their data, so they are drawn
  // anew. Being added last, they lie over the record curves.
  DrawOverlays();
  FullView();
  emit Shown();
}

// removeGraph and removeItem delete their objects, so each list or pointer is emptied at once to
// leave nothing dangling. The diagonals, the title and the overlay data stay.
void SpectrumPlot::RemoveShown() {
  for (QCPGraph* graph : curves_) removeGraph(graph);
  curves_.clear();
  for (QCPGraph* graph : shown_curves_) removeGraph(graph);
  shown_curves_.clear();
  for (const auto& graphs : other_curves_)
    for (QCPGraph* graph : graphs) removeGraph(graph);
  other_curves_.clear();
  for (QCPGraph* graph : overlay_graphs_) removeGraph(graph);
  overlay_graphs_.clear();
  if (marker_points_) removeGraph(marker_points_);
  marker_points_ = nullptr;
  if (marker_label_) removeItem(marker_label_);
  marker_label_ = nullptr;
  if (marker_anchor_) removeItem(marker_anchor_);
  marker_anchor_ = nullptr;
  marker_text_.clear();
  marker_ordinates_.clear();
  // The hover circle keeps a plain pointer to the first curve, deleted above. It must let go
  // before the next replot, which would otherwise read a deleted graph.
  hover_->setGraph(nullptr);
  hover_->setVisible(false);
}

void SpectrumPlot::UseAxes() {
  if (log_period_)
    UseLogAxis(xAxis);
  else
    UseLinearAxis(xAxis);
  if (tripartite_)
    UseLogAxis(yAxis);
  else
    UseLinearAxis(yAxis);
  xAxis->setLabel(QString::fromUtf8(spectrum_texts::kPeriodAxisLabel));
}

// Adds one graph per damping d, all for the record in colour slot r. With several records, r = 1
// and d = 2 give a red dotted line whose name starts with the record's file name; with a single
// record, d = 2 gives a solid green line named by its damping alone. The keys must be the result's
// own periods.
std::vector<QCPGraph*> SpectrumPlot::AddRecordCurves(const SpectrumResult& result, std::size_t r,
                                                     const QVector<double>& keys, bool several) {
  std::vector<QCPGraph*> graphs;
  const QString name = QFileInfo(Q(result.record.path)).fileName() + QStringLiteral("  ");
  for (std::size_t d = 0; d < result.settings.dampings.size(); ++d) {
    QCPGraph* graph = addGraph();
    const std::vector<double> values = CurveValues(result, d);
    // The last argument says the keys are already sorted, which skips QCustomPlot's sort; the
    // periods must therefore ascend. The same holds for the other setData calls here.
    graph->setData(keys, QVector<double>(values.begin(), values.end()), true);
    graph->setPen(several ? QPen(CurveColor(r), 1.6, kDampingStyles[d % std::size(kDampingStyles)])
                          : QPen(CurveColor(d), 1.6));
    graph->setName((several ? name : QString()) + DampingText(result.settings.dampings[d]));
    graphs.push_back(graph);
  }
  return graphs;
}

// Shows plain curves that belong to no spectrum result. Passing null to Show clears the chart and
// sets the axes, and with result_ null the read-out, the marker and the diagonals stay off. The
// label is set afterwards because Show blanks it. Each curve needs at least as many values as
// periods.
void SpectrumPlot::ShowCurves(const std::vector<OverlayCurve>& curves, const QString& y_label,
                              bool log_period) {
  Show(nullptr, quantity_, false, log_period);
  yAxis->setLabel(y_label);
  double first = 0, last = 0, top = 0;
  bool any = false;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const OverlayCurve& curve = curves[i];
    QCPGraph* graph = addGraph();
    graph->setData(QVector<double>(curve.periods.begin(), curve.periods.end()),
                   QVector<double>(curve.values.begin(), curve.values.end()), true);
    QPen pen = curve.pen;
    // A pen without a style means the caller leaves the look to the plot, which then picks the
    // colour by the curve's position in the list.
    if (pen.style() == Qt::NoPen) pen = QPen(CurveColor(i), 1.6);
    graph->setPen(pen);
    graph->setName(curve.name);
    shown_curves_.push_back(graph);
    for (std::size_t p = 0; p < curve.periods.size(); ++p) {
      // Until the first point is seen, first and last hold no real period, so that point sets
      // both. The top starts from 0 on purpose, as the value axis begins there.
      if (!any || curve.periods[p] < first) first = curve.periods[p];
      if (!any || curve.periods[p] > last) last = curve.periods[p];
      top = std::max(top, curve.values[p]);
      any = true;
    }
  }
  legend->setVisible(!curves.empty());
  axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
  // A single period would give a range of no width, so the period axis then keeps the range it
  // had. The value axis gets 8% of headroom: a top of 2.5 gives 0 to 2.7.
  if (any && last > first) xAxis->setRange(first, last);
  yAxis->setRange(0, top > 0 ? top * 1.08 : 1);
  replot();
}

// The overlays are stored as well as drawn, so that the next Show with a result can draw them
// again. They do not take part in the ranges FullView computes.
void SpectrumPlot::SetOverlays(std::vector<OverlayCurve> overlays) {
  overlays_ = std::move(overlays);
  DrawOverlays();
  replot();
}

void SpectrumPlot::DrawOverlays() {
  for (QCPGraph* graph : overlay_graphs_) removeGraph(graph);
  overlay_graphs_.clear();
  for (const OverlayCurve& overlay : overlays_) {
    QCPGraph* graph = addGraph();
    graph->setData(QVector<double>(overlay.periods.begin(), overlay.periods.end()),
                   QVector<double>(overlay.values.begin(), overlay.values.end()), true);
    graph->setPen(overlay.pen);
    graph->setName(overlay.name);
    overlay_graphs_.push_back(graph);
  }
}

void SpectrumPlot::FullView() {
  // Without a result there is nothing to fit, so the ranges stay as they are, also for curves put
  // up by ShowCurves.
  if (!result_ || result_->settings.periods.empty()) {
    replot();
    return;
  }
  const std::vector<double>& periods = result_->settings.periods;
  double top = 0, bottom_positive = 0;
  auto take = [&](const SpectrumResult& result) {
    for (std::size_t d = 0; d < result.settings.dampings.size(); ++d) {
      for (double v : CurveValues(result, d)) {
        top = std::max(top, v);
        // Tracks the smallest positive value, because a logarithmic axis cannot show zero; 0
        // stands for none found yet.
        if (v > 0 && (bottom_positive == 0 || v < bottom_positive)) bottom_positive = v;
      }
    }
  };
  take(*result_);
  // Records left out of the chart because their periods differ have an empty entry and must not
  // stretch the axis.
  for (std::size_t r = 0; r < others_.size(); ++r)
    if (r < other_curves_.size() && !other_curves_[r].empty()) take(*others_[r]);
  // Rebuilding the grid once, after both ranges are set.
  const QSignalBlocker block_x(xAxis);
  xAxis->setRange(periods.front(), periods.back());
  if (tripartite_) {
    if (top <= 0) top = 1, bottom_positive = 0.001;
    yAxis->setRange(bottom_positive / 2, top * 2);
  } else {
    yAxis->setRange(0, top > 0 ? top * 1.08 : 1);
  }
  RebuildDiagonalGrid();
  replot();
}

// Clears the old diagonals before deciding whether new ones are due, so that leaving the
// tripartite view also removes them. diagonal_labels_ and label_lines_ are filled in step, and
// PlaceDiagonalLabels pairs them by index.
void SpectrumPlot::RebuildDiagonalGrid() {
  for (QCPGraph* graph : diagonals_) removeGraph(graph);
  diagonals_.clear();
  for (QCPItemText* label : diagonal_labels_) removeItem(label);
  diagonal_labels_.clear();
  label_lines_.clear();
  if (!tripartite_ || !result_) return;

  const QCPRange t = xAxis->range(), v = yAxis->range();
  QFont label_font = font();
  label_font.setPixelSize(10);
  // Each family is named once, in the legend beside its line style: the labels along the
  // plot's edges stay free.
  const AccelerationUnit unit = result_->record.unit;
  const double scale = result_->settings.scale;
  const QString sd_key = QString::fromUtf8("SD 谱位移 (") + Q(QuantityUnitText(unit, 2, scale)) +
                         QString::fromUtf8(") 虚线 dashed ╲");
  const QString psa_key = QString::fromUtf8("PSA 拟谱加速度 (") +
                          Q(QuantityUnitText(unit, 0, scale)) +
                          QString::fromUtf8(") 点线 dotted ╱");
  bool sd_named = false, psa_named = false;
  for (const DiagonalLine& line : TripartiteGrid(t.lower, t.upper, v.lower, v.upper)) {
    const bool sd = line.family == DiagonalFamily::kSD;
    QCPGraph* graph = addGraph();
    graph->setLayer(QStringLiteral("diagonals"));
    graph->setPen(DiagonalPen(line.family));
    // The sign follows the slope on screen: SD lines fall with the period (-1), PSA lines rise
    // (1).
    graph->setProperty("family", sd ? -1 : 1);
    bool& named = sd ? sd_named : psa_named;
    // addGraph enters each graph in the legend by itself, so every line of a family after the
    // first is taken out again.
    if (named) {
      graph->removeFromLegend();
    } else {
      graph->setName(sd ? sd_key : psa_key);
      named = true;
    }
    graph->setData(QVector<double>{line.t0, line.t1}, QVector<double>{line.v0, line.v1}, true);
    diagonals_.push_back(graph);
    // A line without a label is still drawn; it just has no entry in the two label lists.
    if (line.label.empty()) continue;
    auto* label = new QCPItemText(this);
    label->setLayer(QStringLiteral("diagonals"));
    label->setFont(label_font);
    label->setColor(DiagonalColor(line.family));
    label->setText((sd ? QStringLiteral("SD ") : QStringLiteral("PSA ")) + Q(line.label));
    // A provisional place in plot coordinates, replaced as soon as PlaceDiagonalLabels runs.
    label->position->setCoords(line.label_t, line.label_v);
    label->setPositionAlignment(Qt::AlignCenter);
    label->setBrush(QBrush(Qt::white));
    label->setPadding(QMargins(1, 0, 1, 0));
    label->setProperty("family", sd ? -1 : 1);
    diagonal_labels_.push_back(label);
    label_lines_.push_back(line);
  }
  PlaceDiagonalLabels();
}

void SpectrumPlot::PlaceDiagonalLabels() {
  if (diagonal_labels_.empty()) return;
  // Placed on screen once the layout is known: along their lines, clear of each other, of the
  // legend and of the marker's box (presentation/diagonal_labels.h).
  std::vector<LabelRequest> requests;
  for (std::size_t i = 0; i < diagonal_labels_.size(); ++i) {
    const QCPItemText* label = diagonal_labels_[i];
    const DiagonalLine& line = label_lines_[i];
    // Here lower and upper go by period, not by height: on a falling SD line the end at t0 is the
    // upper left one. That is why the request below swaps the two ends for SD.
    const ScreenPoint lower{xAxis->coordToPixel(line.t0), yAxis->coordToPixel(line.v0)};
    const ScreenPoint upper{xAxis->coordToPixel(line.t1), yAxis->coordToPixel(line.v1)};
    // SD labels prefer the upper left end of their line, PSA labels the upper right end.
    const bool sd = line.family == DiagonalFamily::kSD;
    // Measured as QCPItemText measures the box it draws.
    const QRect text =
        QFontMetrics(label->font())
            .boundingRect(0, 0, 0, 0, Qt::TextDontClip | label->textAlignment(), label->text());
    const QMargins padding = label->padding();
    requests.push_back({sd ? lower : upper, sd ? upper : lower,
                        static_cast<double>(text.width() + padding.left() + padding.right()),
                        static_cast<double>(text.height() + padding.top() + padding.bottom())});
  }
  const QRect area = axisRect()->rect();
  std::vector<ScreenRect> keep_clear;
  auto keep = [&](const QRectF& r) {
    keep_clear.push_back({r.left(), r.top(), r.right(), r.bottom()});
  };
  if (legend->visible()) keep(legend->outerRect());
  // The marker's box is measured through its anchors in pixels, which follow the present ranges;
  // normalized() orders the corners, whichever way the box hangs.
  if (marker_label_)
    keep(
        QRectF(marker_label_->topLeft->pixelPosition(), marker_label_->bottomRight->pixelPosition())
            .normalized());
  // The nj:: is needed, as the member function of the same name would hide the free one. The
  // places come back in the order of the requests.
  const std::vector<LabelPlace> places = nj::PlaceDiagonalLabels(
      requests,
      {double(area.left()), double(area.top()), double(area.right()), double(area.bottom())},
      keep_clear);
  for (std::size_t i = 0; i < diagonal_labels_.size(); ++i) {
    QCPItemText* label = diagonal_labels_[i];
    // A label that finds no place is hidden, not deleted, so it can come back at a later replot
    // when there is room.
    label->setVisible(places[i].shown);
    if (!places[i].shown) continue;
    // The placing is done in pixels but the label's position is in plot coordinates, so the centre
    // is converted back with the current ranges.
    label->position->setCoords(xAxis->pixelToCoord(places[i].centre.x),
                               yAxis->pixelToCoord(places[i].centre.y));
    label->setRotation(places[i].angle);
  }
}

// The boxes are in widget pixels. The corners are the item's own anchors, which turn with the
// text, so each polygon is the rotated box and not its upright bounds.
std::vector<QPolygonF> SpectrumPlot::DiagonalLabelBoxes() const {
  std::vector<QPolygonF> boxes;
  for (QCPItemText* label : diagonal_labels_)
    if (label->visible())
      boxes.push_back(
          QPolygonF({label->topLeft->pixelPosition(), label->topRight->pixelPosition(),
                     label->bottomRight->pixelPosition(), label->bottomLeft->pixelPosition()}));
  return boxes;
}

// Replaces the marker, or removes it when the period is empty, no result is shown or the ordinates
// are not one per damping. MarkerMoved is emitted in each case, so listeners also learn of a
// removal.
void SpectrumPlot::SetMarker(std::optional<double> period,
                             const std::vector<SpectrumValues>& ordinates) {
  marker_period_ = period;
  if (marker_points_) removeGraph(marker_points_);
  marker_points_ = nullptr;
  if (marker_label_) removeItem(marker_label_);
  marker_label_ = nullptr;
  if (marker_anchor_) removeItem(marker_anchor_);
  marker_anchor_ = nullptr;
  marker_text_.clear();
  marker_ordinates_.clear();
  if (!period || !result_ || ordinates.size() != result_->settings.dampings.size()) {
    replot();
    emit MarkerMoved();
    return;
  }
  marker_ordinates_ = ordinates;
  const SpectrumQuantity quantity = Quantity();
  // A graph of points without a line carries one circle per damping, all at the same period; it is
  // kept out of the legend.
  marker_points_ = addGraph();
  marker_points_->removeFromLegend();
  marker_points_->setLineStyle(QCPGraph::lsNone);
  marker_points_->setScatterStyle(
      QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black, 1.5), QBrush(Qt::yellow), 9));
  QString text = QStringLiteral("T = ") + Q(DisplayNumber(*period, 6)) + QStringLiteral(" s");
  const bool several = ordinates.size() > 1;
  double first_value = 0;
  for (std::size_t d = 0; d < ordinates.size(); ++d) {
    const double value = QuantityValue(ordinates[d], quantity);
    if (d == 0) first_value = value;
    marker_points_->addData(*period, value);
    text += QStringLiteral("\n") + Q(std::string(QuantitySymbol(quantity))) +
            QStringLiteral(" = ") + Q(DisplayNumber(value, 4));
    if (several) text += QStringLiteral("  (") + DampingText(result_->settings.dampings[d]) + ")";
  }
  marker_text_ = text;
  // The label hangs 8 pixels off the first curve's marker, on the side with more room.
  marker_anchor_ = new QCPItemTracer(this);
  marker_anchor_->setStyle(QCPItemTracer::tsNone);
  marker_anchor_->position->setCoords(*period, first_value);
  // Pixel y grows downwards, so a smaller y means the upper half. A point in the upper right gets
  // its box below and to the left. The side is chosen once, here, and does not change on a later
  // zoom.
  const bool right_half = xAxis->coordToPixel(*period) > axisRect()->center().x();
  const bool upper_half = yAxis->coordToPixel(first_value) < axisRect()->center().y();
  marker_label_ = new QCPItemText(this);
  marker_label_->setText(text);
  marker_label_->setFont(font());
  marker_label_->setTextAlignment(Qt::AlignLeft);
  marker_label_->setPositionAlignment((right_half ? Qt::AlignRight : Qt::AlignLeft) |
                                      (upper_half ? Qt::AlignTop : Qt::AlignBottom));
  // Hanging the label on the anchor turns its coordinates into pixel offsets, so setCoords has to
  // come after this. The box then keeps its distance from the point through zoom and pan.
  marker_label_->position->setParentAnchor(marker_anchor_->position);
  marker_label_->position->setCoords(right_half ? -10 : 10, upper_half ? 10 : -10);
  marker_label_->setBrush(QBrush(QColor(255, 255, 225, 235)));
  marker_label_->setPen(QPen(QColor(120, 120, 120)));
  marker_label_->setPadding(QMargins(4, 2, 4, 2));
  replot();
  emit MarkerMoved();
}

QString SpectrumPlot::MarkerText() const { return marker_text_; }

std::vector<double> SpectrumPlot::MarkerValues() const {
  std::vector<double> values;
  if (!marker_points_) return values;
  // The points share one key, and the data container appends a point whose key is not smaller than
  // the last, so the values come out in the order of the dampings.
  for (auto it = marker_points_->data()->constBegin(); it != marker_points_->data()->constEnd();
       ++it)
    values.push_back(it->value);
  return values;
}

QString SpectrumPlot::ReadOutAt(double period) const {
  if (!result_) return QString();
  const std::vector<double>& periods = result_->settings.periods;
  const bool log_value = tripartite_;
  QString text;
  for (std::size_t d = 0; d < result_->settings.dampings.size(); ++d) {
    // CurveValueAt is told which axes are logarithmic because the plot joins neighbouring points
    // by a line straight on screen, which is a different curve on each kind of axis.
    const std::optional<double> value =
        CurveValueAt(periods, CurveValues(d), period, log_period_, log_value);
    // One damping without a value at this period empties the whole text, so the read-out is either
    // complete or absent; mouseMoveEvent takes the empty text as the sign to hide the circle.
    if (!value) return QString();
    if (d == 0)
      text = QStringLiteral("T = ") + Q(DisplayNumber(period, 4)) + QStringLiteral(" s    ") +
             Q(std::string(QuantitySymbol(Quantity()))) + QStringLiteral(" = ");
    else
      text += QStringLiteral(",  ");
    text += Q(DisplayNumber(*value, 4));
    if (result_->settings.dampings.size() > 1)
      text += QStringLiteral(" (") + DampingText(result_->settings.dampings[d]) + ")";
  }
  return text;
}

// Only the labels that found a place at the last PlaceDiagonalLabels are listed.
QStringList SpectrumPlot::DiagonalLabels() const {
  QStringList labels;
  for (QCPItemText* label : diagonal_labels_)
    if (label->visible()) labels << label->text();
  return labels;
}

void SpectrumPlot::SetReadOut(const QString& text) {
  // The mouse handlers call this on every event; comparing first keeps listeners from being told
  // the same text again.
  if (text == read_out_) return;
  read_out_ = text;
  emit ReadOutChanged(text);
}

void SpectrumPlot::mouseMoveEvent(QMouseEvent* event) {
  // The base class goes first, since it may drag the axes; the pixel is then converted with the
  // new range.
  QCustomPlot::mouseMoveEvent(event);
  const QPointF at = event->position();
  QString text;
  if (result_ && axisRect()->rect().contains(at.toPoint())) {
    const double period = xAxis->pixelToCoord(at.x());
    text = ReadOutAt(period);
    if (!text.isEmpty()) {
      hover_->setGraphKey(period);
      hover_->setVisible(true);
    }
  }
  if (text.isEmpty()) hover_->setVisible(false);
  SetReadOut(text);
  // A queued replot merges a burst of mouse moves into one drawing instead of redrawing the chart
  // for each event.
  replot(QCustomPlot::rpQueuedReplot);
}

void SpectrumPlot::leaveEvent(QEvent* event) {
  QCustomPlot::leaveEvent(event);
  hover_->setVisible(false);
  SetReadOut(QString());
  replot(QCustomPlot::rpQueuedReplot);
}

void SpectrumPlot::mouseDoubleClickEvent(QMouseEvent* event) {
  QCustomPlot::mouseDoubleClickEvent(event);
  FullView();
}

}  // namespace nj
