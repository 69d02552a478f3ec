// The heap continued on huge pages (see huge_heap.h).
#include "platform/huge_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace nj {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
constexpr std::uintptr_t kPage = 4096;
// glibc's chunk header before the pointer malloc returns, and the most malloc adds to a size.
constexpr std::uintptr_t kChunkHeader = 16;
constexpr std::uintptr_t kChunkOverhead = 32;

// The block below the huge pages, held for the life of the program (a volatile store, so that
// the compiler keeps the allocation nobody reads).
void* volatile held_gap = nullptr;

std::uintptr_t AlignUp(std::uintptr_t v, std::uintptr_t to) { return (v + to - 1) & ~(to - 1); }
std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

void StartHeapOnHugePages(std::size_t bytes) {
  // Large blocks from the heap, the heap never shrunk (glibc's largest settings), and one heap
  // for every thread.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_ARENA_MAX, 1);
  const std::uintptr_t span = AlignUp(bytes, kHugePage);
  // A block just larger than the heap's free top grows the heap by the padding; malloc touches
  // only the page where the new top begins, just past the old end.
  mallopt(M_TOP_PAD, static_cast<int>(span + kHugePage + 2 * kPage));
  const std::size_t top_bytes = mallinfo2().keepcost;
  const std::uintptr_t top = Address(sbrk(0)) - top_bytes;
  const std::size_t probe_bytes = top_bytes + 64;
  void* probe = std::malloc(probe_bytes);
  mallopt(M_TOP_PAD, 128 << 10);
  if (probe == nullptr) return;
  if (Address(probe) - kChunkHeader != top) {  // not taken from the top: the heap has not grown
    std::free(probe);
    return;
  }
  const std::uintptr_t first =
      AlignUp(Address(probe) + probe_bytes + kChunkOverhead + kPage, kHugePage);
  const std::uintptr_t end = Address(sbrk(0));
  std::free(probe);
  if (end < first + span || madvise(reinterpret_cast<void*>(first), span, MADV_HUGEPAGE) != 0)
    return;
  // The free top starts where the probe's chunk did: a block that ends at the boundary leaves
  // the next allocation on the huge pages. It is never touched.
  held_gap = std::malloc(first - top - 8);
}

}  // namespace nj
