// nj-sdof [FILE]: the workbench (the main window with its menus), opening the record FILE
// when one is named. The application title,
// shown on error boxes, is the program file's name.
// The analysis state lives here, for the whole program; the window is handed it.
#include <QApplication>

#include "engine/analysis_state.h"
#include "platform/file_write.h"
#include "platform/format_settings.h"
#include "ui/workbench.h"

int main(int argc, char* argv[]) {
  nj::PrepareSignalsForFileWriting();
  QApplication application(argc, argv);
  nj::LoadFormatSettingsFromEnvironment();
  nj::AnalysisState state;
  int result;
  {
    nj::Workbench window(state);
    nj::Form1 = window.Form();
    window.show();
    // nj-sdof FILE opens the record FILE as the window starts.
    window.Form()->OpenArgumentRecord(QApplication::arguments());
    result = application.exec();
    nj::Form1 = nullptr;
  }
  state.ReleaseSeries();
  return result;
}
