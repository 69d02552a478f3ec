// Drawing a long history: DRAW_IMAGE of 1,000,000 samples on the window's 531 x 299 picture,
// one line segment per sample step (many samples per pixel column).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/analysis_state.h"
#include "platform/fixed_font.h"
#include "presentation/chart.h"

namespace {

nj::AnalysisState LongRecord(std::int32_t n) {
  nj::AnalysisState state;
  state.Nstep = n;
  state.dt = 0.01;
  state.GM.Resize(n + 2);
  std::uint32_t noise = 12345;
  for (std::int32_t i = 1; i <= n; ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double jitter = static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
    state.GM[i] = std::sin(i * 0.013) * std::exp(-i * 2e-6) + 0.3 * jitter;
  }
  return state;
}

void BM_DrawImage(benchmark::State& bench) {
  const nj::AnalysisState state = LongRecord(static_cast<std::int32_t>(bench.range(0)));
  nj::FixedFont font(6, 13);
  nj::ChartPicture picture(font);
  for (auto _ : bench) {
    nj::DRAW_IMAGE(picture, nj::kChartWidth, nj::kChartHeight, state, 1);
    benchmark::DoNotOptimize(picture.Pixels());
  }
}
BENCHMARK(BM_DrawImage)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
