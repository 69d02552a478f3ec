// An output file must not be one of the program's inputs: writing it would destroy the input
// it was computed from.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace nj::cli {

// Raises UsageError "--output 'o' is the input 'i': choose another file" when `output` is one
// of `inputs` (SameFile of platform/same_file.h: also through a link). An output that does not
// exist yet is none of them.
void CheckOutputIsNoInput(const std::string& option, const std::string& output,
                          const std::vector<std::string>& inputs);

// Raises UsageError "--spectra 'o.csv' is also written by --csv: choose another file" when two
// of `outputs` (option, file) name one file, by identity or, for files not made yet, by their
// absolute form: the later would replace the earlier.
void CheckOutputsDiffer(const std::vector<std::pair<std::string, std::string>>& outputs);

}  // namespace nj::cli
