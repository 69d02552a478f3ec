// Whether two paths name one file: an output that is one of a program's inputs would destroy
// the input it was computed from.
#pragma once

#include <string>

namespace nj {

// True when both paths name the same existing file (same device and inode, so also through a
// symbolic or hard link); false when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace nj
