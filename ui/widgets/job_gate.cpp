// The gate is one flag under a lock; a waiting job looks at its cancel flag every few
// milliseconds (cancelling does not know the gate).
#include "ui/widgets/job_gate.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace nj {
namespace {

std::mutex gate_mutex;
std::condition_variable gate_opened;
bool gate_closed = false;

void SetClosed(bool closed) {
  {
    std::lock_guard<std::mutex> lock(gate_mutex);
    gate_closed = closed;
  }
  gate_opened.notify_all();
}

}  // namespace

JobGate::JobGate() { SetClosed(true); }

JobGate::~JobGate() { SetClosed(false); }

void JobGate::Open() { SetClosed(false); }

void WaitAtJobGate(const std::atomic<bool>* cancel) {
  std::unique_lock<std::mutex> lock(gate_mutex);
  while (gate_closed && !(cancel && cancel->load()))
    gate_opened.wait_for(lock, std::chrono::milliseconds(5));
}

}  // namespace nj
