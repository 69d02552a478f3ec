// The core count, asked of the system once.
#include "platform/core_count.h"

#include <algorithm>
#include <thread>

namespace nj {

unsigned CoreCount() {
  static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return cores;
}

}  // namespace nj
