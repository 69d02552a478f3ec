// Output against inputs, compared as files (device and inode), not as names.
#include "cli/output_guard.h"

#include <filesystem>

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

namespace {

// The absolute form with links and "." and ".." resolved as far as the path exists.
std::filesystem::path Resolved(const std::string& file) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(file, error);
  if (error) return file;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path.lexically_normal() : resolved;
}

}  // namespace

void CheckOutputsDiffer(const std::vector<std::pair<std::string, std::string>>& outputs) {
  for (std::size_t j = 1; j < outputs.size(); ++j)
    for (std::size_t i = 0; i < j; ++i)
      if (SameFile(outputs[i].second, outputs[j].second) ||
          Resolved(outputs[i].second) == Resolved(outputs[j].second))
        throw UsageError{outputs[j].first + " " + Quoted(outputs[j].second) +
                         " is also written by " + outputs[i].first + ": choose another file"};
}

}  // namespace nj::cli
