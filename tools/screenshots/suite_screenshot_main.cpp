// nj-sdof-suite-screenshot FOLDER: saves the README's pictures of the design-spectrum work from
// the seven synthetic records in suite/ of the working directory (examples/make_suite_records.py):
//   spectrum-target.png  SYN1.AT2 opened in the main window, its spectrum window with a GB 50011
//                        target (8 degrees, frequent, site II, group 1) and the marker at 1 s;
//   suite.png            the suite window: the seven records matched to that target at
//                        T1 = 1 s, T2 = 0.5 s, with the table and the checks;
//   suite-screening.png  the screening view over that folder: the 4 of smallest MSE chosen by
//                        MSE scaling with factors between 0.55 and 1;
//   suite-rotd.png       SYN1 to SYN6 taken as three RotD100 pairs;
//   suite-report.pdf     the report for the calculation book of the suite of suite.png, with
//                        T1 = 1.2 s, T2 = 0.4 s and SYN7 ticked as artificial (the script turns
//                        its first page into suite-report.png).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <cstdio>
#include <exception>
#include <functional>

#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "tools/screenshots/screenshot_steps.h"
#include "ui/main_window/unit1.h"
#include "ui/spectrum/spectrum_window.h"
#include "ui/spectrum/target_overlay.h"
#include "ui/suite/suite_screening.h"
#include "ui/suite/suite_window.h"

namespace {

using nj::screenshots::Save;
using nj::screenshots::Settle;

constexpr const char* kTarget = "gb50011,intensity=8,level=frequent,site=II,group=1";

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: nj-sdof-suite-screenshot FOLDER\n");
    return 2;
  }
  nj::LoadFormatSettingsFromEnvironment();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QDir records(QStringLiteral("suite"));
  const auto target =
      std::make_shared<const nj::TargetSpectrum>(nj::TargetSpectrum::Parse(kTarget));
  nj::AnalysisState state;
  int result = 0;
  {
    nj::TForm1 form(state);
    nj::SpectrumWindow* spectrum = nullptr;
    form.SetFollowerFactory(
        nj::SpectrumWindowFactory([&](nj::SpectrumWindow& made) { spectrum = &made; }));
    nj::Form1 = &form;
    form.show();
    form.OpenRecord(records.filePath(QStringLiteral("SYN1.AT2")));
    form.Edit1->setText(QStringLiteral("1"));
    form.OpenFollower();
    nj::SpectrumWindow& window = *spectrum;
    window.resize(900, 600);
    window.Target->SetTarget(target);
    Settle([&] { return window.Busy(); });
    if (!Save(window, folder.filePath(QStringLiteral("spectrum-target.png")))) result = 1;
    nj::Form1 = nullptr;
  }
  state.ReleaseSeries();
  {
    nj::SuiteWindow window;
    window.resize(1180, 820);
    window.show();
    window.SetTarget(target);
    window.PeriodsEdit->setText(QStringLiteral("1.0 0.5"));
    window.AddFolder(records.path());
    window.WaitForFinished();
    Settle([&] { return window.Busy(); });
    if (!Save(window, folder.filePath(QStringLiteral("suite.png")))) result = 1;

    window.PeriodsEdit->setText(QStringLiteral("1.2 0.4"));
    window.SetArtificial(6, true);
    window.SetReportFields({"某住宅楼 12 层框架 12-storey frame", "王工 Wang", "2027-01-01"});
    window.WaitForFinished();
    Settle([&] { return window.Busy(); });
    const QString report = folder.filePath(QStringLiteral("suite-report.pdf"));
    try {
      window.ExportReport(report);
      std::printf("wrote %s\n", qPrintable(report));
    } catch (const std::exception& e) {
      std::printf("could not write %s: %s\n", qPrintable(report), e.what());
      result = 1;
    }
    window.SetArtificial(6, false);
    window.PeriodsEdit->setText(QStringLiteral("1.0 0.5"));

    window.MethodBox->setCurrentIndex(3);  // mse
    window.FactorLowEdit->setText(QStringLiteral("0.55"));
    window.FactorHighEdit->setText(QStringLiteral("1"));
    window.WaitForFinished();
    nj::SuiteScreening& screening = *window.OpenScreening();
    screening.SetFolder(records.path());  // named as given: the picture holds no machine path
    screening.CountBox->setValue(4);
    screening.resize(760, 330);
    screening.Start();
    screening.WaitForFinished();
    Settle([&] { return screening.Running(); });
    if (!Save(screening, folder.filePath(QStringLiteral("suite-screening.png")))) result = 1;
    screening.hide();

    window.MethodBox->setCurrentIndex(0);
    window.FactorLowEdit->setText(QStringLiteral("0.25"));
    window.FactorHighEdit->setText(QStringLiteral("4"));
    window.SetTicked(6, false);
    window.RotdBox->setChecked(true);
    window.WaitForFinished();
    Settle([&] { return window.Busy(); });
    if (!Save(window, folder.filePath(QStringLiteral("suite-rotd.png")))) result = 1;
  }
  return result;
}
