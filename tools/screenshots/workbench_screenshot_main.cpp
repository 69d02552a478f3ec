// nj-sdof-workbench-screenshot FOLDER KIKNET_FILE: saves the README's pictures of the
// workbench's processing, inelastic and synthesis windows; the working directory is examples/
// (its suite/ records, examples/make_suite_records.py):
//   processing-kiknet.png   KIKNET_FILE (a raw KiK-net record, tools/make_kiknet_sample.py)
//                           opened in the workbench, in its record processing window at the
//                           starting settings (demean, 0.1 Hz high-pass of order 4, disp6-rest);
//   spectrum-ductility.png  suite/SYN1.AT2's constant-ductility spectrum (A_y, μ = 1, 2, 4, 8);
//   inelastic-history.png   its inelastic response history at T = 1 s for μ = 8;
//   spectrum-overlay.png    SYN1 with SYN2 and SYN3 overlaid, PSA;
//   suite-artificial.png    five of the synthetic records (SYN2, 3, 5, 6, 7) and two artificial
//                           ones (seeds 1 and 2) matched to the GB 50011 target at T1 = 1 s,
//                           T2 = 0.5 s, with the checks.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "tools/screenshots/screenshot_steps.h"
#include "ui/spectrum/spectrum_window.h"
#include "ui/suite/suite_synthesis.h"
#include "ui/suite/suite_window.h"
#include "ui/workbench/workbench.h"

namespace {

using nj::screenshots::Save;
using nj::screenshots::Settle;

constexpr const char* kTarget = "gb50011,intensity=8,level=frequent,site=II,group=1";

// processing-kiknet.png: the KiK-net record opened in the workbench and its processing window.
bool SaveProcessing(nj::Workbench& bench, const QString& kiknet, const QDir& folder) {
  bench.OpenRecord(kiknet);
  bench.OpenProcessingWindow();
  nj::ProcessingWindow& processing = *bench.Processing();
  processing.resize(1180, 720);
  Settle([&] { return processing.Busy(); });
  const bool saved = Save(processing, folder.filePath(QStringLiteral("processing-kiknet.png")));
  processing.hide();
  return saved;
}

// spectrum-overlay.png, spectrum-ductility.png and inelastic-history.png: the spectrum window
// of the main window with three synthetic records opened in it.
bool SaveSpectra(nj::Workbench& bench, const QDir& folder) {
  bool saved = true;
  nj::TForm1& form = *bench.Form();
  form.Edit1->setText(QStringLiteral("1"));
  form.OpenFollower();
  nj::SpectrumWindow& window = *bench.Spectrum();
  // Each record opened is offered to the spectrum window for overlaying.
  for (const char* name : {"SYN3.AT2", "SYN2.AT2", "SYN1.AT2"}) {
    form.OpenRecord(QStringLiteral("suite/") + QString::fromLatin1(name));
    Settle([&] { return window.Busy(); });
  }
  window.resize(980, 640);
  Settle([&] { return window.Busy(); });
  window.SetOverlaid({"suite/SYN2.AT2", "suite/SYN3.AT2"});
  Settle([&] { return window.Busy(); });
  if (!Save(window, folder.filePath(QStringLiteral("spectrum-overlay.png")))) saved = false;
  window.SetOverlaid({});
  window.PeriodCountEdit->setText(QStringLiteral("60"));
  window.QuantityBox->setCurrentIndex(nj::SpectrumWindow::kDuctilityItem);
  Settle([&] { return window.Busy(); });
  if (!Save(window, folder.filePath(QStringLiteral("spectrum-ductility.png")))) saved = false;
  window.OpenHistory();
  Settle([&] { return window.Busy(); });
  if (window.History() &&
      !Save(*window.History(), folder.filePath(QStringLiteral("inelastic-history.png"))))
    saved = false;
  return saved;
}

// suite-artificial.png: five synthetic records and two artificial ones (written to `scratch`)
// matched to kTarget; prints the synthesis's note and the checks.
bool SaveArtificialSuite(const QDir& folder, const QTemporaryDir& scratch) {
  const auto target =
      std::make_shared<const nj::TargetSpectrum>(nj::TargetSpectrum::Parse(kTarget));
  nj::SuiteWindow window;
  window.resize(1180, 820);
  window.show();
  window.SetTarget(target);
  window.PeriodsEdit->setText(QStringLiteral("1.0 0.5"));
  QStringList records;
  for (int k : {2, 3, 5, 6, 7}) records << QStringLiteral("suite/SYN%1.AT2").arg(k);
  window.AddRecords(records);
  window.WaitForFinished();
  nj::GenerateRequest request;
  request.count = 2;
  request.seed = 1;
  request.folder = scratch.path().toStdString();
  window.Synthesis->Generate(request);
  Settle([&] { return window.Synthesis->Busy() || window.Busy(); });
  window.WaitForFinished();
  Settle([&] { return window.Busy(); });
  if (!window.Synthesis->Note().isEmpty())
    std::printf("%s\n", window.Synthesis->Note().toUtf8().constData());
  for (int r = 0; r < window.ChecksTable->rowCount(); ++r)
    if (auto* verdict = window.ChecksTable->item(r, 2))
      std::printf("check: %s | %s\n", window.ChecksTable->item(r, 0)->text().toUtf8().constData(),
                  verdict->text().toUtf8().constData());
  return Save(window, folder.filePath(QStringLiteral("suite-artificial.png")));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: nj-sdof-workbench-screenshot FOLDER KIKNET_FILE\n");
    return 2;
  }
  nj::LoadFormatSettingsFromEnvironment();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QString kiknet = QString::fromLocal8Bit(argv[2]);
  QTemporaryDir scratch;
  int result = 0;
  nj::AnalysisState state;
  {
    nj::Workbench bench(
        state, std::make_unique<QSettings>(scratch.filePath(QStringLiteral("settings.ini")),
                                           QSettings::IniFormat));
    nj::Form1 = bench.Form();
    bench.show();
    if (!SaveProcessing(bench, kiknet, folder)) result = 1;
    if (!SaveSpectra(bench, folder)) result = 1;
    nj::Form1 = nullptr;
  }
  state.ReleaseSeries();
  if (!SaveArtificialSuite(folder, scratch)) result = 1;
  return result;
}
