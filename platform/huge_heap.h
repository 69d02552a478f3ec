// Where a short-lived program's memory comes from: the heap continued on huge pages.
#pragma once

#include <cstddef>

namespace nj {

// Makes the next `bytes` the program allocates come from huge pages (2 MiB each) where the
// system grants them (transparent huge pages on "madvise" or "always"), keeps freed memory for
// later allocations instead of handing it back, and keeps large blocks on the heap (no mmap of
// their own) with one heap for every thread, so that a record read after another reuses the
// pages of the one before. Call from main before any thread starts.
//
// Why: on a virtual machine a fresh 4 KiB page costs several microseconds to map, so a program
// that reads one small record and computes its spectrum spent more time mapping the ~60 pages
// its buffers take than reading them; one huge page is mapped at once. Where the system grants
// no huge page the memory comes as before, in 4 KiB pages; nothing else changes.
//
// How (glibc's malloc): the heap is grown once past the next 2 MiB boundary, the range from that
// boundary is advised MADV_HUGEPAGE before anything touches it, and a block that is never
// touched nor freed fills the gap below the boundary, so the allocations that follow start on
// the huge pages. Any step the system refuses leaves the heap as it was.
void StartHeapOnHugePages(std::size_t bytes);

}  // namespace nj
