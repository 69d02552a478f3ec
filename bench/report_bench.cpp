// The response report of a long record: building ReportLines for a million steps, turning it
// into the file's bytes and writing the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>

#include "platform/format_settings.h"
#include "presentation/response_report.h"
#include "presentation/text_export.h"

namespace nj {
namespace {

constexpr std::int32_t kSteps = 1000000;
constexpr double kDt = 0.01;

// A damped, noisy response of plausible magnitudes (cm, cm/s, cm/s^2) so that the number texts
// vary in length and digits as a real report's do.
const AnalysisState& LongRecordState() {
  static const AnalysisState state = [] {
    AnalysisState s;
    s.Nstep = kSteps;
    for (Series* series : {&s.Time, &s.GM, &s.Disp, &s.Vel, &s.Acc}) series->Resize(kSteps + 2);
    std::mt19937_64 random(12345);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (std::int32_t i = 1; i <= kSteps; ++i) {
      const double t = i * kDt;
      const double envelope = 1.0 + 4.0 * std::exp(-std::pow((t - 2000.0) / 1500.0, 2));
      s.Time[i] = t;
      s.GM[i] = envelope * (60.0 * noise(random));
      s.Disp[i] = envelope * 3.0 * std::sin(6.28318 * t / 1.2) + 0.01 * noise(random);
      s.Vel[i] = envelope * 15.7 * std::cos(6.28318 * t / 1.2) + 0.1 * noise(random);
      s.Acc[i] = envelope * 82.2 * std::sin(6.28318 * t / 1.2 + 3.14159) + noise(random);
    }
    return s;
  }();
  return state;
}

const char* CodesetFor(std::int64_t arg) { return arg == 0 ? "UTF-8" : "ISO-8859-1"; }

void BM_BuildReport(benchmark::State& bench) {
  SetDecimalSeparator(".");
  const AnalysisState& state = LongRecordState();
  LineList ReportLines;
  for (auto _ : bench) {
    BuildReport(state, ReportLines);
    benchmark::DoNotOptimize(ReportLines.CharacterCount());
  }
  bench.counters["lines"] = static_cast<double>(ReportLines.Count());
  bench.counters["memory_MB"] = static_cast<double>(ReportLines.MemoryBytes()) / 1e6;
}
BENCHMARK(BM_BuildReport)->Unit(benchmark::kMillisecond);

// A fresh list each time, as after the window's creation: the first build's allocation counts.
void BM_BuildReportIntoNewList(benchmark::State& bench) {
  SetDecimalSeparator(".");
  const AnalysisState& state = LongRecordState();
  std::size_t memory = 0;
  for (auto _ : bench) {
    LineList ReportLines;
    BuildReport(state, ReportLines);
    memory = ReportLines.MemoryBytes();
    benchmark::DoNotOptimize(memory);
  }
  bench.counters["memory_MB"] = static_cast<double>(memory) / 1e6;
}
BENCHMARK(BM_BuildReportIntoNewList)->Unit(benchmark::kMillisecond);

void BM_ReportFileBytes(benchmark::State& bench) {
  SetDecimalSeparator(".");
  SetNarrowCodeset(CodesetFor(bench.range(0)));
  LineList ReportLines;
  BuildReport(LongRecordState(), ReportLines);
  std::size_t size = 0;
  for (auto _ : bench) {
    const std::string bytes = ReportFileBytes(ReportLines);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  bench.counters["file_MB"] = static_cast<double>(size) / 1e6;
  bench.SetLabel(CodesetFor(bench.range(0)));
}
BENCHMARK(BM_ReportFileBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// nj-sdof-batch's --report: the file's bytes made straight from the state, a piece at a time,
// into a sink that only counts them (the formatting alone, without the disk).
void BM_WriteReportFromState(benchmark::State& bench) {
  SetDecimalSeparator(".");
  SetNarrowCodeset("UTF-8");
  class CountingSink : public ByteSink {
   public:
    void Write(std::string_view bytes) override { size += bytes.size(); }
    std::size_t size = 0;
  };
  const AnalysisState& state = LongRecordState();
  std::size_t size = 0;
  for (auto _ : bench) {
    CountingSink sink;
    WriteReportText(state, sink);
    size = sink.size;
    benchmark::DoNotOptimize(size);
  }
  bench.counters["file_MB"] = static_cast<double>(size) / 1e6;
  bench.counters["numbers_per_s"] =
      benchmark::Counter(5.0 * kSteps, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteReportFromState)->Unit(benchmark::kMillisecond);

void BM_ExportReport(benchmark::State& bench) {
  SetDecimalSeparator(".");
  SetNarrowCodeset(CodesetFor(bench.range(0)));
  LineList ReportLines;
  BuildReport(LongRecordState(), ReportLines);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("nj-report-bench-" + std::to_string(getpid()));
  for (auto _ : bench) ExportReport(ReportLines, file.string());
  bench.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  std::filesystem::remove(file);
  bench.SetLabel(CodesetFor(bench.range(0)));
}
BENCHMARK(BM_ExportReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nj
