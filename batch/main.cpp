// nj-sdof-batch: the import and the analysis of NJ-SDOF without a window.
// Exit status: 0 done, 1 an error (shown as the window's error box would show it), 2 usage.
#include <exception>
#include <iostream>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "cli/program_exit.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/format_settings.h"

int main(int argc, char** argv) {
  nj::cli::HoldClosedStandardStreams();
  nj::PrepareSignalsForFileWriting();
  nj::LoadFormatSettingsFromEnvironment();
  nj::BatchOptions options;
  try {
    options = nj::ParseBatchOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const nj::BatchUsageError& e) {
    return nj::cli::ShowUsageError("nj-sdof-batch", e, nj::BatchUsage(), std::cerr);
  }
  if (options.help) return nj::cli::ShowHelp(nj::BatchUsage(), std::cout, std::cerr, "");
  try {
    nj::RunBatch(options, nj::TheAnalysisState(), std::cout);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << nj::DisplayMessage(e) << '\n';
    return 1;
  }
  nj::TheAnalysisState().ReleaseSeries();
  return 0;
}
