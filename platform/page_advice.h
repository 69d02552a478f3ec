// Advice to the system about memory that is about to be filled: a block of megabytes from the
// ordinary allocator (a vector's reserve, a file's bytes) asks for huge pages, so that filling
// it faults once per 2 MiB rather than once per 4 KiB page. On some virtual machines a page
// fault costs tens of microseconds, more than reading the numbers that fill the page.
#pragma once

#include <cstddef>

namespace nj {

// Marks the whole 2 MiB pages inside [begin, begin + bytes) for transparent huge pages. Only
// advice: without them (or on a smaller block) nothing changes, and no memory is touched.
void AdviseHugePages(const void* begin, std::size_t bytes) noexcept;

// Gives the whole 4 KiB pages inside [begin, begin + bytes) back to the system, for a block
// whose end is no longer in use (a vector's room beyond its size): they read as zeros if
// touched again. Nothing outside the block is touched.
void ReleasePages(void* begin, std::size_t bytes) noexcept;

}  // namespace nj
