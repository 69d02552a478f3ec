// nj-sdof-screenshot PATH [RECORD]: shows the workbench, imports GM1.TXT of the working
// directory with the button (or opens RECORD through the menu's open command), analyses it
// as the button would, and saves a picture of the whole window to PATH.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "ui/workbench/workbench.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: nj-sdof-screenshot PATH.png [RECORD]\n");
    return 2;
  }
  nj::LoadFormatSettingsFromEnvironment();
  const QString path = QString::fromLocal8Bit(argv[1]);
  const QString record = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
  nj::AnalysisState state;
  int result = 0;
  {
    // Settings of its own, so that a picture never depends on the user's choices.
    auto settings = std::make_unique<QSettings>(QStringLiteral("nj-sdof"),
                                                QStringLiteral("nj-sdof-screenshot"));
    settings->clear();
    nj::Workbench window(state, std::move(settings));
    nj::Form1 = window.Form();
    window.show();
    QTimer::singleShot(300, &window, [&] {
      if (record.isEmpty())
        window.Form()->Button2Click();
      else
        window.OpenRecord(record);
      window.Form()->Button1Click();
      QTimer::singleShot(300, &window, [&] {
        if (!window.grab().save(path)) result = 1;
        window.close();
      });
    });
    application.exec();
    nj::Form1 = nullptr;
  }
  state.ReleaseSeries();
  return result;
}
