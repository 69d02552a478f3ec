// The spectrum chart: one curve per damping of one quantity against the period, or the
// tripartite view (PSV against T on log-log axes with the diagonal SD and PSA grid), the
// period of Edit1 marked on the curves, and the period and values under the mouse. Drawn by
// QCustomPlot: drag to pan, the wheel to zoom, a double click (or FullView) for the full view.
#pragma once

#include <qcustomplot.h>

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "presentation/spectrum_quantity.h"
#include "presentation/tripartite_grid.h"
#include "ui/spectrum/spectrum_job.h"

namespace nj {

// An extra curve drawn over the record's spectrum (a design target, a suite's mean, ...): its
// own periods (s, ascending) and values, in the unit of the quantity shown, and its legend name.
struct OverlayCurve {
  QString name;
  std::vector<double> periods;
  std::vector<double> values;
  QPen pen;
};

class SpectrumPlot : public QCustomPlot {
  Q_OBJECT

 public:
  explicit SpectrumPlot(QWidget* parent = nullptr);

  // Shows `result` (kept) as `quantity`, or as the tripartite view, on a logarithmic or linear
  // period axis (the tripartite view is always log-log), in the full view.
  void Show(std::shared_ptr<const SpectrumResult> result, SpectrumQuantity quantity,
            bool tripartite, bool log_period);
  // Marks `period` on the curves with the given ordinates (one per damping); none: no marker.
  void SetMarker(std::optional<double> period, const std::vector<SpectrumValues>& ordinates);
  // Replaces the extra curves; they stay drawn through later Show()s until replaced. The caller
  // gives their values for the quantity shown (Quantity()).
  void SetOverlays(std::vector<OverlayCurve> overlays);
  const std::vector<OverlayCurve>& Overlays() const { return overlays_; }
  QCPGraph* OverlayGraph(std::size_t i) const {
    return i < overlay_graphs_.size() ? overlay_graphs_[i] : nullptr;
  }
  // Further records' spectra drawn beside the one shown (same periods and dampings), each in a
  // colour of its own with its name in the legend, the dampings told apart by line style.
  // Taken by the next Show().
  void SetOtherRecords(std::vector<std::shared_ptr<const SpectrumResult>> others) {
    others_ = std::move(others);
  }
  const std::vector<std::shared_ptr<const SpectrumResult>>& OtherRecords() const { return others_; }
  // The graph of other record r's damping d, null when there is none.
  QCPGraph* OtherCurve(std::size_t r, std::size_t d) const {
    return r < other_curves_.size() && d < other_curves_[r].size() ? other_curves_[r][d] : nullptr;
  }
  // Shows these curves alone (the inelastic views): no record's spectrum, no marker; the
  // curves' own periods, `y_label` on the value axis, the period axis logarithmic or linear.
  void ShowCurves(const std::vector<OverlayCurve>& curves, const QString& y_label, bool log_period);
  QCPGraph* ShownCurve(std::size_t i) const {
    return i < shown_curves_.size() ? shown_curves_[i] : nullptr;
  }
  // Fits the axes to the whole spectrum.
  void FullView();

  // The quantity drawn (PSV in the tripartite view).
  SpectrumQuantity Quantity() const { return tripartite_ ? SpectrumQuantity::kPSV : quantity_; }
  bool Tripartite() const { return tripartite_; }
  const std::shared_ptr<const SpectrumResult>& Result() const { return result_; }
  // The values drawn for damping d, one per period (of `result`, the one shown by default).
  std::vector<double> CurveValues(std::size_t d) const;
  std::vector<double> CurveValues(const SpectrumResult& result, std::size_t d) const;
  // The graph of damping d's curve, null when there is none.
  QCPGraph* Curve(std::size_t d) const { return d < curves_.size() ? curves_[d] : nullptr; }
  // The marker's values as drawn, one per damping; empty without a marker.
  std::vector<double> MarkerValues() const;
  // The marker's text, empty without a marker.
  QString MarkerText() const;
  // The marker's period and the record's values there (one per damping); none without one.
  std::optional<double> MarkerPeriod() const {
    return marker_ordinates_.empty() ? std::nullopt : marker_period_;
  }
  const std::vector<SpectrumValues>& MarkerOrdinates() const { return marker_ordinates_; }
  // What the mouse points at, as shown under the chart; empty when it points at nothing.
  QString ReadOut() const { return read_out_; }
  // The read-out for a period (the mouse's position along the period axis).
  QString ReadOutAt(double period) const;
  // The diagonal grid's labels now shown (tripartite view), and their boxes on screen (pixels,
  // turned as drawn), for tests.
  QStringList DiagonalLabels() const;
  std::vector<QPolygonF> DiagonalLabelBoxes() const;
  // Each diagonal's family (-1 SD, +1 PSA) and line style.
  std::vector<std::pair<int, Qt::PenStyle>> DiagonalStyles() const;
  // The figure's title above the chart (hidden when empty); exported pictures carry it.
  void SetTitle(const QString& title);
  QString Title() const;

 signals:
  void ReadOutChanged(const QString& text);
  // A spectrum was shown, or the marker moved: what is drawn over the curves follows.
  void Shown();
  void MarkerMoved();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Show's parts: the curves, marker and hover of the spectrum shown before taken away; the
  // axes' scales for the view; a record's curves (record r's colour among several).
  void RemoveShown();
  void UseAxes();
  std::vector<QCPGraph*> AddRecordCurves(const SpectrumResult& result, std::size_t r,
                                         const QVector<double>& keys, bool several);
  void RebuildDiagonalGrid();
  void DrawOverlays();
  void PlaceDiagonalLabels();
  void SetReadOut(const QString& text);

  std::shared_ptr<const SpectrumResult> result_;
  SpectrumQuantity quantity_ = SpectrumQuantity::kPSA;
  bool tripartite_ = false;
  bool log_period_ = true;
  std::vector<QCPGraph*> curves_;
  std::vector<QCPGraph*> shown_curves_;
  std::vector<std::shared_ptr<const SpectrumResult>> others_;
  std::vector<std::vector<QCPGraph*>> other_curves_;
  std::vector<QCPGraph*> diagonals_;
  std::vector<OverlayCurve> overlays_;
  std::vector<QCPGraph*> overlay_graphs_;
  std::vector<QCPItemText*> diagonal_labels_;
  std::vector<DiagonalLine> label_lines_;  // each label's line
  QCPTextElement* title_ = nullptr;
  QCPGraph* marker_points_ = nullptr;
  QCPItemText* marker_label_ = nullptr;
  QCPItemTracer* marker_anchor_ = nullptr;
  QCPItemTracer* hover_ = nullptr;
  std::optional<double> marker_period_;
  std::vector<SpectrumValues> marker_ordinates_;
  QString marker_text_;
  QString read_out_;
};

}  // namespace nj
