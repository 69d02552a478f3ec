// nj-sdof-spectrum: response spectra of ground-acceleration records, as CSV.
// Exit status: 0 done, 1 a record failed or the output could not be written, 2 usage.
#include <unistd.h>

#include <iostream>
#include <new>

#include "cli/program_exit.h"
#include "spectrum_cli/spectrum_options.h"
#include "spectrum_cli/spectrum_run.h"

int main(int argc, char** argv) {
  nj::cli::HoldClosedStandardStreams();
  try {
    nj::SpectrumProgramOptions options;
    try {
      options = nj::ParseSpectrumOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const nj::SpectrumUsageError& e) {
      return nj::cli::ShowUsageError("nj-sdof-spectrum", e, nj::SpectrumUsage(), std::cerr);
    }
    if (options.help)
      return nj::cli::ShowHelp(nj::SpectrumUsage(), std::cout, std::cerr, "nj-sdof-spectrum: ");
    const nj::cli::ProgressStyle progress = isatty(STDERR_FILENO) == 1
                                                ? nj::cli::ProgressStyle::kInPlace
                                            : options.progress ? nj::cli::ProgressStyle::kLines
                                                               : nj::cli::ProgressStyle::kNone;
    return nj::RunSpectrumProgram(options, std::cout, std::cerr, progress);
  } catch (const std::bad_alloc&) {
    std::cerr << "nj-sdof-spectrum: " << nj::cli::NotEnoughMemory("the options and records given")
              << ".\n";
    return nj::cli::kExitFailed;
  }
}
