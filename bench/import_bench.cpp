// The import of a long record: a million lines of "-0.012345"-like values ended by CR LF
// (about 10 MB), written once to a temporary file.
//
// Besides the time per import, two figures of memory are reported as counters, each against
// the budget of 4 x the file's size + 16 bytes a line:
//   peak_heap   the most bytes held through operator new at once during one import, counted
//               from the moment it starts (GM's storage comes from calloc and is not in it);
//   peak_rss    the growth of the peak resident set during one import, measured in a child
//               process with a freshly reset high-water mark (Linux /proc/self/clear_refs).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "engine/analysis_state.h"
#include "engine/ground_motion_import.h"

// ---------------------------------------------------------------------------------------------
// Counting heap use.

namespace {
std::atomic<long long> g_heap_now{0};
std::atomic<long long> g_heap_peak{0};

void* CountedAllocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  const long long now = g_heap_now += static_cast<long long>(malloc_usable_size(p));
  long long peak = g_heap_peak.load();
  while (now > peak && !g_heap_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void CountedFree(void* p) {
  if (!p) return;
  g_heap_now -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

// ---------------------------------------------------------------------------------------------

namespace {

constexpr int kLines = 1000000;

struct Record {
  std::string path;
  std::size_t bytes = 0;
};

const Record& LongRecord() {
  static const Record record = [] {
    Record r;
    std::string dir = std::filesystem::temp_directory_path().string() + "/nj_import_bench_XXXXXX";
    if (!mkdtemp(dir.data())) std::abort();
    r.path = dir + "/GM1.TXT";
    std::FILE* f = std::fopen(r.path.c_str(), "wb");
    if (!f) std::abort();
    unsigned state = 12345;
    for (int i = 0; i < kLines; ++i) {
      state = state * 1103515245u + 12345u;
      const int micro = static_cast<int>((state >> 8) % 200001u) - 100000;  // +-0.1 in 1e-6
      std::fprintf(f, "%s0.%06d\r\n", micro < 0 ? "-" : "", micro < 0 ? -micro : micro);
    }
    r.bytes = static_cast<std::size_t>(std::ftell(f));
    std::fclose(f);
    std::atexit([] {
      std::filesystem::remove_all(std::filesystem::path(LongRecord().path).parent_path());
    });
    return r;
  }();
  return record;
}

double Budget() { return 4.0 * LongRecord().bytes + 16.0 * kLines; }

long long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0) return std::atoll(line.c_str() + n + 1);
  return -1;
}

// The growth of the peak resident set over one import, in bytes, measured in a child process
// so that memory the allocator keeps from earlier imports cannot hide it.
long long PeakRssGrowth() {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the high-water mark
    const long long before = StatusKilobytes("VmRSS:");
    {
      nj::AnalysisState state;
      nj::ImportGroundMotion(state, "0.02", "1", LongRecord().path);
    }
    const long long growth = (StatusKilobytes("VmHWM:") - before) * 1024;
    if (write(fds[1], &growth, sizeof growth) != sizeof growth) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  long long growth = -1;
  if (read(fds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return growth;
}

void BM_ImportGroundMotion(benchmark::State& bench) {
  const Record& record = LongRecord();
  nj::AnalysisState state;
  for (auto _ : bench) {
    nj::ImportTexts texts = nj::ImportGroundMotion(state, "0.02", "1", record.path);
    benchmark::DoNotOptimize(texts);
  }
  if (state.Nstep != kLines) bench.SkipWithError("wrong line count");
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * record.bytes));
  bench.counters["file_MB"] = record.bytes / 1e6;
}
BENCHMARK(BM_ImportGroundMotion)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportPeakMemory(benchmark::State& bench) {
  const Record& record = LongRecord();
  long long peak_heap = 0;
  for (auto _ : bench) {
    nj::AnalysisState state;
    const long long start = g_heap_now.load();
    g_heap_peak = start;
    nj::ImportGroundMotion(state, "0.02", "1", record.path);
    peak_heap = g_heap_peak.load() - start;
  }
  const long long peak_rss = PeakRssGrowth();
  bench.counters["peak_heap_MB"] = peak_heap / 1e6;
  bench.counters["peak_rss_MB"] = peak_rss / 1e6;
  bench.counters["budget_MB"] = Budget() / 1e6;
  bench.counters["heap_of_budget"] = peak_heap / Budget();
  bench.counters["rss_of_budget"] = peak_rss / Budget();
}
BENCHMARK(BM_ImportPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
