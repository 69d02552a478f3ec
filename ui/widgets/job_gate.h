// A hold on the windows' background jobs for tests: while a JobGate is closed, every job that
// starts waits at its start until the gate opens or the job is cancelled. A test that must see
// a job running (its progress bar, its cancel button) closes the gate, looks, and opens it, so
// that what it sees does not depend on how fast the machine computes.
#pragma once

#include <atomic>

namespace nj {

class JobGate {
 public:
  // Closes the gate; the destructor opens it.
  JobGate();
  ~JobGate();
  JobGate(const JobGate&) = delete;
  JobGate& operator=(const JobGate&) = delete;

  void Open();
};

// Called by a job as it starts: returns at once when no gate is closed, else when the gate opens
// or `cancel` is set.
void WaitAtJobGate(const std::atomic<bool>* cancel);

}  // namespace nj
