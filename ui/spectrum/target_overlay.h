// A target (design) spectrum drawn over the spectrum window's chart: its values at the chart's
// periods and at the record spectrum's first damping (the main window's), brought into the
// chart's quantity and unit, with a right-hand axis in g (α for GB 50011) on the acceleration
// views and, at the marker's period, the target's value and the ratio of the record's PSA to
// it.
//
// The chart shows the record's values in its own unit times the amplification factor, so a
// target in g is drawn as target × (how many of the unit make 1 g) × factor, and for velocity
// and displacement views as the target's pseudo quantities: PSV = SA·T/2π, SD = SA·(T/2π)².
// The ratio compares the record as read (before the factor) with the target, both in g. A
// record of unknown unit cannot be compared: nothing is drawn and the note says so.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "design/target_spectrum.h"

class QCPGraph;
class QCPItemText;
class QPushButton;
class QWidget;

namespace nj {

class SpectrumPlot;
class TargetDialog;

class TargetOverlay : public QObject {
  Q_OBJECT

 public:
  // `window` holds the button that opens the target dialog.
  TargetOverlay(SpectrumPlot& plot, QWidget* window);

  // "目标谱 Target…": opens the dialog; OK draws its target, 移除 removes it.
  QPushButton* Button;
  // The dialog (kept, so it opens with the last choice), made on first use.
  TargetDialog& Dialog();

  // Draws this target (null: none) from now on.
  void SetTarget(std::shared_ptr<const TargetSpectrum> target);
  const std::shared_ptr<const TargetSpectrum>& Target() const { return target_; }

  // The target as drawn last: periods (s) and values in g; empty when not drawn.
  const std::vector<double>& Periods() const { return periods_; }
  const std::vector<double>& ValuesInG() const { return values_g_; }
  // The graph drawn (values in the chart's unit), null when none.
  QCPGraph* Graph() const { return graph_; }
  // The target's value and the ratio record PSA / target at the marker, when both are known.
  std::optional<double> MarkerTarget() const { return marker_target_; }
  std::optional<double> MarkerRatio() const { return marker_ratio_; }
  QString MarkerText() const;
  // Why the target is not drawn or not drawn everywhere; empty when it is.
  QString Note() const { return note_; }

 signals:
  void NoteChanged(const QString& note);
  // A target chosen in the dialog (its OK with a target; not a removal).
  void Chosen(const std::shared_ptr<const TargetSpectrum>& target);

 private:
  void Redraw(bool fit);
  void RedrawMarker();
  void SetNote(const QString& note);
  void Clear();

  SpectrumPlot& plot_;
  QWidget* window_;
  TargetDialog* dialog_ = nullptr;
  std::shared_ptr<const TargetSpectrum> target_;
  QCPGraph* graph_ = nullptr;
  QCPGraph* marker_point_ = nullptr;
  QCPItemText* marker_label_ = nullptr;
  std::vector<double> periods_, values_g_;
  std::optional<double> units_per_g_;
  double damping_ = 0;
  std::optional<double> marker_target_, marker_ratio_;
  QString note_;
};

}  // namespace nj
