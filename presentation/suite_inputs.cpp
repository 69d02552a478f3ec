// The record-input service: the reader, then the time step, unit and scale rules, and the
// grouping of pairs and component sets.
#include "presentation/suite_inputs.h"

#include <algorithm>
#include <atomic>

#include "platform/error.h"
#include "platform/sample_scale.h"
#include "platform/shortest_number.h"
#include "records/record_reader.h"
#include "records/time_step_range.h"

namespace nj {

namespace {

// One reader for the whole process, held as an atomic function pointer so that it can be swapped
// while other threads read records.
std::atomic<RecordFileReader> reader{&ReadRecordFile};

}  // namespace

Record ReadInputRecord(const std::string& path, const RecordReadOptions& options) {
  return reader.load()(path, options);
}

// The former reader is returned in the same step, so the caller can put it back later.
RecordFileReader ReplaceRecordFileReader(RecordFileReader replacement) {
  return reader.exchange(replacement);
}

// What the file states wins over what is given, and a note is made only where the two differ. A
// file stating 0.01 s with 0.02 given keeps 0.01 and gets a note. The range of a given step is
// checked only when it is used.
DtAndUnit GivenDtAndUnit(std::optional<double> stated_dt, AccelerationUnit stated_unit,
                         const SuiteInputOptions& o) {
  DtAndUnit r;
  if (stated_dt) {
    if (o.dt && *o.dt != *stated_dt)
      r.notes.push_back("states a time step of " + ShortestNumberText(*stated_dt) +
                        " s, which it keeps: " + o.dt_name + " " + ShortestNumberText(*o.dt) +
                        " s is for records that state none");
    r.dt = *stated_dt;
  } else if (o.dt) {
    // The readers' range, which the programs' --dt and the module's dt keep too.
    if (!(*o.dt >= record::kShortestTimeStep && *o.dt <= record::kLongestTimeStep))
      throw Error(o.dt_name + " takes a time step from 1e-06 to 10 s, not " +
                  ShortestNumberText(*o.dt));
    r.dt = *o.dt;
  } else {
    // Without any time step the record cannot be used, so this throws, while a missing unit is
    // passed on as kUnknown for the caller to judge.
    throw Error("the file states no time step: give one with " + o.dt_name);
  }
  if (stated_unit != AccelerationUnit::kUnknown) {
    if (o.units != AccelerationUnit::kUnknown && o.units != stated_unit)
      r.notes.push_back("states its unit as " + std::string(UnitCsvText(stated_unit)) +
                        ", which it keeps: " + o.units_name + " " +
                        std::string(UnitCsvText(o.units)) + " is for records that state none");
    r.unit = stated_unit;
  } else {
    r.unit = o.units;
  }
  return r;
}

// `record` keeps the samples as read and `scaled` gets the multiplied ones, with the settled time
// step and unit. Errors here do not name the file; SuiteRecordMessage adds it.
LoadedSuiteRecord LoadSuiteRecord(const std::string& path, const SuiteInputOptions& o,
                                  bool require_unit) {
  LoadedSuiteRecord r;
  RecordReadOptions read;
  read.column = o.column;
  r.record = ReadInputRecord(path, read);
  r.scale = o.scale;
  const Record& rec = r.record;
  DtAndUnit given = GivenDtAndUnit(rec.dt, rec.unit, o);
  r.scaled.dt = given.dt;
  r.scaled.name = path;
  r.scaled.unit = given.unit;
  r.notes = std::move(given.notes);
  // The test is on the settled unit, so a unit given in the options is enough.
  if (require_unit && r.scaled.unit == AccelerationUnit::kUnknown)
    throw Error(
        "the file states no unit of acceleration, so it cannot be compared with a target: give "
        "one with " +
        o.units_name);
  r.scaled.samples = ScaleSamples(rec.samples, o.scale);
  return r;
}

SuiteRecord SuiteMemberOf(const LoadedSuiteRecord& loaded, std::optional<SuiteOrigin> given) {
  SuiteRecord r = loaded.scaled;
  r.event = loaded.record.event;
  r.station = loaded.record.station;
  // A given origin goes before the one the record's file carries.
  r.origin = given ? *given : loaded.record.origin;
  return r;
}

// Takes the paths in consecutive groups and keeps a group only when each of its records loads.
// Five paths in twos make two groups, and the fifth is left out.
RecordGroups LoadRecordGroups(const std::vector<std::string>& paths, std::size_t size,
                              const std::function<LoadedRecordPtr(const std::string&)>& load,
                              const RecordGroupSteps& steps) {
  RecordGroups g;
  // A size of 0 would never move the loop forward, so it counts as 1.
  size = std::max<std::size_t>(size, 1);
  for (std::size_t i = 0; i < paths.size(); i += size) {
    // An incomplete last group is counted as left out without loading its records.
    if (i + size > paths.size()) {
      g.left_out += paths.size() - i;
      break;
    }
    std::vector<LoadedRecordPtr> group;
    for (std::size_t k = i; k < i + size; ++k) {
      // Asked before each load. Groups already complete are kept, and the one in progress is
      // dropped.
      if (steps.cancelled && steps.cancelled()) {
        g.cancelled = true;
        return g;
      }
      // A null result means the record did not load. The rest of the group is still loaded, so
      // that its partners can be named.
      if (LoadedRecordPtr r = load(paths[k])) group.push_back(std::move(r));
    }
    // Progress counts paths dealt with, whether or not they loaded: after the second pair it is 4.
    if (steps.progress) steps.progress(i + size);
    if (group.size() == size) {
      g.records.insert(g.records.end(), group.begin(), group.end());
    } else {
      // The whole group counts as left out: one failure among three adds 3, and the two that
      // loaded are listed as partners.
      g.left_out += size;
      for (const LoadedRecordPtr& r : group) g.partners.push_back(r->path());
    }
  }
  return g;
}

std::string SuiteRecordMessage(const std::string& path, const std::exception& e) {
  // A RecordFileError is passed on as it stands; other errors, such as a missing time step, get
  // the path put in front.
  if (dynamic_cast<const RecordFileError*>(&e)) return e.what();
  return "Record file \"" + path + "\": " + e.what();
}

}  // namespace nj
