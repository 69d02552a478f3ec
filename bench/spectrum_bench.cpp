// Response spectra: PEER's 111 periods at 5 % with refinement on a 7,500-sample record
// (dt 0.02 s) and on a 1,000,000-sample one, and RotD50/RotD100 of a 16,596-sample pair
// (dt 0.005 s). The argument is the number of threads (0: one per core). The records are
// synthetic: a sum of sines under a build-up, strong-motion and decay envelope.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "spectra/rotd_spectrum.h"
#include "spectra/spectrum.h"

namespace {

std::vector<double> Record(std::size_t n, double dt, double phase) {
  std::vector<double> a(n);
  const double duration = static_cast<double>(n) * dt;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * dt;
    const double u = t / duration;
    const double envelope = u < 0.1 ? u / 0.1 : u < 0.4 ? 1 : std::exp(-6 * (u - 0.4));
    double s = 0;
    for (int k = 0; k < 24; ++k) {
      const double f = 0.3 * std::pow(40.0, k / 23.0);
      s += std::sin(6.283185307179586 * f * t + phase * (k + 1)) / std::sqrt(1 + f * f / 6.25);
    }
    a[i] = 0.1 * envelope * s;
  }
  return a;
}

nj::SpectrumOptions PeerOptions(double dt, int threads) {
  nj::SpectrumOptions o;
  o.dt = dt;
  o.periods.assign(nj::kPeerPeriods.begin(), nj::kPeerPeriods.end());
  o.dampings = {0.05};
  o.threads = threads;
  return o;
}

void PeerSpectrum(benchmark::State& state, std::size_t samples, nj::SpectrumMethod method) {
  const std::vector<double> record = Record(samples, 0.02, 0.7);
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
  const std::vector<double> a = Record(16596, 0.005, 0.7), b = Record(16596, 0.005, 2.1);
  const nj::SpectrumOptions o = PeerOptions(0.005, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nj::ComputeRotDSpectrum(a, b, o));
}
BENCHMARK(BM_RotDPair16596)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
