// The record-input service: the one road by which every front end (nj-sdof-spectrum,
// nj-sdof-process, nj-sdof-suite, the main window's open command, the suite window and the
// Python module) reads a record file. A record is the reader's samples times a scale (rounded
// once) under the one rule of a given time step and unit (GivenDtAndUnit): the value given
// applies to the records that state none; a record that states its own keeps it, and a given
// value that contradicts it is said in a note (never refused, never silent). Records taken in
// groups (RotD pairs, components in twos or threes) are grouped here (LoadRecordGroups). The
// time steps taken are the readers' range (records/time_step_range.h); the messages name the
// givens as the caller names them (an option, a window's field, an argument).
//
// Errors: the reader's (naming the file), a missing time step, and, when `require_unit`, a
// unit that is still unknown.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/record.h"
#include "suite/suite_match.h"

namespace nj {

struct SuiteInputOptions {
  std::optional<double> dt;                             // s, for files that state none
  AccelerationUnit units = AccelerationUnit::kUnknown;  // for files that state none
  double scale = 1;
  int column = 0;  // in a file of several columns (RecordReadOptions::column); 0 the usual one
  // How the messages name the two givens: the programs' options, a window's fields.
  std::string dt_name = "--dt";
  std::string units_name = "--units";
};

// A record's time step and unit under the rule above, with the notes of given values it
// contradicts ("states a time step of 0.005 s, which it keeps: --dt 0.02 s is for records that
// state none"). Throws an Error when neither the record nor the options give a time step.
struct DtAndUnit {
  double dt = 0;
  AccelerationUnit unit = AccelerationUnit::kUnknown;
  std::vector<std::string> notes;
};
DtAndUnit GivenDtAndUnit(std::optional<double> stated_dt, AccelerationUnit stated_unit,
                         const SuiteInputOptions& options);

// Reads the record file at `path` as every front end reads one: ReadRecordFile
// (records/record_reader.h), or the stand-in a test put in its place.
Record ReadInputRecord(const std::string& path, const RecordReadOptions& options = {});

// The reader under ReadInputRecord; replacing it returns the one before. For tests that count
// the files read (a caller must read each record file once).
using RecordFileReader = Record (*)(const std::string& path, const RecordReadOptions& options);
RecordFileReader ReplaceRecordFileReader(RecordFileReader reader);

struct LoadedSuiteRecord {
  Record record;                   // as read; samples at extended precision
  SuiteRecord scaled;              // samples times the scale; `name` the path as given
  std::vector<std::string> notes;  // given values the file contradicts (GivenDtAndUnit)
  double scale = 1;                // the scale applied
  const std::string& path() const { return scaled.name; }
};
using LoadedRecordPtr = std::shared_ptr<const LoadedSuiteRecord>;

LoadedSuiteRecord LoadSuiteRecord(const std::string& path, const SuiteInputOptions& options,
                                  bool require_unit);

// The member a loaded record makes: its scaled samples, dt and unit, its file's event and
// station, and its file's origin unless `given`.
SuiteRecord SuiteMemberOf(const LoadedSuiteRecord& loaded, std::optional<SuiteOrigin> given);

// `paths` taken in groups of `size` (1; 2 for RotD pairs or two components; 3 components):
// `load` gives each record or, when it cannot be used, null (and says why itself, so that the
// caller's messages come in the order of the paths). A group with a member that cannot be used
// is left out whole, and so is an incomplete last group.
struct RecordGroups {
  std::vector<LoadedRecordPtr> records;  // the members of the groups kept, in order
  std::vector<std::string> partners;     // read, but left out with a member of their group
  std::size_t left_out = 0;              // records of the groups left out
  bool cancelled = false;                // `cancelled` said so: the groups so far
};
struct RecordGroupSteps {
  std::function<bool()> cancelled;                 // asked before each record
  std::function<void(std::size_t read)> progress;  // after each group: the paths gone through
};
RecordGroups LoadRecordGroups(const std::vector<std::string>& paths, std::size_t size,
                              const std::function<LoadedRecordPtr(const std::string&)>& load,
                              const RecordGroupSteps& steps = {});

// The message of a record that failed: the reader's own refusal, which names the file already,
// or "Record file \"<path>\": " and the message.
std::string SuiteRecordMessage(const std::string& path, const std::exception& error);

}  // namespace nj
