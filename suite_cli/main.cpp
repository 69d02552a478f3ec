// nj-sdof-suite: design spectra, ground-motion measures and record suites matched to a code.
// Exit status: 0 done, 1 a record failed or an output could not be written, 2 usage.
#include <iostream>
#include <new>

#include "cli/program_exit.h"
#include "platform/file_write.h"
#include "suite_cli/suite_options.h"
#include "suite_cli/suite_run.h"
#include "suite_cli/synthesis_options.h"
#include "suite_cli/synthesis_run.h"

// Hands the arguments to one of two parsers and returns the chosen program's exit status. The two
// calls on standard streams and signals come first, before anything is parsed or written. A
// synthesis verb takes the first branch and the rest fall through to the suite parser. In both,
// help is tested before the run starts.
int main(int argc, char** argv) {
  nj::cli::HoldClosedStandardStreams();
  nj::PrepareSignalsForFileWriting();
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // This must precede ParseSuiteOptions, which refuses generate and adjust with a usage error.
    if (nj::IsSynthesisVerb(args)) {
      nj::SynthesisProgramOptions synthesis;
      try {
        synthesis = nj::ParseSynthesisOptions(args);
      } catch (const nj::cli::UsageError& e) {
        return nj::cli::ShowUsageError("nj-sdof-suite", e, nj::SuiteUsage(), std::cerr);
      }
      if (synthesis.help)
        return nj::cli::ShowHelp(nj::SuiteUsage(), std::cout, std::cerr, "nj-sdof-suite: ");
      return nj::RunSynthesisProgram(synthesis, std::cout, std::cerr);
    }
    nj::SuiteProgramOptions options;
    try {
      options = nj::ParseSuiteOptions(args);
    } catch (const nj::SuiteUsageError& e) {
      return nj::cli::ShowUsageError("nj-sdof-suite", e, nj::SuiteUsage(), std::cerr);
    }
    if (options.help)
      return nj::cli::ShowHelp(nj::SuiteUsage(), std::cout, std::cerr, "nj-sdof-suite: ");
    return nj::RunSuiteProgram(options, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Running out of memory while parsing or running ends here with status 1.
    std::cerr << "nj-sdof-suite: " << nj::cli::NotEnoughMemory("the records") << '\n';
    return nj::cli::kExitFailed;
  }
}
