// The record reader over a million values, against the GM1.TXT import of the same million
// lines (bench/import_bench.cpp makes the same file): one value per line ended by CR LF, a
// PEER .AT2 of 5 values a line, and two columns with time first (also with a blank line after
// each, where every line is a run of its own). Each file is written once to a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/analysis_state.h"
#include "engine/ground_motion_import.h"
#include "records/record_reader.h"

namespace {

constexpr int kValues = 1000000;

enum class Layout { kOneALine, kPeer, kTimeFirst, kTimeFirstSpaced };

struct File {
  std::string path;
  std::size_t bytes = 0;
};

std::string Folder() {
  static const std::string dir = [] {
    std::string d = std::filesystem::temp_directory_path().string() + "/nj_reader_bench_XXXXXX";
    if (!mkdtemp(d.data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return d;
  }();
  return dir;
}

File Write(Layout layout) {
  File file;
  file.path = Folder() + (layout == Layout::kOneALine    ? "/GM1.TXT"
                          : layout == Layout::kPeer      ? "/record.AT2"
                          : layout == Layout::kTimeFirst ? "/columns.txt"
                                                         : "/spaced.txt");
  std::FILE* f = std::fopen(file.path.c_str(), "wb");
  if (!f) std::abort();
  if (layout == Layout::kPeer)
    std::fprintf(f,
                 "PEER NGA STRONG MOTION DATABASE RECORD\nBench, 01/01/2000, Station, 0\n"
                 "ACCELERATION TIME SERIES IN UNITS OF G\nNPTS=%8d, DT=   .0050 SEC,\n",
                 kValues);
  unsigned state = 12345;
  for (int i = 0; i < kValues; ++i) {
    state = state * 1103515245u + 12345u;
    const int micro = static_cast<int>((state >> 8) % 200001u) - 100000;  // +-0.1 in 1e-6
    const double value = micro / 1e6;
    switch (layout) {
      case Layout::kOneALine:
        std::fprintf(f, "%s0.%06d\r\n", micro < 0 ? "-" : "", micro < 0 ? -micro : micro);
        break;
      case Layout::kPeer:
        std::fprintf(f, "%15.7E%s", value, i % 5 == 4 ? "\n" : "");
        break;
      case Layout::kTimeFirst:
        std::fprintf(f, "%.3f %.6f\n", i * 0.005, value);
        break;
      case Layout::kTimeFirstSpaced:
        std::fprintf(f, "%.3f %.6f\n\n", i * 0.005, value);
        break;
    }
  }
  if (layout == Layout::kPeer && kValues % 5 != 0) std::fputc('\n', f);
  file.bytes = static_cast<std::size_t>(std::ftell(f));
  std::fclose(f);
  return file;
}

const File& FileOf(Layout layout) {
  static const File files[] = {Write(Layout::kOneALine), Write(Layout::kPeer),
                               Write(Layout::kTimeFirst), Write(Layout::kTimeFirstSpaced)};
  return files[static_cast<int>(layout)];
}

void BM_ReadRecordFile(benchmark::State& bench, Layout layout) {
  const File& file = FileOf(layout);
  for (auto _ : bench) {
    nj::Record record = nj::ReadRecordFile(file.path);
    if (record.samples.size() != kValues) bench.SkipWithError("wrong count");
    benchmark::DoNotOptimize(record);
  }
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * file.bytes));
}
BENCHMARK_CAPTURE(BM_ReadRecordFile, one_a_line, Layout::kOneALine)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadRecordFile, peer_at2, Layout::kPeer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadRecordFile, time_first_columns, Layout::kTimeFirst)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadRecordFile, time_first_spaced, Layout::kTimeFirstSpaced)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The import of the same one-a-line file, for comparison.
void BM_ImportGroundMotionSameFile(benchmark::State& bench) {
  const File& file = FileOf(Layout::kOneALine);
  nj::AnalysisState state;
  for (auto _ : bench)
    benchmark::DoNotOptimize(nj::ImportGroundMotion(state, "0.02", "1", file.path));
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * file.bytes));
}
BENCHMARK(BM_ImportGroundMotionSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
