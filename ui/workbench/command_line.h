// nj-sdof's command line: nj-sdof [--help | --version | [--] FILE]. --help and --version are
// answered on standard output without a window; any other option is named on standard error
// with status 2, as the other programs do. Qt's own options (-platform, -style, ...) have been
// taken out by QApplication before the rest is read.
#pragma once

#include <string>
#include <vector>

namespace nj {

struct WindowCommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::string text;  // the help, the version or the usage error, each ending with a line break
  std::string file;  // the record to open; empty for none
};

// `arguments` without the program's name.
WindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& arguments);

}  // namespace nj
