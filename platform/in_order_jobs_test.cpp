#include "platform/in_order_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace nj {
namespace {

using namespace std::chrono_literals;

// Jobs that finish in the reverse of their order (each early one sleeps longer) are still
// delivered in order, each once and after it ran, and never more than `window` are held.
TEST(InOrderJobs, DeliversInOrderWithinTheWindow) {
  struct Case {
    int threads;
    std::size_t window;
  } cases[] = {{1, 1}, {1, 4}, {2, 1}, {2, 4}, {4, 3}, {8, 16}};
  for (const Case& c : cases) {
    const std::size_t jobs = 12;
    std::mutex m;
    std::vector<char> ran(jobs, 0);
    std::vector<std::size_t> order;
    std::size_t started = 0, most_held = 0;
    InOrderPlan plan;
    plan.jobs = jobs;
    plan.threads = c.threads;
    plan.window = c.window;
    RunInOrder(
        plan,
        [&](std::size_t i) {
          {
            std::lock_guard<std::mutex> lock(m);
            ++started;
            most_held = std::max(most_held, started - order.size());
          }
          std::this_thread::sleep_for(std::chrono::microseconds(200 * (jobs - i)));
          std::lock_guard<std::mutex> lock(m);
          ran[i] = 1;
        },
        [&](std::size_t i) {
          std::lock_guard<std::mutex> lock(m);
          EXPECT_TRUE(ran[i]) << i;
          order.push_back(i);
          return true;
        },
        [] {});
    std::vector<std::size_t> expected(jobs);
    for (std::size_t i = 0; i < jobs; ++i) expected[i] = i;
    EXPECT_EQ(order, expected) << c.threads << " threads, window " << c.window;
    EXPECT_LE(most_held, c.window) << c.threads << " threads, window " << c.window;
  }
}

// A delivery that says stop (a write that failed) ends the run: no job starts after it and
// nothing later is delivered; one that throws does the same and its exception comes out.
TEST(InOrderJobs, StopsAtAFailedDelivery) {
  for (const bool throws : {false, true}) {
    std::atomic<std::size_t> started{0};
    std::vector<std::size_t> delivered;
    InOrderPlan plan;
    plan.jobs = 100;
    plan.threads = 3;
    plan.window = 6;
    const auto run = [&] {
      RunInOrder(
          plan, [&](std::size_t) { ++started; },
          [&](std::size_t i) {
            delivered.push_back(i);
            if (i == 4 && throws) throw std::runtime_error("refused");
            return i != 4;
          },
          [] {});
    };
    if (throws)
      EXPECT_THROW(run(), std::runtime_error);
    else
      run();
    EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_LE(started.load(), 4u + plan.window);
  }
}

// Threads the system refuses leave the jobs to the calling thread (and those that started).
TEST(InOrderJobs, ThreadsThatCannotStartLeaveTheWorkToTheOthers) {
  for (const int allowed : {0, 1}) {
    int starts = 0;
    InOrderPlan plan;
    plan.jobs = 20;
    plan.threads = 4;
    plan.window = 8;
    plan.start_thread = [&](std::function<void()> body) {
      if (starts++ >= allowed)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      return std::thread(std::move(body));
    };
    std::vector<std::size_t> order;
    RunInOrder(
        plan, [](std::size_t) {},
        [&](std::size_t i) {
          order.push_back(i);
          return true;
        },
        [] {});
    EXPECT_EQ(order.size(), 20u) << allowed;
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  }
}

// While the next job runs long on another thread, the calling thread is told now and then
// (for a progress line). The new thread's start returns once that thread holds the first job,
// and the job is held until the calling thread has been told three times: nothing depends on
// how fast either thread runs.
TEST(InOrderJobs, WaitingIsCalledWhileTheNextJobRuns) {
  std::atomic<int> waits{0};
  std::atomic<bool> first_taken{false};
  std::thread::id first_runner;
  InOrderPlan plan;
  plan.jobs = 2;
  plan.threads = 2;
  plan.window = 2;
  plan.tick = 5ms;
  plan.start_thread = [&](std::function<void()> body) {
    std::thread t(std::move(body));
    while (!first_taken.load()) std::this_thread::yield();
    return t;
  };
  RunInOrder(
      plan,
      [&](std::size_t i) {
        if (i != 0) return;
        first_runner = std::this_thread::get_id();
        first_taken = true;
        while (waits.load() < 3) std::this_thread::sleep_for(1ms);
      },
      [](std::size_t) { return true; }, [&] { ++waits; });
  ASSERT_NE(first_runner, std::this_thread::get_id());
  EXPECT_GE(waits.load(), 3);
}

}  // namespace
}  // namespace nj
