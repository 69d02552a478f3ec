// nj-sdof [FILE]: the window, opening the record FILE when one is named. The application title,
// shown on error boxes, is the program file's name.
#include <QApplication>

#include "engine/analysis_state.h"
#include "platform/file_write.h"
#include "platform/format_settings.h"
#include "ui/unit1.h"

int main(int argc, char* argv[]) {
  nj::PrepareSignalsForFileWriting();
  QApplication application(argc, argv);
  nj::LoadFormatSettingsFromEnvironment();
  int result;
  {
    nj::TForm1 window;
    nj::Form1 = &window;
    window.show();
    // nj-sdof FILE opens the record FILE as the window starts.
    window.OpenArgumentRecord(QApplication::arguments());
    result = application.exec();
    nj::Form1 = nullptr;
  }
  nj::TheAnalysisState().ReleaseSeries();
  return result;
}
