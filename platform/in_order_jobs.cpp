// Jobs side by side, results in order: one lock over the counters, one condition for every
// change (a job done, a job delivered, the stop).
#include "platform/in_order_jobs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

namespace nj {
namespace {

struct Shared {
  Shared(const InOrderPlan& p, const std::function<void(std::size_t)>& r)
      : plan(p), run(r), done(p.jobs, 0) {}

  const InOrderPlan& plan;
  const std::function<void(std::size_t)>& run;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<char> done;     // run(i) has returned
  std::size_t next = 0;       // the next job to start
  std::size_t delivered = 0;  // jobs delivered
  bool stop = false;

  // Under the lock: a job may start now.
  bool MayStart() const {
    return !stop && next < plan.jobs && next < delivered + std::max<std::size_t>(1, plan.window);
  }
  // Runs job `i` without the lock; returns with it held again.
  void RunJob(std::unique_lock<std::mutex>& lock, std::size_t i) {
    lock.unlock();
    run(i);
    lock.lock();
    done[i] = 1;
    changed.notify_all();
  }
};

void Worker(Shared& s) {
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    s.changed.wait(lock, [&] { return s.stop || s.next >= s.plan.jobs || s.MayStart(); });
    if (!s.MayStart()) return;
    s.RunJob(lock, s.next++);
  }
}

}  // namespace

void RunInOrder(const InOrderPlan& plan, const std::function<void(std::size_t job)>& run,
                const std::function<bool(std::size_t job)>& deliver,
                const std::function<void()>& waiting) {
  Shared s(plan, run);
  const std::size_t wanted = std::min<std::size_t>(std::max(plan.threads, 1), plan.jobs);
  std::vector<std::thread> others;
  others.reserve(wanted > 0 ? wanted - 1 : 0);  // so that keeping a started thread cannot fail
  const std::function<void()> body = [&s] { Worker(s); };
  for (std::size_t t = 1; t < wanted; ++t) {
    try {
      others.push_back(plan.start_thread ? plan.start_thread(body) : std::thread(body));
    } catch (...) {
      break;  // the threads started, and this one, share the jobs
    }
  }
  std::exception_ptr error;
  auto last_waiting = std::chrono::steady_clock::now();
  {
    std::unique_lock<std::mutex> lock(s.mutex);
    while (s.delivered < plan.jobs && !s.stop) {
      if (s.done[s.delivered]) {
        const std::size_t i = s.delivered;
        lock.unlock();
        bool go_on = false;
        try {
          go_on = deliver(i);
        } catch (...) {
          error = std::current_exception();
        }
        lock.lock();
        ++s.delivered;
        if (!go_on) s.stop = true;
        s.changed.notify_all();
      } else if (s.MayStart()) {
        s.RunJob(lock, s.next++);
      } else {
        s.changed.wait_for(lock, plan.tick);
        const auto now = std::chrono::steady_clock::now();
        if (now - last_waiting >= plan.tick && s.delivered < plan.jobs && !s.done[s.delivered]) {
          last_waiting = now;
          lock.unlock();
          try {
            waiting();
          } catch (...) {
            error = std::current_exception();
          }
          lock.lock();
          if (error) s.stop = true;
        }
      }
    }
    s.stop = true;
    s.changed.notify_all();
  }
  for (std::thread& t : others) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace nj
