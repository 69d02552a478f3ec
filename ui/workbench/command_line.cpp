// Reading nj-sdof's few arguments by hand: an option, or the one record file.
#include "ui/workbench/command_line.h"

#ifndef NJ_VERSION
#define NJ_VERSION "dev"
#endif

namespace nj {
namespace {

constexpr const char* kHelp =
    "Usage: nj-sdof [RECORD]\n"
    "The elastic response of a damped single-degree-of-freedom oscillator to an earthquake\n"
    "record (Nigam-Jennings), in a window. RECORD, when given, is opened as the window starts.\n"
    "\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "  --           what follows is the record, even when it starts with '-'\n";

}  // namespace

// One pass from left to right, ended by the first argument that settles the answer. A record read
// before that stays in file: a.AT2 --help gives kHelp with file a.AT2, so action must be looked at
// before file.
WindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& arguments) {
  WindowCommandLine c;
  bool options = true;
  for (const std::string& a : arguments) {
    if (options && a == "--") {
      // Only the first -- is a marker; a later one is treated as a record's name.
      options = false;
    } else if (options && (a == "--help" || a == "-h")) {
      c.action = WindowCommandLine::Action::kHelp;
      c.text = kHelp;
      return c;
    } else if (options && a == "--version") {
      c.action = WindowCommandLine::Action::kVersion;
      c.text = std::string("nj-sdof ") + NJ_VERSION + "\n";
      return c;
    } else if (options && a.size() > 1 && a[0] == '-') {
      // A lone - is too short for this branch and is treated as a record's name.
      c.action = WindowCommandLine::Action::kUsageError;
      c.text = "nj-sdof: unknown option '" + a + "'; nj-sdof --help lists the options\n";
      return c;
    } else if (!c.file.empty()) {
      c.action = WindowCommandLine::Action::kUsageError;
      c.text = "nj-sdof: one record at a time, not '" + c.file + "' and '" + a + "'\n";
      return c;
    } else {
      c.file = a;
    }
  }
  // Nothing ended the pass early, so action is still kRun and text is empty.
  return c;
}

}  // namespace nj
