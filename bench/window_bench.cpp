// The window end to end on the offscreen platform with a record of a million samples: the
// import (with its chart) and the analysis (with the report shown in the memo), as the two
// buttons run them, each followed by a synchronous repaint of what it changed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "bench/bench_records.h"
#include "bench/window_bench_app.h"
#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "ui/main_window/unit1.h"
#include "ui/widgets/dialogs.h"

namespace {

constexpr int kSamples = 1000000;

// One window over a record of kSamples lines in a temporary working directory.
struct Bench {
  Bench() {
    nj::LoadFormatSettingsFromEnvironment();
    app.WorkOnRecord(kSamples, error);
    window = std::make_unique<nj::TForm1>(analysis);
    window->show();
    QApplication::processEvents();
  }
  nj::bench::WindowBenchApp app{"window_bench"};
  nj::AnalysisState analysis;
  std::unique_ptr<nj::TForm1> window;
  std::string error;
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

bool Failed(benchmark::State& state) { return nj::bench::SkippedForError(state, TheBench().error); }

void BM_WindowImport(benchmark::State& state) {
  nj::TForm1& window = *TheBench().window;
  for (auto _ : state) {
    window.Button2Click();
    window.Image1->repaint();
    window.Memo1->repaint();
  }
  if (Failed(state)) return;
  state.counters["samples"] = TheBench().analysis.Nstep;
}

void BM_WindowAnalysis(benchmark::State& state) {
  nj::TForm1& window = *TheBench().window;
  window.Button2Click();
  for (auto _ : state) {
    window.Button1Click();
    window.Memo1->repaint();
  }
  if (Failed(state)) return;
  state.counters["memo_rows"] = static_cast<double>(window.Memo1->LineCount());
  state.counters["report_MB"] = window.Report().MemoryBytes() / 1e6;
}

// print_report alone: the million-row report rebuilt and shown after the peaks.
void BM_WindowReportShown(benchmark::State& state) {
  nj::TForm1& window = *TheBench().window;
  window.Button2Click();
  window.Button1Click();
  for (auto _ : state) {
    window.print_report();
    window.Memo1->repaint();
  }
  Failed(state);
}

void BM_WindowImportThenAnalysis(benchmark::State& state) {
  nj::TForm1& window = *TheBench().window;
  for (auto _ : state) {
    window.Button2Click();
    window.Image1->repaint();
    window.Button1Click();
    window.Memo1->repaint();
  }
  Failed(state);
}

BENCHMARK(BM_WindowImport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WindowAnalysis)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WindowReportShown)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WindowImportThenAnalysis)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
