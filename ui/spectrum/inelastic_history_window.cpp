// The inelastic response history window. The strength of a ductility target is the constant-
// ductility spectrum's at that one period (inelastic/inelastic_spectrum.h); a strength f_y/f_0
// gives u_y = f_y/f_0 · u_0, u_0 the linear oscillator's peak (LinearPeak).
#include "ui/spectrum/inelastic_history_window.h"

#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "inelastic/inelastic_spectrum.h"
#include "presentation/spectrum_quantity.h"
#include "ui/spectrum/spectrum_texts.h"
#include "ui/widgets/job_pool.h"
#include "ui/widgets/plot_style.h"

namespace nj {

namespace {

namespace texts = spectrum_texts;

// Computes how a yielding oscillator responds to a record and shows its deformation over time, its
// force-deformation loop and a text of figures. SetInput stores the input and starts the
// computation on a job pool. The job writes only to a result and an error text that it shares with
// the completion handler. That handler runs in the window's thread and either keeps the result and
// calls Show, or displays the error. Show needs both the stored result and the input it came from.
QString Q(const std::string& text) { return QString::fromStdString(text); }
QString T(const char* text) { return QString::fromUtf8(text); }

QCustomPlot* NewPlot(QWidget* parent, const QString& title) {
  return NewTitledPlot(parent, title, QSize(300, 200));
}

}  // namespace

// Finds the yield deformation first, by one of two ways, then runs the oscillator once with it.
// input.samples must point to a record, as it is dereferenced at once. Failures are thrown as
// Error, which SetInput's job turns into text.
InelasticHistoryResult ComputeInelasticHistory(const InelasticHistoryInput& input) {
  InelasticHistoryResult result;
  const std::vector<double>& samples = *input.samples;
  if (input.kind == InelasticKind::kDuctility) {
    InelasticSpectrumOptions options;
    options.dt = input.dt;
    options.periods = {input.oscillator.period};
    options.dampings = {input.oscillator.damping};
    options.hardening = input.oscillator.hardening;
    options.method = input.method;
    const InelasticSpectrum spectrum = ComputeDuctilitySpectrum(samples, options, {input.target});
    // The spectrum was asked for one period, one damping and one target, so its only entry is at
    // (0, 0, 0).
    const InelasticValues& v = spectrum.At(0, 0, 0);
    if (!v.found)
      throw Error("延性 " + DisplayNumber(input.target, 4) +
                  " 无法达到 No strength of the scan reaches the ductility");
    result.uy = v.uy;
    result.fy_ratio = v.fy_ratio;
  } else {
    const double u0 = LinearPeak(samples, input.dt, input.oscillator.period,
                                 input.oscillator.damping, input.method);
    result.fy_ratio = input.target;
    // The target is here the strength ratio itself: a ratio of 0.5 and a linear peak of 4 give a
    // yield deformation of 2.
    result.uy = input.target * u0;
    // Written as a negated comparison so that NaN is rejected along with zero and negative values;
    // the ductility below divides by this number.
    if (!(result.uy > 0)) throw Error("线性峰值为零 The linear oscillator stays at rest");
  }
  result.run = InelasticResponse(samples, input.dt, input.oscillator, result.uy, input.method,
                                 {true, true, false});
  // Taken from the run itself, not copied from the target: a peak of 6 with a yield deformation of
  // 2 gives 3.
  result.ductility = result.run.peak / result.uy;
  return result;
}

InelasticHistoryWindow::InelasticHistoryWindow() : QWidget(nullptr) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(12);
  setFont(font);
  setWindowTitle(T(texts::kHistoryTitle));
  DeformationPlot = NewPlot(this, T(texts::kDeformation));
  LoopPlot = NewPlot(this, T(texts::kLoop));
  DeformationPlot->addGraph()->setPen(QPen(QColor(0, 90, 200), 1));
  LoopPlot->addGraph()->setPen(QPen(QColor(210, 40, 40), 1));
  // This graph never gets data, but it takes plottable index 0, which makes the curve added next
  // index 1. Show fetches the curve by that index, so the order of creation matters.
  LoopPlot->graph(0)->setLineStyle(QCPGraph::lsNone);
  // The loop drawn as a curve in time order (a QCPCurve keeps the order the keys come in).
  auto* loop = new QCPCurve(LoopPlot->xAxis, LoopPlot->yAxis);
  loop->setPen(QPen(QColor(210, 40, 40), 1));
  FiguresLabel = new QLabel(this);
  FiguresLabel->setWordWrap(true);
  FiguresLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DeformationPlot, 1);
  layout->addWidget(LoopPlot, 1);
  layout->addWidget(FiguresLabel);
  resize(640, 620);
}

