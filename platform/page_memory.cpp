// Large blocks by mmap: aligned to 2 MiB so that the system can back them with huge pages,
// marked for huge pages, then made present in one call.
#include "platform/page_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace nj {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t PageSize() {
  static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// The length actually mapped for a block of `bytes`: whole pages.
std::size_t MappedLength(std::size_t bytes) {
  const std::size_t page = PageSize();
  return (bytes + page - 1) / page * page;
}

void* MapZeroed(std::size_t bytes) {
  const std::size_t length = MappedLength(bytes);
  if (length < bytes) throw std::bad_alloc();
  // Map a huge page more than needed, then give back the unaligned head and the tail: the
  // block starts on a huge-page boundary, so all but its last partial huge page can be huge.
  const std::size_t span = length + kHugePage;
  if (span < length) throw std::bad_alloc();
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + span;
  if (end > aligned + length)
    munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
  void* block = reinterpret_cast<void*>(aligned);
  // Both are requests: a system without transparent huge pages or without MADV_POPULATE_WRITE
  // (before Linux 5.14) refuses them, and the block is then faulted in page by page on use.
  madvise(block, length, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  madvise(block, length, MADV_POPULATE_WRITE);
#endif
  return block;
}

}  // namespace

void* AllocateZeroed(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  if (bytes >= kPageMemoryThreshold) return MapZeroed(bytes);
  void* block = std::calloc(1, bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void FreeZeroed(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (bytes >= kPageMemoryThreshold)
    munmap(block, MappedLength(bytes));
  else
    std::free(block);
}

}  // namespace nj
