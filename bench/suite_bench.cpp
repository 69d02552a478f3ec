// Matching a suite: 1,000 records of 10,000 samples (dt 0.01 s) against an ASCE 7 target on a
// 100-period grid (plus T1) with MSE scaling and the lift, and one record's PSA on that grid
// alone, the part that sets the pace. The argument is the number of threads (0: one per core).
// The records are synthetic: sums of sines under a build-up and decay envelope, each with its
// own phases.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_records.h"
#include "design/target_spectrum.h"
#include "spectra/spectrum.h"
#include "suite/suite_match.h"

namespace {

nj::SuiteRecord Record(std::size_t n, double dt, double phase) {
  nj::SuiteRecord r;
  r.name = "r";
  r.dt = dt;
  r.unit = nj::AccelerationUnit::kG;
  r.samples = nj::bench::EnvelopedSines(n, dt, phase, 12);
  return r;
}

const std::vector<nj::SuiteRecord>& Library() {
  static const std::vector<nj::SuiteRecord> records = [] {
    std::vector<nj::SuiteRecord> r;
    for (int i = 0; i < 1000; ++i) r.push_back(Record(10000, 0.01, 0.1 + 0.37 * i));
    return r;
  }();
  return records;
}

void BM_MatchThousandRecords(benchmark::State& state) {
  const auto& records = Library();
  const nj::TargetSpectrum target = nj::TargetSpectrum::Parse("asce7,sds=1,sd1=0.6,tl=8");
  nj::SuiteOptions o;
  o.structure_periods = {1.0};
  o.lift = true;
  o.threads = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(nj::MatchSuite(target, records, o));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(records.size()));
}
BENCHMARK(BM_MatchThousandRecords)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// One record's PSA on the 101 periods of that grid, one thread.
void BM_OneRecordOnTheGrid(benchmark::State& state) {
  const nj::SuiteRecord r = Record(10000, 0.01, 0.7);
  const nj::TargetSpectrum target = nj::TargetSpectrum::Parse("asce7,sds=1,sd1=0.6,tl=8");
  const nj::MatchGrid grid = nj::BuildMatchGrid(target, std::vector<double>{1.0}, 0.05, {});
  nj::SpectrumOptions o;
  o.dt = r.dt;
  o.periods = grid.periods;
  o.dampings = {0.05};
  o.threads = 1;
  for (auto _ : state) benchmark::DoNotOptimize(nj::ComputeSpectrum(r.samples, o));
}
BENCHMARK(BM_OneRecordOnTheGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
