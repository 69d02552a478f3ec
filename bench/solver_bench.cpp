// The analysis command's engine part on a long record: coefficients, the recurrence over every
// step and the peak texts (the report is not part of it). Reports the time per step and the
// heap allocations per analysis.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/analysis_state.h"
#include "engine/nigam_jennings.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counts every allocation of the program, so that the analysis can be shown to allocate
// nothing once the series have their length.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// The series take their zero-filled storage from calloc: counted as well, through the C
// library's own entry point.
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* calloc(std::size_t count, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}

namespace {

constexpr std::int32_t kSamples = 1'000'000;

// A record of a few hundred A in amplitude: two tones and a deterministic rough part.
void FillRecord(nj::AnalysisState& state) {
  state.Nstep = kSamples;
  state.GM.Resize(kSamples + 2);
  unsigned seed = 12345;
  for (std::int32_t i = 1; i <= kSamples; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double rough = static_cast<double>((seed >> 16) & 0x7fff) / 0x7fff - 0.5;
    state.GM[i] = 300 * std::sin(0.031 * i) + 120 * std::sin(0.173 * i) + 50 * rough;
  }
}

void SetCounters(benchmark::State& bench, long allocations) {
  bench.SetItemsProcessed(bench.iterations() * kSamples);
  // Shown in seconds per step with an SI prefix ("10.6n" is 10.6 ns).
  bench.counters["time_per_step"] = benchmark::Counter(
      static_cast<double>(kSamples),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  bench.counters["allocs_per_run"] =
      static_cast<double>(allocations) / static_cast<double>(bench.iterations());
}

// Repeated analyses of the same record: the series already have their length, so the resize
// allocates nothing.
void BM_RunAnalysis(benchmark::State& bench) {
  static nj::AnalysisState state;
  FillRecord(state);
  nj::RunAnalysis(state, "1.9264", "0.05", "0.02");
  const long before = g_allocations.load();
  for (auto _ : bench) {
    nj::PeakTexts peaks = nj::RunAnalysis(state, "1.9264", "0.05", "0.02");
    benchmark::DoNotOptimize(peaks);
    benchmark::DoNotOptimize(state.Acc.Data());
  }
  // The three peak texts fit the strings' own buffers and allocate nothing.
  SetCounters(bench, g_allocations.load() - before);
}
BENCHMARK(BM_RunAnalysis)->Unit(benchmark::kMillisecond);

// The first analysis after an import: the four series are allocated (and zero-filled) too.
void BM_RunAnalysisFreshSeries(benchmark::State& bench) {
  static nj::AnalysisState state;
  FillRecord(state);
  long allocations = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    state.Disp.Release();
    state.Vel.Release();
    state.Acc.Release();
    state.Time.Release();
    const long before = g_allocations.load();
    bench.ResumeTiming();
    nj::PeakTexts peaks = nj::RunAnalysis(state, "1.9264", "0.05", "0.02");
    benchmark::DoNotOptimize(peaks);
    allocations += g_allocations.load() - before;
  }
  SetCounters(bench, allocations);
}
BENCHMARK(BM_RunAnalysisFreshSeries)->Unit(benchmark::kMillisecond);

}  // namespace
