// nj-sdof-screenshot PATH: shows the window, imports and analyses GM1.TXT of the working
// directory as the two buttons would, and saves a picture of the window's client area to PATH.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "ui/unit1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: nj-sdof-screenshot PATH.png\n");
    return 2;
  }
  nj::LoadFormatSettingsFromEnvironment();
  const QString path = QString::fromLocal8Bit(argv[1]);
  nj::AnalysisState state;
  int result = 0;
  {
    nj::TForm1 window(state);
    nj::Form1 = &window;
    window.show();
    QTimer::singleShot(300, &window, [&] {
      window.Button2Click();
      window.Button1Click();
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
