// nj-sdof-spectrum: response spectra of ground-acceleration records, as CSV.
// Exit status: 0 done, 1 a record failed or the output could not be written, 2 usage.
//
// A program that computes one small record spends most of its time starting and mapping fresh
// pages: its text goes straight to the descriptors (cli/text_output.h), never building the C++
// streams' locale, and its records' memory comes from huge pages (platform/huge_heap.h).
#include <unistd.h>

#include <new>
#include <string>

#include "cli/program_exit.h"
#include "cli/text_output.h"
#include "platform/huge_heap.h"
#include "spectrum_cli/spectrum_options.h"
#include "spectrum_cli/spectrum_run.h"

int main(int argc, char** argv) {
  nj::cli::HoldClosedStandardStreams();
  nj::cli::DescriptorOutput out(STDOUT_FILENO), err(STDERR_FILENO);
  try {
    nj::SpectrumProgramOptions options;
    try {
      options = nj::ParseSpectrumOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const nj::SpectrumUsageError& e) {
      return nj::cli::ShowUsageError("nj-sdof-spectrum", e, nj::SpectrumUsage(), err);
    }
    if (options.help) return nj::cli::ShowHelp(nj::SpectrumUsage(), out, err, "nj-sdof-spectrum: ");
    nj::StartHeapOnHugePages(8 << 20);
    const nj::cli::ProgressStyle progress = isatty(STDERR_FILENO) == 1
                                                ? nj::cli::ProgressStyle::kInPlace
                                            : options.progress ? nj::cli::ProgressStyle::kLines
                                                               : nj::cli::ProgressStyle::kNone;
    return nj::RunSpectrumProgram(options, out, err, progress);
  } catch (const std::bad_alloc&) {
    err.Put("nj-sdof-spectrum: " + nj::cli::NotEnoughMemory("the options and records given") +
            ".\n");
    return nj::cli::kExitFailed;
  }
}
