// nj-sdof [FILE]: the workbench (the main window with its menus), opening the record FILE
// when one is named; --help and --version are answered, and any other option is named, without
// a window (ui/workbench/command_line.h; Qt's own options: ui/workbench/qt_options.h). The
// application title, shown on error boxes, is the program file's name.
// The analysis state lives here, for the whole program; the window is handed it.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/analysis_state.h"
#include "platform/file_write.h"
#include "platform/format_settings.h"
#include "ui/workbench/command_line.h"
#include "ui/workbench/qt_options.h"
#include "ui/workbench/workbench.h"

int main(int argc, char* argv[]) {
  // --help, --version and an option the program does not know need no display: read before Qt
  // starts, past Qt's own options, which QApplication is then handed with the rest.
  const nj::WindowCommandLine early =
      nj::ReadWindowCommandLine(nj::WithoutQtOptions({argv + 1, argv + argc}));
  if (early.action == nj::WindowCommandLine::Action::kHelp ||
      early.action == nj::WindowCommandLine::Action::kVersion) {
    return std::fwrite(early.text.data(), 1, early.text.size(), stdout) == early.text.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
  }
  if (early.action == nj::WindowCommandLine::Action::kUsageError) {
    std::fputs(early.text.c_str(), stderr);
    return 2;
  }
  nj::PrepareSignalsForFileWriting();
  QApplication application(argc, argv);
  // What is left once Qt has taken its own options.
  std::vector<std::string> rest;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) rest.push_back(arguments[i].toStdString());
  const nj::WindowCommandLine command = nj::ReadWindowCommandLine(rest);
  if (command.action == nj::WindowCommandLine::Action::kUsageError) {
    std::fputs(command.text.c_str(), stderr);
    return 2;
  }
  nj::LoadFormatSettingsFromEnvironment();
  nj::AnalysisState state;
  int result;
  {
    nj::Workbench window(state);
    nj::Form1 = window.Form();
    window.show();
    // nj-sdof FILE opens the record FILE as the window starts.
    if (!command.file.empty())
      window.Form()->OpenArgumentRecord({arguments[0], QString::fromStdString(command.file)});
    result = application.exec();
    nj::Form1 = nullptr;
  }
  state.ReleaseSeries();
  return result;
}
