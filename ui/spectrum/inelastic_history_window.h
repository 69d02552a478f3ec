// The inelastic response history of one oscillator (the main window's Edit1 period, its
// damping) at a strength or a ductility: the deformation u(t), the hysteresis loop f_s–u and
// the energies at the end of the record, computed off the window's thread.
#pragma once

#include <qcustomplot.h>

#include <QFutureWatcher>
#include <QLabel>
#include <QWidget>
#include <memory>
#include <vector>

#include "inelastic/inelastic_response.h"
#include "presentation/inelastic_view.h"

namespace nj {

struct InelasticHistoryInput {
  std::shared_ptr<const std::vector<double>> samples;  // scaled, A
  double dt = 0;
  InelasticOscillator oscillator;
  InelasticMethod method = InelasticMethod::kExact;
  InelasticKind kind = InelasticKind::kStrength;
  double target = 0;                         // the ductility, or the strength f_y/f_0
  std::string force_unit, deformation_unit;  // A's and A·s²'s texts, for the labels
  std::string record_name;
};

// The oscillator's yield deformation for the input and its run with history and energies.
struct InelasticHistoryResult {
  double uy = 0, fy_ratio = 0, ductility = 0;
  InelasticRun run;
};
// Raises the engine's errors.
InelasticHistoryResult ComputeInelasticHistory(const InelasticHistoryInput& input);

class InelasticHistoryWindow : public QWidget {
  Q_OBJECT

 public:
  InelasticHistoryWindow();
  ~InelasticHistoryWindow() override;

  void SetInput(const InelasticHistoryInput& input);
  bool Busy() const { return watcher_ != nullptr; }
  const std::shared_ptr<const InelasticHistoryResult>& Result() const { return result_; }

  QCustomPlot *DeformationPlot, *LoopPlot;
  QLabel* FiguresLabel;

 private:
  void Show();
  QFutureWatcher<void>* watcher_ = nullptr;
  InelasticHistoryInput input_;
  std::shared_ptr<const InelasticHistoryResult> result_;
};

}  // namespace nj
