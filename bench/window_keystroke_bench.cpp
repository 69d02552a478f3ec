// What one keystroke costs the window's thread, field by field, with a record of a million
// samples loaded (the goal: never more than 50 ms). Each iteration sends a real key press and
// release to the field (a character typed at the end, or Backspace taking it away again, so
// that the field alternates between two texts that both read), then runs the events that the
// keystroke posted, and stops the clock when the event loop is free again; the work the
// keystroke started off the window's thread is then waited for with the clock stopped, and the
// counter `longest_ms` is the longest the window's thread was then held by one round of the
// event loop (the result arriving and being drawn), wall clock, and `longest_cpu_ms` the CPU time
// of the thread in its costliest round (the machine's load left out).
//
//   BM_Keystroke/spectrum:<field>  the spectrum window of a 1,000,000-sample GM1.TXT (dt 0.02 s,
//                                  111 periods, one damping) and the main window's fields that
//                                  drive it (Edit1 marker, Edit2 dt, Edit3 damping, Edit9
//                                  amplification factor);
//   BM_Keystroke/suite:<field>     the suite window holding a 1,000,000-sample PEER record (in g,
//                                  dt 0.01 s) and two of 10,000 samples, matched to a GB 50011
//                                  target at T1 = 1 s, T2 = 0.5 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench/bench_records.h"
#include "bench/window_bench_app.h"
#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "ui/main_window/unit1.h"
#include "ui/spectrum/spectrum_window.h"
#include "ui/suite/suite_window.h"
#include "ui/widgets/dialogs.h"

namespace {

constexpr int kSamples = 1000000;

struct Bench {
  Bench() {
    nj::SetDecimalSeparator(".");
    app.WorkOnRecord(kSamples, error);
    form = std::make_unique<nj::TForm1>(state);
    form->SetFollowerFactory(
        nj::SpectrumWindowFactory([this](nj::SpectrumWindow& made) { spectrum = &made; }));
    form->show();
    form->OpenFollower();
    spectrum->PeriodCountEdit->setText(QStringLiteral("111"));
    form->Button2Click();
    SettleSpectrum();

    QStringList records;
    for (int k = 0; k < 3; ++k) {
      const QString path = app.folder.filePath(QStringLiteral("S%1.AT2").arg(k));
      nj::bench::WritePeerFile(path.toStdString(), k == 0 ? kSamples : 10000, k);
      records << path;
    }
    suite = std::make_unique<nj::SuiteWindow>();
    suite->resize(1100, 780);
    suite->show();
    suite->SetTarget(std::make_shared<const nj::TargetSpectrum>(
        nj::TargetSpectrum::Parse("gb50011,intensity=8,level=frequent,site=II,group=1")));
    suite->PeriodsEdit->setText(QStringLiteral("1.0 0.5"));
    suite->AddRecords(records);
    SettleSuite();
  }
  void SettleSpectrum() { nj::bench::SettleSpectrum(*spectrum); }
  void SettleSuite() {
    suite->WaitForFinished();
    QApplication::processEvents();
  }

  nj::bench::WindowBenchApp app{"window_keystroke_bench"};
  nj::AnalysisState state;
  std::unique_ptr<nj::TForm1> form;
  nj::SpectrumWindow* spectrum = nullptr;
  std::unique_ptr<nj::SuiteWindow> suite;
  std::string error;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void Key(QLineEdit* edit, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(edit, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(edit, &release);
}

// `field` starts at `base`; odd iterations type `typed` at its end, even ones take it away.
// Runs the event loop until the window is idle; returns the longest round, in ms (a round that
// waited for events is at most the 5 ms it may wait).
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Rounds {
  double longest = 0, longest_cpu = 0;
};

void SettleTimed(Bench& b, bool suite, Rounds& rounds) {
  QElapsedTimer clock;
  bool busy = true;
  while (busy) {
    busy = suite ? b.suite->Busy() : b.spectrum->Busy();
    clock.start();
    const double cpu = ThreadCpuMs();
    if (busy)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    else
      QApplication::processEvents();
    rounds.longest = std::max(rounds.longest, clock.nsecsElapsed() / 1e6);
    rounds.longest_cpu = std::max(rounds.longest_cpu, ThreadCpuMs() - cpu);
  }
}

void Keystrokes(benchmark::State& state, std::function<QLineEdit*(Bench&)> field, QString base,
                QChar typed, bool suite) {
  Bench& b = Shared();
  Rounds rounds;
  QLineEdit* edit = field(b);
  edit->setFocus();
  edit->setText(base);
  suite ? b.SettleSuite() : b.SettleSpectrum();
  bool add = false;
  for (auto _ : state) {
    add = !add;
    edit->end(false);
    if (add)
      Key(edit, typed.unicode(), QString(typed));
    else
      Key(edit, Qt::Key_Backspace, QString());
    QApplication::processEvents();  // what the keystroke posted
    state.PauseTiming();
    SettleTimed(b, suite, rounds);
    state.ResumeTiming();
  }
  state.counters["longest_ms"] = rounds.longest;
  state.counters["longest_cpu_ms"] = rounds.longest_cpu;
  if (edit->text() != base && edit->text() != base + typed)
    state.SkipWithError("the keystrokes did not reach the field");
  nj::bench::SkippedForError(state, b.error);
  edit->setText(base);
  suite ? b.SettleSuite() : b.SettleSpectrum();
}

struct Field {
  const char* name;
  std::function<QLineEdit*(Bench&)> edit;
  const char* base;
  char typed;
  bool suite;
};

const Field kFields[] = {
    {"spectrum:PeriodFrom", [](Bench& b) { return b.spectrum->PeriodFromEdit; }, "0.01", '5',
     false},
    {"spectrum:PeriodTo", [](Bench& b) { return b.spectrum->PeriodToEdit; }, "1", '0', false},
    {"spectrum:PeriodCount", [](Bench& b) { return b.spectrum->PeriodCountEdit; }, "11", '1',
     false},
    {"spectrum:MoreDampings", [](Bench& b) { return b.spectrum->MoreDampingsEdit; }, "0.0", '2',
     false},
    {"main:Edit1", [](Bench& b) { return b.form->Edit1; }, "1.5", '5', false},
    {"main:Edit2", [](Bench& b) { return b.form->Edit2; }, "0.02", '5', false},
    {"main:Edit3", [](Bench& b) { return b.form->Edit3; }, "0.05", '5', false},
    {"main:Edit9", [](Bench& b) { return b.form->Edit9; }, "1", '0', false},
    {"suite:Periods", [](Bench& b) { return b.suite->PeriodsEdit; }, "1.0 0.5", '5', true},
    {"suite:Damping", [](Bench& b) { return b.suite->DampingEdit; }, "0.05", '5', true},
    {"suite:TargetPga", [](Bench& b) { return b.suite->TargetPgaEdit; }, "0.2", '5', true},
    {"suite:FactorLow", [](Bench& b) { return b.suite->FactorLowEdit; }, "0.25", '5', true},
    {"suite:FactorHigh", [](Bench& b) { return b.suite->FactorHighEdit; }, "4", '5', true},
    {"suite:Dt", [](Bench& b) { return b.suite->DtEdit; }, "0.01", '5', true},
};

[[maybe_unused]] const bool kRegistered = [] {
  for (const Field& f : kFields)
    benchmark::RegisterBenchmark((std::string("BM_Keystroke/") + f.name).c_str(),
                                 [f](benchmark::State& state) {
                                   Keystrokes(state, f.edit, QString::fromLatin1(f.base),
                                              QChar::fromLatin1(f.typed), f.suite);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
  return true;
}();

}  // namespace
