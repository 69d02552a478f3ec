// Finding line breaks eight bytes at a time, for the readers of text files (the import's line
// splitting, the record reader's text). BytesEqual marks, exactly, the bytes of a
// little-endian word that equal c with their high bit; CountMarks counts such marks.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace nj {

namespace line_break_detail {
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
inline constexpr std::uint64_t kLow7Bits = 0x7F7F7F7F7F7F7F7Full;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
}  // namespace line_break_detail

static_assert(std::endian::native == std::endian::little);

inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

inline std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) {
  using namespace line_break_detail;
  const std::uint64_t t = word ^ (kEveryByte * c);
  return ~(((t & kLow7Bits) + kLow7Bits) | t) & kHighBits;
}

// The number of bytes BytesEqual marked: the marks moved to the bytes' low bits and summed
// into the top byte by one multiplication (std::popcount is a library call on the baseline
// x86-64, which has no POPCNT instruction).
inline std::size_t CountMarks(std::uint64_t marks) {
  return static_cast<std::size_t>(((marks >> 7) * line_break_detail::kEveryByte) >> 56);
}

// The first CR or LF at or after p, or end.
inline const char* FindLineBreak(const char* p, const char* end) {
  while (end - p >= 8) {
    const std::uint64_t word = LoadWord(p);
    const std::uint64_t breaks = BytesEqual(word, '\n') | BytesEqual(word, '\r');
    if (breaks) return p + (std::countr_zero(breaks) >> 3);
    p += 8;
  }
  while (p < end && *p != '\n' && *p != '\r') ++p;
  return p;
}

}  // namespace nj
