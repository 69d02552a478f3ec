// Ground-motion measures of a 10,000-sample record (dt 0.01 s), with and without SI and ASI
// (one 241-period refined spectrum at 5 %), and its Fourier amplitude spectrum. The argument
// is the number of threads of the spectrum (0: one per core). The record is synthetic: a sum
// of sines under a build-up, strong-motion and decay envelope, in g.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_records.h"
#include "measures/fourier_spectrum.h"
#include "measures/ground_motion_measures.h"

namespace {

void Measures(benchmark::State& state, bool spectrum_intensities, double dt) {
  const std::vector<double> record = nj::bench::EnvelopedSines(10000, dt, 0.7);
  nj::MeasureOptions o;
  o.dt = dt;
  o.unit_in_mps2 = 9.80665;
  o.spectrum_intensities = spectrum_intensities;
  o.threads = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(nj::ComputeGroundMotionMeasures(record, o));
}

void BM_Measures10000(benchmark::State& state) { Measures(state, true, 0.01); }
BENCHMARK(BM_Measures10000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// dt 0.02 s: the periods 0.10-0.19 s are refined (2 sub-steps a step).
void BM_Measures10000Dt002(benchmark::State& state) { Measures(state, true, 0.02); }
BENCHMARK(BM_Measures10000Dt002)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MeasuresWithoutSpectrum10000(benchmark::State& state) { Measures(state, false, 0.01); }
BENCHMARK(BM_MeasuresWithoutSpectrum10000)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FourierSpectrum10000(benchmark::State& state) {
  const std::vector<double> record = nj::bench::EnvelopedSines(10000, 0.01, 0.7);
  for (auto _ : state) benchmark::DoNotOptimize(nj::ComputeFourierAmplitudeSpectrum(record, 0.01));
}
BENCHMARK(BM_FourierSpectrum10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
