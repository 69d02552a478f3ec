// nj-sdof-spectrum-screenshot FOLDER [RECORD]: imports GM1.TXT of the working directory in the
// main window as the button would (or opens RECORD, worked in cm/s²), opens the spectrum window and
// saves two pictures of it into FOLDER: spectrum-log.png (PSA on a logarithmic period axis, the
// mouse over the curve) and spectrum-tripartite.png (the tripartite view with three dampings).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPixmap>
#include <cstdio>

#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "tools/screenshots/screenshot_steps.h"
#include "ui/main_window/unit1.h"
#include "ui/spectrum/spectrum_window.h"

namespace {

using nj::screenshots::Save;
using nj::screenshots::Settle;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: nj-sdof-spectrum-screenshot FOLDER [RECORD]\n");
    return 2;
  }
  nj::LoadFormatSettingsFromEnvironment();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  nj::AnalysisState state;
  int result = 0;
  {
    nj::TForm1 form(state);
    nj::SpectrumWindow* spectrum = nullptr;
    form.SetFollowerFactory(
        nj::SpectrumWindowFactory([&](nj::SpectrumWindow& made) { spectrum = &made; }));
    nj::Form1 = &form;
    form.show();
    if (argc == 3) {
      form.SetWorkingUnit(nj::AccelerationUnit::kCentimetrePerSecondSquared);
      form.OpenRecord(QString::fromLocal8Bit(argv[2]));
    } else {
      form.Button2Click();
    }
    form.OpenFollower();
    nj::SpectrumWindow& window = *spectrum;
    window.resize(900, 600);
    Settle([&] { return window.Busy(); });
    // The mouse over the curve at about 0.4 s, as a user reading the chart.
    nj::SpectrumPlot& plot = *window.Plot;
    const QPointF at(plot.xAxis->coordToPixel(0.4),
                     plot.yAxis->coordToPixel(0.5 * plot.yAxis->range().upper));
    QMouseEvent move(QEvent::MouseMove, at, plot.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&plot, &move);
    Settle([&] { return window.Busy(); });
    if (!Save(window, folder.filePath(QStringLiteral("spectrum-log.png")))) result = 1;

    window.MoreDampingsEdit->setText(QStringLiteral("0.02 0.10"));
    window.QuantityBox->setCurrentIndex(nj::SpectrumWindow::kTripartiteItem);
    QMouseEvent leave(QEvent::Leave, QPointF(), QPointF(), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&plot, &leave);
    Settle([&] { return window.Busy(); });
    if (!Save(window, folder.filePath(QStringLiteral("spectrum-tripartite.png")))) result = 1;
    nj::Form1 = nullptr;
  }
  state.ReleaseSeries();
  return result;
}