// Deleting the watcher doesn't stop a running job. The job can still finish, because it holds its
// own references to the result and the error text.
InelasticHistoryWindow::~InelasticHistoryWindow() { delete watcher_; }

void InelasticHistoryWindow::SetInput(const InelasticHistoryInput& input) {
  input_ = input;
  // Without its watcher, an earlier job that is still running can no longer report, so its late
  // result can't replace that of the new input.
  delete watcher_;
  watcher_ = new QFutureWatcher<void>(this);
  auto result = std::make_shared<InelasticHistoryResult>();
  auto error = std::make_shared<QString>();
  FiguresLabel->setText(T(texts::kComputingHistory));
  // Connected before setFuture, so that even a job that ends at once is reported.
  connect(watcher_, &QFutureWatcher<void>::finished, this, [this, result, error] {
    // The watcher is still emitting this signal, so it must not be deleted directly here. Clearing
    // the pointer keeps the destructor and the next SetInput from deleting it a second time.
    watcher_->deleteLater();
    watcher_ = nullptr;
    if (error->isEmpty()) {
      result_ = result;
      Show();
    } else {
      result_.reset();
      FiguresLabel->setText(T(texts::kNotComputed) + *error);
    }
  });
  // The input is captured by value, so a later SetInput can replace input_ without changing what
  // this job reads.
  watcher_->setFuture(QtConcurrent::run(JobPool(), [input, result, error] {
    try {
      *result = ComputeInelasticHistory(input);
    } catch (const std::exception& e) {
      *error = QString::fromUtf8(e.what());
    }
  }));
}

void InelasticHistoryWindow::Show() {
  const InelasticHistory& h = result_->run.history;
  QVector<double> time(static_cast<int>(h.displacement.size()));
  // Times are rebuilt from the sample index: with dt = 0.02, sample 50 stands at 1. They rise
  // steadily, which allows the data to be passed below as already sorted.
  for (int i = 0; i < time.size(); ++i) time[i] = i * input_.dt;
  DeformationPlot->graph(0)->setData(
      time, QVector<double>(h.displacement.begin(), h.displacement.end()), true);
  auto* loop = static_cast<QCPCurve*>(LoopPlot->plottable(1));
  loop->setData(QVector<double>(h.displacement.begin(), h.displacement.end()),
                QVector<double>(h.force.begin(), h.force.end()));
  const QString u_unit = Q(" (" + input_.deformation_unit + ")");
  DeformationPlot->xAxis->setLabel(T(texts::kTimeAxis));
  DeformationPlot->yAxis->setLabel(QStringLiteral("u") + u_unit);
  LoopPlot->xAxis->setLabel(QStringLiteral("u") + u_unit);
  LoopPlot->yAxis->setLabel(QStringLiteral("f_s/m (") + Q(input_.force_unit) + QStringLiteral(")"));
  for (QCustomPlot* plot : {DeformationPlot, LoopPlot}) {
    plot->rescaleAxes();
    // A margin around the curves: the loop's yield plateaus are not drawn on the frame.
    const QCPRange y = plot->yAxis->range();
    // Must follow rescaleAxes, which would undo it. A range of -10 to 10 has size 20, so 1.6 is
    // added at each end, giving -11.6 to 11.6.
    plot->yAxis->setRange(y.lower - 0.08 * y.size(), y.upper + 0.08 * y.size());
    plot->replot();
  }
  const InelasticEnergies& e = result_->run.energies;
  const auto n = [](double v) { return Q(DisplayNumber(v, 5)); };
  setWindowTitle(T(texts::kHistoryTitle) + QStringLiteral(" — ") + Q(input_.record_name) +
                 QStringLiteral(", T = ") + n(input_.oscillator.period) + QStringLiteral(" s"));
  // The first call fills the seven lowest place markers together, and the second fills the next
  // one with the count of yield events, so the order of the arguments must match the text's
  // numbering.
  FiguresLabel->setText(
      T(texts::kHistoryFigures)
          .arg(n(input_.oscillator.period), n(input_.oscillator.damping),
               n(input_.oscillator.hardening), n(result_->fy_ratio), n(result_->uy),
               n(result_->run.peak), n(result_->ductility))
          .arg(QString::number(result_->run.yield_events)) +
      QStringLiteral("\n") +
      T(texts::kEnergies)
          .arg(n(e.input), n(e.damping), n(e.hysteretic), n(e.strain), n(e.kinetic)));
}

}  // namespace nj
