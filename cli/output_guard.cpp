// Output against inputs, compared as files (device and inode), not as names.
#include "cli/output_guard.h"

#include <sys/stat.h>

#include "cli/option_parser.h"

namespace nj::cli {

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void CheckOutputIsNoInput(const std::string& option, const std::string& output,
                          const std::vector<std::string>& inputs) {
  struct stat so;
  if (stat(output.c_str(), &so) != 0) return;
  for (const std::string& input : inputs) {
    struct stat si;
    if (stat(input.c_str(), &si) == 0 && si.st_dev == so.st_dev && si.st_ino == so.st_ino)
      throw UsageError{option + " " + Quoted(output) + " is the input " + Quoted(input) +
                       ": choose another file"};
  }
}

}  // namespace nj::cli
