// Zero-filled memory for buffers of megabytes (the series of a million-sample record, the
// record's lines, a report) taken straight from the system, in 2 MiB pages where it offers them
// (transparent huge pages, on request), with every page made present by one call when the
// memory is given out instead of by one fault per 4 KiB page on first use. On some virtual
// machines a page fault costs tens of microseconds: 40 MB of series then cost 0.4 s in faults
// against a few milliseconds in huge pages. Smaller blocks come from calloc.
//
// The memory is given out zero-filled, as calloc gives it. A block is returned with the size
// it was asked for, which tells which of the two ways it came.
#pragma once

#include <cstddef>
#include <new>

namespace nj {

// Blocks of this size and more are taken from the system.
inline constexpr std::size_t kPageMemoryThreshold = std::size_t{1} << 20;

// `bytes` zero-filled bytes, suitably aligned for any type; nullptr for 0. Raises
// std::bad_alloc when the memory cannot be had.
void* AllocateZeroed(std::size_t bytes);
// Returns a block from AllocateZeroed, given the same size. Nothing happens for nullptr.
void FreeZeroed(void* block, std::size_t bytes) noexcept;

// The same memory for the standard containers (std::vector, std::basic_string).
template <typename T>
struct PageAllocator {
  using value_type = T;
  PageAllocator() = default;
  template <typename U>
  PageAllocator(const PageAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateZeroed(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeZeroed(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const PageAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace nj
