// The work of nj-sdof-process: each record read, scaled, processed (processing/) and written
// in the format asked (records/record_writer.h), with a summary of what was done. A record that
// fails is reported on the error stream, named, and the others are still done.
//   without --output or --output-dir: the record's text on standard output, the summary on
//     standard error
//   --output FILE: the one record into FILE, whole or not at all; the summary on standard output
//   --output-dir DIR: each record into DIR as <stem><extension>, "_2", "_3", ... when the name
//     is an input's or taken by an earlier output of the run (for opensees, its .tcl too)
#pragma once

#include <string>
#include <vector>

#include "cli/text_output.h"
#include "process_cli/process_options.h"

namespace nj {

// Returns the exit status: 0 when every record was done, 1 when one failed or an output could
// not be written.
int RunProcessProgram(const ProcessProgramOptions& options, cli::TextOutput& out,
                      cli::TextOutput& err);

// The file name in `folder` for the record at `path`: its stem and `extension`, with "_2",
// "_3", ... until neither it (nor, for opensees, its .tcl) is one of `inputs` or of `taken`;
// the names chosen are added to `taken`.
std::string ProcessedFileName(const std::string& folder, const std::string& path,
                              RecordFileFormat format, const std::vector<std::string>& inputs,
                              std::vector<std::string>& taken);

}  // namespace nj
