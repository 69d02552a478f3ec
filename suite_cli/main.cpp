// nj-sdof-suite: design spectra, ground-motion measures and record suites matched to a code.
// Exit status: 0 done, 1 a record failed or an output could not be written, 2 usage.
#include <iostream>
#include <new>

#include "platform/file_write.h"
#include "suite_cli/suite_options.h"
#include "suite_cli/suite_run.h"

int main(int argc, char** argv) {
  nj::PrepareSignalsForFileWriting();
  nj::SuiteProgramOptions options;
  try {
    options = nj::ParseSuiteOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const nj::SuiteUsageError& e) {
    std::cerr << "nj-sdof-suite: " << e.reason << "\n\n" << nj::kSuiteUsage;
    return 2;
  }
  if (options.help) {
    std::cout << nj::kSuiteUsage << std::flush;
    return std::cout ? 0 : 1;
  }
  try {
    return nj::RunSuiteProgram(options, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "nj-sdof-suite: not enough memory for the records\n";
    return 1;
  }
}
