// The spectrum window on the offscreen platform with a record of a million samples, 111
// periods (0.01 to 10 s) and one damping:
//   BM_SpectrumShownAfterImport   the import button pressed until the new spectrum is drawn
//                                 (the import itself, the job off the window's thread, the plot);
//   BM_SpectrumShownAfterDtChange a change of Edit2 until the new spectrum is drawn;
//   BM_SpectrumShownAfterOpen     the record opened as a file (File > Open) until its spectrum is
//                                 drawn: the time to the first spectrum of a record;
//   BM_PreviewShownAfterOpen      the same until the first curve is drawn (the preview of the
//                                 periods that need no refinement);
//   BM_FirstSpectrumOfNewWindow   a new spectrum window opened (Ctrl+R) on the imported record
//                                 until its first spectrum is drawn, at its own starting
//                                 settings (200 periods);
//   BM_Edit1Keystroke             what one keystroke in Edit1 costs the window's thread (the
//                                 marker's period is then computed off it);
//   BM_Edit1MarkerShown           a keystroke in Edit1 until the marker is drawn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "bench/bench_records.h"
#include "bench/window_bench_app.h"
#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "ui/main_window/unit1.h"
#include "ui/spectrum/spectrum_window.h"
#include "ui/widgets/dialogs.h"

namespace {

constexpr int kSamples = 1000000;

struct Bench {
  Bench() {
    nj::LoadFormatSettingsFromEnvironment();
    app.WorkOnRecord(kSamples, error);
    form = std::make_unique<nj::TForm1>(state);
    form->SetFollowerFactory(
        nj::SpectrumWindowFactory([this](nj::SpectrumWindow& made) { window = &made; }));
    form->show();
    form->OpenFollower();
    window->PeriodCountEdit->setText(QStringLiteral("111"));
    Settle();
  }
  void Settle() { nj::bench::SettleSpectrum(*window); }
  nj::bench::WindowBenchApp app{"window_spectrum_bench"};
  nj::AnalysisState state;
  std::unique_ptr<nj::TForm1> form;
  nj::SpectrumWindow* window = nullptr;
  std::string error;
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

bool Failed(benchmark::State& state) { return nj::bench::SkippedForError(state, TheBench().error); }

void BM_SpectrumShownAfterImport(benchmark::State& state) {
  Bench& bench = TheBench();
  for (auto _ : state) {
    bench.form->Button2Click();
    bench.Settle();
  }
  if (Failed(state)) return;
  state.counters["periods"] =
      static_cast<double>(bench.window->Plot->Result()->settings.periods.size());
  state.counters["samples"] =
      static_cast<double>(bench.window->Plot->Result()->record.samples->size());
}

void BM_SpectrumShownAfterDtChange(benchmark::State& state) {
  Bench& bench = TheBench();
  bool other = false;
  for (auto _ : state) {
    other = !other;
    bench.form->Edit2->setText(other ? QStringLiteral("0.021") : QStringLiteral("0.02"));
    bench.Settle();
  }
  Failed(state);
}

void BM_SpectrumShownAfterOpen(benchmark::State& state) {
  Bench& bench = TheBench();
  for (auto _ : state) {
    bench.form->OpenRecord(QStringLiteral("GM1.TXT"));
    bench.Settle();
  }
  Failed(state);
}

void BM_PreviewShownAfterOpen(benchmark::State& state) {
  Bench& bench = TheBench();
  for (auto _ : state) {
    const auto before = bench.window->Plot->Result();
    bench.form->OpenRecord(QStringLiteral("GM1.TXT"));
    do {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    } while (bench.window->Plot->Result() == before && bench.window->Busy());
    state.PauseTiming();
    bench.Settle();
    state.ResumeTiming();
  }
  Failed(state);
}

void BM_FirstSpectrumOfNewWindow(benchmark::State& state) {
  Bench& bench = TheBench();
  nj::AnalysisState analysis;
  nj::SpectrumWindow* window = nullptr;
  auto form = std::make_unique<nj::TForm1>(analysis);
  form->Button2Click();
  for (auto _ : state) {
    state.PauseTiming();
    window = nullptr;
    form = std::make_unique<nj::TForm1>(analysis);
    form->SetFollowerFactory(
        nj::SpectrumWindowFactory([&window](nj::SpectrumWindow& made) { window = &made; }));
    form->Button2Click();
    QApplication::processEvents();
    state.ResumeTiming();
    form->OpenFollower();
    do {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    } while (window->Busy() || !window->Plot->Result());
    QApplication::processEvents();
  }
  state.counters["periods"] = static_cast<double>(window->Plot->Result()->settings.periods.size());
  Failed(state);
  (void)bench;
}

void BM_Edit1Keystroke(benchmark::State& state) {
  Bench& bench = TheBench();
  bool other = false;
  for (auto _ : state) {
    other = !other;
    bench.form->Edit1->setText(other ? QStringLiteral("1.5") : QStringLiteral("1.9264"));
    state.PauseTiming();
    bench.Settle();
    state.ResumeTiming();
  }
  Failed(state);
}

void BM_Edit1MarkerShown(benchmark::State& state) {
  Bench& bench = TheBench();
  bool other = false;
  for (auto _ : state) {
    other = !other;
    bench.form->Edit1->setText(other ? QStringLiteral("1.5") : QStringLiteral("1.9264"));
    bench.Settle();
  }
  Failed(state);
}

BENCHMARK(BM_SpectrumShownAfterImport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SpectrumShownAfterDtChange)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SpectrumShownAfterOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PreviewShownAfterOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FirstSpectrumOfNewWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Edit1Keystroke)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Edit1MarkerShown)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
