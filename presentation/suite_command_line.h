// The nj-sdof-suite command line that matches a suite again: every option the suite file holds
// that differs from the program's default (the target, the structure periods and the damping
// always, --units and --dt when set), --artificial and --adjusted for the records of those
// origins, and the ticked records in order. Words are quoted for a POSIX shell where they hold
// anything but letters, digits and _ . / : , = + - (single quotes, ' written as '\'').
#pragma once

#include <string>

#include "presentation/suite_file.h"

namespace nj {

std::string ShellWord(const std::string& word);
std::string SuiteCommandLine(const SuiteFile& suite);

}  // namespace nj
