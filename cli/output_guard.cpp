// Output against inputs, compared as files (device and inode), not as names.
#include "cli/output_guard.h"

#include "cli/option_parser.h"
#include "platform/same_file.h"

namespace nj::cli {

void CheckOutputIsNoInput(const std::string& option, const std::string& output,
                          const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs)
    if (SameFile(output, input))
      throw UsageError{option + " " + Quoted(output) + " is the input " + Quoted(input) +
                       ": choose another file"};
}

}  // namespace nj::cli
