// Huge-page advice by madvise(MADV_HUGEPAGE) on the aligned interior of a block.
#include "platform/page_advice.h"

#include <sys/mman.h>

#include <cstdint>

namespace nj {

void AdviseHugePages(const void* begin, std::size_t bytes) noexcept {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(begin);
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
  // Size alone is not enough: 2 MiB starting at address 1 MiB gives first = last = 2 MiB, with no
  // whole huge page inside.
  if (bytes < kHugePage || last <= first) return;
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void ReleasePages(void* begin, std::size_t bytes) noexcept {
  constexpr std::uintptr_t kPage = 4096;
  const auto start = reinterpret_cast<std::uintptr_t>(begin);
  // Rounded inwards, since MADV_DONTNEED discards whole pages and would wipe neighbouring data.
  const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t last = (start + bytes) & ~(kPage - 1);
  // Within a single page last can fall below first, and the unsigned difference would wrap to a
  // huge length.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace nj
