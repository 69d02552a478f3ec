// The shortest round-trip text of a double (std::to_chars), locale-free.
#include "synthesis/number_text.h"

#include <charconv>

namespace nj {

std::string NumberText(double value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace nj
