// Running a program of the project from a test: arguments without a shell, standard input
// from bytes, environment changes, limits, and the status, standard output and standard error
// captured whole.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nj::test {

struct ProgramOutcome {
  int status = -1;  // the exit status, or 128 + the signal that ended the program
  std::string out;  // standard output (empty when it went to `stdout_file` or was closed)
  std::string err;  // standard error
};

struct ProgramInput {
  std::filesystem::path folder;                // working folder; empty: the test's own
  std::string stdin_bytes;                     // standard input
  std::vector<std::string> environment;        // "NAME=value" sets, "NAME" unsets, over the test's
  std::string stdout_file;                     // standard output to this file ("/dev/full") instead
  bool close_stdout = false;                   // standard output closed
  std::vector<std::pair<int, rlim_t>> limits;  // setrlimit(resource, value) in the program
};

// Runs `program` with `args` and waits for it.
ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const ProgramInput& input = {});

// Words of a command-line text: separated by blanks; '...' keeps blanks and is taken as is.
std::vector<std::string> SplitArguments(std::string_view text);

}  // namespace nj::test
