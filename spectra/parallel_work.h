// Items of work shared among threads, with progress reports on the calling thread and
// cancellation. Each item is done whole by one thread and writes only its own results, so what
// is computed does not depend on the number of threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <thread>

namespace nj {

// Thrown by RunWork when WorkPlan::cancel was raised (and inside the other items when one
// failed); no result is produced.
class WorkCancelled : public std::runtime_error {
 public:
  WorkCancelled() : std::runtime_error("The work was cancelled") {}
};

// Handed to an item while it runs: report `units` more of its work done. Throws
// WorkCancelled when the cancel flag is raised.
class WorkTicker {
 public:
  virtual void Done(std::uint64_t units) = 0;

 protected:
  ~WorkTicker() = default;
};

struct WorkPlan {
  std::size_t items = 0;
  std::uint64_t total_units = 0;  // the sum of what the items report, for the fraction done
  int threads = 0;                // 0: one per core; never more than the items
  // With threads = 0, the least work worth a thread of its own: no more threads than
  // total_units divided by it (at least one) are used, since starting one costs more than a
  // little work takes (0: no such bound). A number of threads asked for is kept.
  std::uint64_t units_per_thread = 0;
  std::function<void(double fraction)> progress;  // on the calling thread only
  const std::atomic<bool>* cancel = nullptr;
  // Starts a thread that runs `body`; empty: a std::thread. When a start throws (the system
  // refuses a thread: std::system_error, or no memory for one), the work goes on with the
  // threads already started, at least the calling thread.
  std::function<std::thread(std::function<void()> body)> start_thread;
};

// Runs run_item(i, ticker) for every i < plan.items, the items taken in index order by the
// calling thread and up to plan.threads - 1 others. The first exception of an item stops the others
// at their next report and is rethrown here once all threads have ended.
void RunWork(const WorkPlan& plan,
             const std::function<void(std::size_t item, WorkTicker& ticker)>& run_item);

}  // namespace nj
