#include "platform/page_advice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace nj {

// Pages given back read as zeros; every byte outside the whole pages inside the range, the
// partial pages at its ends included, keeps its value.
TEST(PageAdviceTest, ReleasedPagesReadAsZerosAndNothingElseChanges) {
  constexpr std::size_t kBytes = std::size_t{1} << 20;
  auto* block = static_cast<unsigned char*>(std::malloc(kBytes));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xAB, kBytes);
  const std::size_t from = 10000, to = 700001;  // not on page boundaries
  ReleasePages(block + from, to - from);
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (address + from + 4095) / 4096 * 4096;
  const std::uintptr_t last = (address + to) / 4096 * 4096;
  std::size_t zeros = 0;
  for (std::size_t k = 0; k < kBytes; ++k) {
    const bool released = address + k >= first && address + k < last;
    ASSERT_EQ(block[k], released ? 0 : 0xAB) << k;
    zeros += released;
  }
  EXPECT_GT(zeros, std::size_t{600000});
  std::free(block);
}

}  // namespace nj
