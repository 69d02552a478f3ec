// Response spectra: PEER's 111 periods at 5 % with refinement on a 7,500-sample record
// (dt 0.02 s) and on a 1,000,000-sample one, and RotD50/RotD100 of a 16,596-sample pair
// (dt 0.005 s). The argument is the number of threads (0: one per core). The records are
// synthetic: a sum of sines under a build-up, strong-motion and decay envelope.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_records.h"
#include "spectra/rotd_spectrum.h"
#include "spectra/spectrum.h"

namespace {

nj::SpectrumOptions PeerOptions(double dt, int threads) {
  nj::SpectrumOptions o;
  o.dt = dt;
  o.periods.assign(nj::kPeerPeriods.begin(), nj::kPeerPeriods.end());
  o.dampings = {0.05};
  o.threads = threads;
  return o;
}

void PeerSpectrum(benchmark::State& state, std::size_t samples, nj::SpectrumMethod method) {
  const std::vector<double> record = nj::bench::EnvelopedSines(samples, 0.02, 0.7);
  nj::SpectrumOptions o = PeerOptions(0.02, static_cast<int>(state.range(0)));
  o.method = method;
  if (method == nj::SpectrumMethod::kClassic) o.refinement = nj::Refinement::kOff;
  for (auto _ : state) benchmark::DoNotOptimize(nj::ComputeSpectrum(record, o));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(samples * o.periods.size()));
}

void BM_PeerSpectrum7500(benchmark::State& state) {
  PeerSpectrum(state, 7500, nj::SpectrumMethod::kExact);
}
BENCHMARK(BM_PeerSpectrum7500)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerSpectrumMillion(benchmark::State& state) {
  PeerSpectrum(state, 1000000, nj::SpectrumMethod::kExact);
}
BENCHMARK(BM_PeerSpectrumMillion)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's own arithmetic (x87, one oscillator at a time, unrefined), for comparison.
void BM_ClassicPeerSpectrum7500(benchmark::State& state) {
  PeerSpectrum(state, 7500, nj::SpectrumMethod::kClassic);
}
BENCHMARK(BM_ClassicPeerSpectrum7500)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RotDPair16596(benchmark::State& state) {
  const std::vector<double> a = nj::bench::EnvelopedSines(16596, 0.005, 0.7),
                            b = nj::bench::EnvelopedSines(16596, 0.005, 2.1);
  const nj::SpectrumOptions o = PeerOptions(0.005, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nj::ComputeRotDSpectrum(a, b, o));
}
BENCHMARK(BM_RotDPair16596)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
