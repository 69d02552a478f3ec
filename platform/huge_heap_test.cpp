#include "platform/huge_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/test_support.h"

namespace nj {
namespace {

// Whether the system grants huge pages to memory advised for them.
bool HugePagesAdvisable() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  std::getline(in, line);
  return line.find("[always]") != std::string::npos || line.find("[madvise]") != std::string::npos;
}

// Whether the mapping that holds `address` may be backed by huge pages (/proc/self/smaps'
// "THPeligible": set for memory advised for them when the system grants them on advice). Whether
// a fault is then served by a huge page also depends on the free memory of the moment, which a
// test does not rely on.
bool HugeEligibleAt(std::uintptr_t address) {
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= address && address < to;
    } else if (inside && line.rfind("THPeligible:", 0) == 0) {
      return std::stol(line.substr(12)) == 1;
    }
  }
  return false;
}

// In a child process (the settings are the whole process's): the first block allocated after
// the start begins right after a 2 MiB boundary, past glibc's 16-byte chunk header, and where
// the system grants huge pages on advice, its memory is advised for them.
TEST(HugeHeapTest, AllocationsAfterTheStartBeginOnAHugePage) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "the sanitizer has a heap of its own";
  EXPECT_EXIT(
      {
        StartHeapOnHugePages(4 << 20);
        char* block = static_cast<char*>(std::malloc(1 << 20));
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        if ((at - 16) % (std::uintptr_t{2} << 20) != 0) std::_Exit(1);
        for (int k = 0; k < (1 << 20); k += 4096) block[k] = 1;
        if (HugePagesAdvisable() && !HugeEligibleAt(at)) std::_Exit(2);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace nj
