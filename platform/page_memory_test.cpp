#include "platform/page_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace nj {
namespace {

// Every block, small or taken from the system, is zero-filled, aligned for any type and
// writable to its last byte; blocks from the system start on a 2 MiB boundary, which is what
// lets the system back them with huge pages.
TEST(PageMemoryTest, BlocksAreZeroFilledAlignedAndWholeOnBothSidesOfTheThreshold) {
  const std::size_t sizes[] = {1,
                               4095,
                               kPageMemoryThreshold - 1,
                               kPageMemoryThreshold,
                               kPageMemoryThreshold + 1,
                               (std::size_t{5} << 20) + 3};
  for (const std::size_t size : sizes) {
    for (int round = 0; round < 2; ++round) {  // the second may reuse the first's memory
      auto* block = static_cast<unsigned char*>(AllocateZeroed(size));
      ASSERT_NE(block, nullptr) << size;
      const auto address = reinterpret_cast<std::uintptr_t>(block);
      EXPECT_EQ(address % alignof(std::max_align_t), 0u) << size;
      if (size >= kPageMemoryThreshold) {
        EXPECT_EQ(address % (std::size_t{2} << 20), 0u) << size;
      }
      std::size_t nonzero = 0;
      for (std::size_t i = 0; i < size; ++i) nonzero += block[i] != 0;
      EXPECT_EQ(nonzero, 0u) << size;
      std::memset(block, 0xA5, size);
      EXPECT_EQ(block[size - 1], 0xA5) << size;
      FreeZeroed(block, size);
    }
  }
  EXPECT_EQ(AllocateZeroed(0), nullptr);
  FreeZeroed(nullptr, 0);
}

TEST(PageMemoryTest, ContainersGrowAcrossTheThreshold) {
  std::vector<std::uint64_t, PageAllocator<std::uint64_t>> values;
  const std::uint64_t count = 3 * kPageMemoryThreshold / sizeof(std::uint64_t);
  for (std::uint64_t i = 0; i < count; ++i) values.push_back(i * 7);
  for (std::uint64_t i = 0; i < count; ++i) ASSERT_EQ(values[i], i * 7) << i;
  values.resize(5);
  values.shrink_to_fit();
  EXPECT_EQ(values[4], 28u);
}

}  // namespace
}  // namespace nj
