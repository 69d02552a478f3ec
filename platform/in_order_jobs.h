// Jobs done side by side, their results taken strictly in the order of the jobs: the records of
// nj-sdof-spectrum are read and computed by several threads at once and their rows written in
// the order the records were given; a long report's rows are formatted a block per thread and
// written in order. What comes out does not depend on the number of threads.
//
// Memory is bounded: a job is started only while fewer than `window` jobs are started and not
// yet delivered, so a slow early job holds back the start of late ones rather than letting
// finished results pile up.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>

namespace nj {

struct InOrderPlan {
  std::size_t jobs = 0;
  int threads = 1;         // the calling thread and up to threads - 1 others; at least 1
  std::size_t window = 1;  // jobs started and not yet delivered, at most; at least 1
  // While the calling thread waits for the next job to finish it calls `waiting` this often.
  std::chrono::milliseconds tick = std::chrono::milliseconds(100);
  // Starts a thread that runs `body`; empty: a std::thread. When a start throws (the system
  // refuses a thread), the jobs are done by the threads already started, at least the
  // calling thread.
  std::function<std::thread(std::function<void()> body)> start_thread;
};

// Calls run(i) for every job i, on the calling thread or another (`run` must not throw: it
// keeps its outcome, failures included, for `deliver`), and deliver(i) on the calling thread
// once run(i) has returned and deliver(i - 1) was called. When deliver returns false (or
// throws), no further job starts, those running are finished, and nothing more is delivered.
// Returns once every thread started here has ended; rethrows what deliver or waiting threw.
void RunInOrder(const InOrderPlan& plan, const std::function<void(std::size_t job)>& run,
                const std::function<bool(std::size_t job)>& deliver,
                const std::function<void()>& waiting);

}  // namespace nj
