// The suite window on the offscreen platform: nine PEER records of 10,000 samples (dt 0.01 s,
// in g) matched to a GB 50011 target at T1 = 1 s, T2 = 0.5 s:
//   BM_AddTenthRecord   a tenth 10,000-sample record added until the suite is matched again and
//                       the chart and tables are redrawn (reading the new record, the match of
//                       all ten off the window's thread, the plot and the tables).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "bench/bench_records.h"
#include "bench/window_bench_app.h"
#include "platform/format_settings.h"
#include "ui/suite/suite_window.h"

namespace {

constexpr int kSamples = 10000;

struct Bench {
  Bench() {
    nj::SetDecimalSeparator(".");
    QStringList nine;
    for (int k = 0; k < 10; ++k) {
      const QString path = app.folder.filePath(QStringLiteral("B%1.AT2").arg(k));
      nj::bench::WritePeerFile(path.toStdString(), kSamples, k);
      (k < 9 ? nine : tenth) << path;
    }
    window = std::make_unique<nj::SuiteWindow>();
    window->resize(1100, 780);
    window->show();
    window->SetTarget(std::make_shared<const nj::TargetSpectrum>(
        nj::TargetSpectrum::Parse("gb50011,intensity=8,level=frequent,site=II,group=1")));
    window->PeriodsEdit->setText(QStringLiteral("1.0 0.5"));
    window->AddRecords(nine);
    Settle();
  }
  void Settle() {
    window->WaitForFinished();
    QApplication::processEvents();
  }

  nj::bench::WindowBenchApp app{"window_suite_bench"};
  QStringList tenth;
  std::unique_ptr<nj::SuiteWindow> window;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void BM_AddTenthRecord(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) {
    b.window->AddRecords(b.tenth);
    b.Settle();
    b.window->Plot->repaint();
    state.PauseTiming();
    if (!b.window->Result() || b.window->Result()->chosen.size() != 10)
      state.SkipWithError("the tenth record was not matched");
    // Back to nine records. The window keeps what it has read: the first round reads the tenth
    // file, the later ones measure the match of ten records and the redraw.
    b.window->Table->selectRow(9);
    b.window->RemoveButton->click();
    b.Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddTenthRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
