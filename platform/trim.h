// Blanks and tabs taken off both ends of a text (the words and fields of record headers and
// target texts).
#pragma once

#include <string_view>

namespace nj {

constexpr std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace nj
