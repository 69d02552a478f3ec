// nj-sdof-process: ground-acceleration records processed (mean, taper, zero pads, Butterworth
// filter, baseline, velocity and displacement) and written for the analysis programs.
// Exit status: 0 done, 1 a record failed or an output could not be written, 2 usage.
#include <unistd.h>

#include <new>
#include <string>

#include "cli/program_exit.h"
#include "cli/text_output.h"
#include "platform/file_write.h"
#include "platform/huge_heap.h"
#include "process_cli/process_options.h"
#include "process_cli/process_run.h"

int main(int argc, char** argv) {
  nj::cli::HoldClosedStandardStreams();
  nj::PrepareSignalsForFileWriting();
  nj::cli::DescriptorOutput out(STDOUT_FILENO), err(STDERR_FILENO);
  try {
    nj::ProcessProgramOptions options;
    try {
      options = nj::ParseProcessOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const nj::cli::UsageError& e) {
      return nj::cli::ShowUsageError("nj-sdof-process", e, nj::ProcessUsage(), err);
    }
    if (options.help) return nj::cli::ShowHelp(nj::ProcessUsage(), out, err, "nj-sdof-process: ");
    // A processed record takes several arrays of its samples, each mapped fresh: huge pages map
    // them in far fewer faults (platform/huge_heap.h).
    nj::StartHeapOnHugePages(std::size_t{1} << 30);
    return nj::RunProcessProgram(options, out, err);
  } catch (const std::bad_alloc&) {
    err.Put("nj-sdof-process: " + nj::cli::NotEnoughMemory("the options and records given") +
            ".\n");
    return nj::cli::kExitFailed;
  }
}
