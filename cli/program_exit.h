// What every program does at its edges: exit statuses, the usage error and --help on their
// streams, standard output checked to the last byte, the out-of-memory message.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/option_parser.h"
#include "cli/text_output.h"

namespace nj::cli {

inline constexpr int kExitDone = 0;    // everything done
inline constexpr int kExitFailed = 1;  // an input failed (the others were done) or output lost
inline constexpr int kExitUsage = 2;   // the command line was refused; nothing was done

// Standard input, output and error that are closed at start are opened on /dev/null the wrong
// way round (output read-only, input write-only), so that no file the program opens later takes
// their numbers and every write to a closed standard output fails as a write error.
void HoldClosedStandardStreams();

// "<program>: <reason>", a blank line and the usage text on `err`; returns kExitUsage.
int ShowUsageError(std::string_view program, const UsageError& error, std::string_view usage,
                   TextOutput& err);
int ShowUsageError(std::string_view program, const UsageError& error, std::string_view usage,
                   std::ostream& err);

// Writes `bytes` to `out`; raises nj::Error(kStreamWriteError) when the output refuses them.
void WriteChecked(TextOutput& out, std::string_view bytes);
void WriteChecked(std::ostream& out, std::string_view bytes);
// Flushes `out`; raises nj::Error(kStreamWriteError) when the output refuses.
void FlushChecked(TextOutput& out);
void FlushChecked(std::ostream& out);

// The help text on `out`, flushed; kExitDone, or when the output refuses it
// "<error_prefix>Stream write error." on `err` and kExitFailed.
int ShowHelp(std::string_view text, TextOutput& out, TextOutput& err,
             std::string_view error_prefix);
int ShowHelp(std::string_view text, std::ostream& out, std::ostream& err,
             std::string_view error_prefix);

// "not enough memory for <what>", the message of std::bad_alloc in every program.
std::string NotEnoughMemory(std::string_view what);

}  // namespace nj::cli
