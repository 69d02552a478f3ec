// The target over the spectrum chart: one more graph on the chart's axes, a right-hand axis in
// g tied to the left one, and the marker's target value and ratio.
#include "ui/spectrum/target_overlay.h"

#include <QPushButton>
#include <cmath>
#include <exception>
#include <numbers>

#include "platform/error.h"
#include "presentation/spectrum_quantity.h"
#include "presentation/target_curve.h"
#include "records/record.h"
#include "ui/spectrum/spectrum_plot.h"
#include "ui/widgets/target_dialog.h"
#include "ui/widgets/target_texts.h"

namespace nj {

namespace {

namespace tt = target_texts;

QString U(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The record unit's size of g.
std::optional<double> PerG(AccelerationUnit unit) { return UnitsPerG(UnitCsvText(unit)); }

// The target's SA in g brought to the plotted quantity: the pseudo relations for velocity and
// displacement, in the record's unit.
double InQuantity(double sa_g, double period, int seconds_power, double units_per_g) {
  // With seconds_power 0 the factor is 1 and the acceleration stays as it is; 1 gives velocity and
  // 2 displacement. For 0.5 g at T = 2 s and 981 units per g, that is 490.5, then 490.5 × 0.3183 =
  // 156.1, then 49.7.
  const double period_over_two_pi = period / (2 * std::numbers::pi);
  return sa_g * units_per_g * std::pow(period_over_two_pi, seconds_power);
}

const QColor kTargetColor(0, 0, 0);

}  // namespace

// The overlay is a child of the plot and the button a child of the window, so Qt deletes both with
// their parents.
TargetOverlay::TargetOverlay(SpectrumPlot& plot, QWidget* window)
    : QObject(&plot), plot_(plot), window_(window) {
  Button = new QPushButton(U(tt::kTargetButton), window);
  Button->setToolTip(U(tt::kTargetButtonTip));
  connect(Button, &QPushButton::clicked, this, [this] {
    // A false answer leaves the current target drawn. A removal comes through as a null target,
    // which clears the drawing but emits no Chosen.
    if (!Dialog().Ask(target_)) return;
    SetTarget(Dialog().Target());
    if (target_) emit Chosen(target_);
  });
  // A newly shown spectrum can bring other periods, damping or unit, so everything is rebuilt; a
  // marker move leaves the curve alone.
  connect(&plot_, &SpectrumPlot::Shown, this, [this] { Redraw(true); });
  connect(&plot_, &SpectrumPlot::MarkerMoved, this, [this] { RedrawMarker(); });
  connect(plot_.yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
          [this](const QCPRange& range) {
            // The right axis is the left one divided by the units per g: 0 to 490.5 at 981 per g
            // reads 0 to 0.5. Without a drawn target there is no divisor, and the axis is left as
            // it is.
            if (units_per_g_ && plot_.yAxis2->visible())
              plot_.yAxis2->setRange(range.lower / *units_per_g_, range.upper / *units_per_g_);
          });
}

TargetDialog& TargetOverlay::Dialog() {
  if (!dialog_) dialog_ = new TargetDialog(window_);
  return *dialog_;
}

void TargetOverlay::SetTarget(std::shared_ptr<const TargetSpectrum> target) {
  target_ = std::move(target);
  Redraw(true);
}

void TargetOverlay::SetNote(const QString& note) {
  if (note == note_) return;
  note_ = note;
  emit NoteChanged(note_);
}

void TargetOverlay::Clear() {
  // The plot owns its graphs and items, so it is asked whether it still holds this one before the
  // removal.
  if (graph_ && plot_.hasPlottable(graph_)) plot_.removeGraph(graph_);
  graph_ = nullptr;
  if (marker_point_ && plot_.hasPlottable(marker_point_)) plot_.removeGraph(marker_point_);
  marker_point_ = nullptr;
  if (marker_label_ && plot_.hasItem(marker_label_)) plot_.removeItem(marker_label_);
  marker_label_ = nullptr;
  periods_.clear();
  values_g_.clear();
  units_per_g_.reset();
  marker_target_.reset();
  marker_ratio_.reset();
  plot_.yAxis2->setVisible(false);
}

void TargetOverlay::Redraw(bool fit) {
  // Clearing first means that the early returns below leave no old curve, marker or right axis
  // behind; the target itself is kept for the next redraw.
  Clear();
  const auto& result = plot_.Result();
  if (!target_ || !result || result->settings.dampings.empty()) {
    SetNote(QString());
    plot_.replot();
    return;
  }
  units_per_g_ = PerG(result->record.unit);
  // The chart shows the record times the amplification factor: so is the target, and the
  // ratio compares the record as read.
  if (units_per_g_) *units_per_g_ *= result->settings.scale;
  // Written as a negated comparison so that NaN is refused along with zero and negatives; the
  // value is a divisor later.
  if (!units_per_g_ || !(*units_per_g_ > 0)) {
    units_per_g_.reset();
    SetNote(U(tt::kUnknownUnit));
    plot_.replot();
    return;
  }
  damping_ = result->settings.dampings.front();
  TargetCurve curve;
  try {
    // Making the curve throws when the target cannot be evaluated, for example at a damping its
    // code refuses; the message then becomes the note.
    curve = MakeTargetCurve(*target_, result->settings.periods, damping_);
  } catch (const std::exception& error) {
    units_per_g_.reset();
    SetNote(U(tt::kTargetNotDrawn) + Q(DisplayMessage(error)));
    plot_.replot();
    return;
  }
  periods_ = std::move(curve.periods);
  values_g_ = std::move(curve.values);

  const int power = SecondsPower(plot_.Quantity());
  QVector<double> keys, values;
  double top = 0;
  for (std::size_t i = 0; i < periods_.size(); ++i) {
    const double v = InQuantity(values_g_[i], periods_[i], power, *units_per_g_);
    keys.push_back(periods_[i]);
    values.push_back(v);
    top = std::max(top, v);
  }
  graph_ = plot_.addGraph();
  // The true says that the keys are already sorted, so QCustomPlot does not sort them: the curve's
  // periods must ascend.
  graph_->setData(keys, values, true);
  graph_->setPen(QPen(kTargetColor, 2.2, Qt::DashLine));
  graph_->setName(U(target_->Code() == DesignCode::kGb50011 ? "目标 Target α " : "目标 Target ") +
                  Q(target_->CodeName()));

  // Only for acceleration is the ratio of chart unit to g the same at all periods; for velocity
  // and displacement it changes with T, so no single g axis would fit.
  const bool acceleration = power == 0 && !plot_.Tripartite();
  if (acceleration) {
    plot_.yAxis2->setVisible(true);
    plot_.yAxis2->setScaleType(QCPAxis::stLinear);
    plot_.yAxis2->setLabelFont(plot_.yAxis->labelFont());
    plot_.yAxis2->setTickLabelFont(plot_.yAxis->tickLabelFont());
    plot_.yAxis2->setLabel(
        U(target_->Code() == DesignCode::kGb50011 ? tt::kAlphaAxis : tt::kSaAxis));
    // Fitting only raises the upper limit, with 8% of headroom: a peak of 1.0 needs 1.08. It comes
    // before the range is read for the right axis.
    if (fit && top * 1.08 > plot_.yAxis->range().upper) plot_.yAxis->setRangeUpper(top * 1.08);
    const QCPRange range = plot_.yAxis->range();
    // Set here as well, because the rangeChanged handler does not run when the left range stays
    // the same.
    plot_.yAxis2->setRange(range.lower / *units_per_g_, range.upper / *units_per_g_);
  }
  SetNote(curve.note.empty() ? QString()
                             : U(tt::kNotDefinedHere) + QStringLiteral(": ") + Q(curve.note));
  // This also replots, so the curve needs no replot of its own.
  RedrawMarker();
}

void TargetOverlay::RedrawMarker() {
  // Repeated from Clear because a marker move comes here directly.
  if (marker_point_ && plot_.hasPlottable(marker_point_)) plot_.removeGraph(marker_point_);
  marker_point_ = nullptr;
  if (marker_label_ && plot_.hasItem(marker_label_)) plot_.removeItem(marker_label_);
  marker_label_ = nullptr;
  marker_target_.reset();
  marker_ratio_.reset();
  const std::optional<double> period = plot_.MarkerPeriod();
  // A non-null graph_ implies that target_ and units_per_g_ are set, which the dereferences below
  // rely on.
  if (!graph_ || !period || plot_.MarkerOrdinates().empty()) {
    plot_.replot();
    return;
  }
  // Evaluated at the marker's own period, not interpolated between the points of the drawn curve.
  marker_target_ = TargetValueAt(*target_, *period, damping_);
  if (!marker_target_) {
    plot_.replot();
    return;
  }
  // The divisor includes the amplification factor, which cancels it: a plotted PSA of 981 at 1962
  // per g is 0.5 g, and against a target of 0.4 g the ratio is 1.25.
  const double record_psa_g = plot_.MarkerOrdinates().front().PSA / *units_per_g_;
  marker_ratio_ = record_psa_g / *marker_target_;

  marker_point_ = plot_.addGraph();
  // The marker is a graph too, and would otherwise add a legend entry beside the target's.
  marker_point_->removeFromLegend();
  marker_point_->setLineStyle(QCPGraph::lsNone);
  marker_point_->setScatterStyle(
      QCPScatterStyle(QCPScatterStyle::ssDiamond, QPen(Qt::black, 1.5), QBrush(Qt::white), 9));
  marker_point_->addData(
      *period, InQuantity(*marker_target_, *period, SecondsPower(plot_.Quantity()), *units_per_g_));
  marker_label_ = new QCPItemText(&plot_);
  // Placed by fractions of the axis rectangle, the label stays in the top left corner when the
  // axes are zoomed or moved.
  marker_label_->position->setType(QCPItemPosition::ptAxisRectRatio);
  marker_label_->position->setCoords(0.01, 0.01);
  marker_label_->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
  marker_label_->setTextAlignment(Qt::AlignLeft);
  marker_label_->setFont(plot_.font());
  marker_label_->setBrush(QBrush(QColor(255, 255, 255, 235)));
  marker_label_->setPen(QPen(QColor(120, 120, 120)));
  marker_label_->setPadding(QMargins(4, 2, 4, 2));
  // MarkerText reads marker_target_ and marker_ratio_, so both must be set by now.
  marker_label_->setText(MarkerText());
  plot_.replot();
}

QString TargetOverlay::MarkerText() const {
  if (!marker_target_ || !marker_ratio_ || !plot_.MarkerPeriod()) return QString();
  // α is a dimensionless coefficient, so for GB 50011 the text has no unit.
  const bool gb = target_->Code() == DesignCode::kGb50011;
  return QStringLiteral("T = ") + Q(DisplayNumber(*plot_.MarkerPeriod(), 6)) +
         QStringLiteral(" s:  ") + (gb ? QStringLiteral("α") : QStringLiteral("SA")) +
         QStringLiteral(" = ") + Q(DisplayNumber(*marker_target_, 4)) +
         (gb ? QString() : QStringLiteral(" g")) + QStringLiteral("\n") + U(tt::kRatio) +
         QStringLiteral(" PSA / ") + (gb ? QStringLiteral("α") : QStringLiteral("SA")) +
         QStringLiteral(" = ") + Q(DisplayNumber(*marker_ratio_, 4));
}

}  // namespace nj
