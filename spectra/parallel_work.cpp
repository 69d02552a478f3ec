// Work sharing: a counter hands out items in index order; the calling thread takes items too
// and, between them and while it waits for the others, reports progress.
#include "spectra/parallel_work.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core_count.h"

namespace nj {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kReportInterval = std::chrono::milliseconds(100);

struct Shared {
  const WorkPlan& plan;
  const std::function<void(std::size_t, WorkTicker&)>& run_item;
  std::atomic<std::size_t> next{0};
  std::atomic<std::uint64_t> done_units{0};
  std::atomic<bool> failed{false};
  std::mutex mutex;
  std::condition_variable finished;
  int running = 0;
  std::exception_ptr error;
  Clock::time_point last_report{};  // the first report comes after the first block

  Shared(const WorkPlan& p, const std::function<void(std::size_t, WorkTicker&)>& r)
      : plan(p), run_item(r) {}

  void Report() {
    if (!plan.progress) return;
    const auto now = Clock::now();
    if (now - last_report < kReportInterval) return;
    last_report = now;
    const double total = static_cast<double>(plan.total_units);
    const double done = static_cast<double>(done_units.load(std::memory_order_relaxed));
    plan.progress(total > 0 ? std::min(1.0, done / total) : 1.0);
  }
};

class Ticker final : public WorkTicker {
 public:
  Ticker(Shared& shared, bool reports) : shared_(shared), reports_(reports) {}
  void Done(std::uint64_t units) override {
    shared_.done_units.fetch_add(units, std::memory_order_relaxed);
    if (shared_.failed.load(std::memory_order_relaxed)) throw WorkCancelled();
    if (shared_.plan.cancel != nullptr && shared_.plan.cancel->load(std::memory_order_relaxed))
      throw WorkCancelled();
    if (reports_) shared_.Report();
  }

 private:
  Shared& shared_;
  bool reports_;
};

void Work(Shared& shared, bool reports) {
  Ticker ticker(shared, reports);
  try {
    for (;;) {
      if (shared.failed.load(std::memory_order_relaxed)) break;
      const std::size_t item = shared.next.fetch_add(1, std::memory_order_relaxed);
      if (item >= shared.plan.items) break;
      shared.run_item(item, ticker);
    }
  } catch (...) {
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (!shared.error) shared.error = std::current_exception();
    shared.failed = true;
  }
}

}  // namespace

void RunWork(const WorkPlan& plan,
             const std::function<void(std::size_t item, WorkTicker& ticker)>& run_item) {
  Shared shared(plan, run_item);
  if (plan.cancel != nullptr && plan.cancel->load()) throw WorkCancelled();
  std::size_t threads = plan.threads > 0 ? static_cast<std::size_t>(plan.threads) : CoreCount();
  threads = std::min(threads, plan.items);
  if (plan.threads <= 0 && plan.units_per_thread > 0)
    threads = std::min<std::uint64_t>(threads, plan.total_units / plan.units_per_thread);
  threads = std::max<std::size_t>(1, threads);

  std::vector<std::thread> others;
  others.reserve(threads - 1);  // so that keeping a started thread cannot fail
  const std::function<void()> body = [&shared] {
    Work(shared, false);
    std::lock_guard<std::mutex> lock(shared.mutex);
    --shared.running;
    shared.finished.notify_all();
  };
  for (std::size_t t = 1; t < threads; ++t) {
    {
      std::lock_guard<std::mutex> lock(shared.mutex);
      ++shared.running;
    }
    try {
      others.push_back(plan.start_thread ? plan.start_thread(body) : std::thread(body));
    } catch (...) {
      // No thread started: the ones that did, and this one, share the work.
      std::lock_guard<std::mutex> lock(shared.mutex);
      --shared.running;
      break;
    }
  }
  Work(shared, true);
  {
    std::unique_lock<std::mutex> lock(shared.mutex);
    while (shared.running > 0) {
      shared.finished.wait_for(lock, kReportInterval);
      if (shared.running > 0 && !shared.failed) {
        // A report that throws stops the others like a failed item: the threads must still be
        // joined before anything leaves this function.
        lock.unlock();
        try {
          shared.Report();
        } catch (...) {
          lock.lock();
          if (!shared.error) shared.error = std::current_exception();
          shared.failed = true;
          continue;
        }
        lock.lock();
      }
    }
  }
  for (auto& t : others) t.join();
  if (shared.error) std::rethrow_exception(shared.error);
  if (plan.progress) plan.progress(1.0);
}

}  // namespace nj
