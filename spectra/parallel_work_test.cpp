#include "spectra/parallel_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <new>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace nj {
namespace {

struct Outcome {
  std::vector<int> runs;  // per item: how many times it ran
  std::set<std::thread::id> workers;
  int starts_asked = 0;
};

// Runs 64 items on `threads` threads with a starter that starts the first `allowed` threads and
// then fails as `fail` does.
Outcome RunWithStarter(int threads, int allowed, void (*fail)()) {
  constexpr std::size_t kItems = 64;
  std::vector<std::atomic<int>> runs(kItems);
  std::mutex mutex;
  Outcome outcome;
  WorkPlan plan;
  plan.items = kItems;
  plan.total_units = kItems;
  plan.threads = threads;
  plan.start_thread = [&](std::function<void()> body) {
    if (outcome.starts_asked++ >= allowed) fail();
    return std::thread(std::move(body));
  };
  RunWork(plan, [&](std::size_t item, WorkTicker& ticker) {
    ++runs[item];
    {
      std::lock_guard<std::mutex> lock(mutex);
      outcome.workers.insert(std::this_thread::get_id());
    }
    ticker.Done(1);
  });
  for (auto& r : runs) outcome.runs.push_back(r.load());
  return outcome;
}

void RefuseThread() { throw std::system_error(EAGAIN, std::generic_category()); }
void NoMemory() { throw std::bad_alloc(); }

// A system that refuses a thread (std::thread's std::system_error under `ulimit -v`, or no
// memory for its state) leaves the work to the threads that did start and the calling one.
TEST(RunWork, ThreadsThatCannotStartLeaveTheWorkToTheOthers) {
  struct Case {
    int threads, allowed;
    void (*fail)();
  } cases[] = {{4, 0, RefuseThread},
               {4, 1, RefuseThread},
               {8, 2, NoMemory},
               {3, 5, RefuseThread},
               {200, 3, RefuseThread}};
  for (const Case& c : cases) {
    const Outcome o = RunWithStarter(c.threads, c.allowed, c.fail);
    EXPECT_EQ(o.runs, std::vector<int>(64, 1)) << c.threads << " " << c.allowed;
    // Once a start fails no other is tried.
    EXPECT_EQ(o.starts_asked, std::min(c.threads - 1, c.allowed + 1));
    EXPECT_LE(o.workers.size(), static_cast<std::size_t>(std::min(c.threads, c.allowed + 1)));
    if (c.allowed == 0) {
      EXPECT_EQ(o.workers, std::set{std::this_thread::get_id()});
    }
  }
}

// With one thread per core by default, a little work stays on the calling thread; a number of
// threads asked for is kept.
TEST(RunWork, LittleWorkStartsNoThreadUnlessAsked) {
  for (int threads : {0, 3}) {
    int starts = 0;
    WorkPlan plan;
    plan.items = 10;
    plan.total_units = 10;
    plan.units_per_thread = 100;
    plan.threads = threads;
    plan.start_thread = [&](std::function<void()> body) {
      ++starts;
      return std::thread(std::move(body));
    };
    std::atomic<int> done{0};
    RunWork(plan, [&](std::size_t, WorkTicker&) { ++done; });
    EXPECT_EQ(done, 10);
    EXPECT_EQ(starts, threads == 0 ? 0 : 2);
  }
}

}  // namespace
}  // namespace nj
