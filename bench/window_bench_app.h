// What every window benchmark starts with: one QApplication on the offscreen platform, a
// temporary working folder with the record the main window imports, the error box answered
// into a text, and the loops that wait for a window's jobs.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "bench/bench_records.h"
#include "ui/spectrum/spectrum_window.h"
#include "ui/widgets/dialogs.h"

namespace nj::bench {

// The application of the benchmark program `name` (a literal: Qt keeps the pointer), on the
// offscreen platform, and a temporary folder for its files.
struct WindowBenchApp {
  explicit WindowBenchApp(const char* name) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    application = std::make_unique<QApplication>(argc, argv);
  }
  // Makes the folder the working folder, writes GM1.TXT of `samples` lines into it for the
  // import button, and keeps the text of every error box in `error`.
  void WorkOnRecord(int samples, std::string& error) {
    QDir::setCurrent(folder.path());
    WriteGroundMotionFile("GM1.TXT", samples);
    SetErrorBoxHook(
        [&error](QWidget*, const QString&, const QString& text) { error = text.toStdString(); });
  }

  std::unique_ptr<QApplication> application;
  QTemporaryDir folder;
};

// Runs the event loop until the spectrum window's jobs have ended and their results are drawn.
inline void SettleSpectrum(const SpectrumWindow& window) {
  do {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  } while (window.Busy());
  QApplication::processEvents();
}

// Marks the benchmark failed with the error box's text when there was one; true then.
inline bool SkippedForError(benchmark::State& state, const std::string& error) {
  if (error.empty()) return false;
  state.SkipWithError(error.c_str());
  return true;
}

}  // namespace nj::bench
