// An ordered list of text lines (UTF-8, stored without terminators), appended at the end only.
// All lines live in one buffer with an index of their ends, so a million-line report costs
// its characters plus 8 bytes a line, not an allocation a line. Both are taken in huge pages
// once they reach megabytes (platform/page_memory.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/page_memory.h"

namespace nj {

class LineList {
 public:
  void Clear() {
    text_.clear();
    ends_.clear();
  }
  // Releases the memory as well.
  void Release() {
    Text().swap(text_);
    Ends().swap(ends_);
  }
  void Reserve(std::size_t lines, std::size_t characters) {
    ends_.reserve(lines);
    text_.reserve(characters);
  }
  void Append(std::string_view line) {
    text_.append(line);
    ends_.push_back(text_.size());
  }
  std::size_t Count() const { return ends_.size(); }
  bool Empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }
  // All characters of all lines, without separators.
  std::size_t CharacterCount() const { return text_.size(); }
  std::size_t MemoryBytes() const { return text_.capacity() + ends_.capacity() * 8; }

 private:
  using Text = std::basic_string<char, std::char_traits<char>, PageAllocator<char>>;
  using Ends = std::vector<std::uint64_t, PageAllocator<std::uint64_t>>;
  Text text_;
  Ends ends_;
};

}  // namespace nj
