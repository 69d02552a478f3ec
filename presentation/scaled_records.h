// The scaled records of a matched suite, written as nj-sdof-suite match --write-scaled writes
// them: each chosen record as it was loaded for the match (the path and the scale travel with
// it), its file's own values multiplied once, at extended
// precision, by the scale times the suite's factor, one value per line in the record's unit
// (the form the window's import and structural-analysis programs read), as
// FOLDER/<stem>_scaled.txt ("_2", "_3", ... when a name is taken or is a file not to be
// replaced; with components <stem>_scaled_x.txt for the principal horizontal, _y for the
// other and _z for the vertical, each by its own factor, in PKPM's format <stem>_scaled.x, .y
// and .z), and FOLDER/index.csv:
// file,source,dt,unit,scale, one row per written record in order. An input record, or another file
// the caller names, is never replaced.
//
// Errors (platform/error.h): the folder that cannot be made, an index that cannot be written or
// would replace an input. A record that can no longer be read, or whose scaled file cannot be
// written, is reported in `failures` (its message, SuiteRecordMessage) and the others are still
// written; the failures so far are kept when an error is raised after them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "presentation/suite_inputs.h"
#include "records/record_writer.h"
#include "suite/suite_match.h"

namespace nj {

// The files asked instead of the default (one value a line in the record's unit, the bytes above):
// any format of records/record_writer.h, named <stem>_scaled<extension>, in `unit` (kUnknown:
// the record's own; one unit for the whole folder keeps 980× mistakes out). The index's unit
// column gives the unit written.
struct ScaledRecordFiles {
  std::optional<RecordFileFormat> format;
  AccelerationUnit unit = AccelerationUnit::kUnknown;
};

// `records[k]` is the result's input record k, as loaded; `inputs` every file that must not be
// replaced: every input path, and any other file the caller writes.
void WriteScaledRecords(const std::string& folder, const SuiteResult& result,
                        const std::vector<LoadedRecordPtr>& records,
                        const std::vector<std::string>& inputs, std::vector<std::string>& failures,
                        const ScaledRecordFiles& files = {});
std::vector<std::string> WriteScaledRecords(const std::string& folder, const SuiteResult& result,
                                            const std::vector<LoadedRecordPtr>& records,
                                            const std::vector<std::string>& inputs,
                                            const ScaledRecordFiles& files = {});

// The same for a result whose records were not kept: `sources[k]` is the path of input record
// k, loaded here by `options` (a record that can no longer be read is a failure).
void WriteScaledRecords(const std::string& folder, const SuiteResult& result,
                        const std::vector<std::string>& sources, const SuiteInputOptions& options,
                        const std::vector<std::string>& inputs, std::vector<std::string>& failures,
                        const ScaledRecordFiles& files = {});

// The same, returning the failures; an error raised after some carries them first, a line
// each, before its own message.
std::vector<std::string> WriteScaledRecords(const std::string& folder, const SuiteResult& result,
                                            const std::vector<std::string>& sources,
                                            const SuiteInputOptions& options,
                                            const std::vector<std::string>& inputs,
                                            const ScaledRecordFiles& files = {});

}  // namespace nj
