// Reading a suite's record: the reader, then the time step, unit and scale rules.
#include "presentation/suite_inputs.h"

#include "platform/error.h"
#include "platform/sample_scale.h"
#include "platform/shortest_number.h"
#include "records/record_reader.h"

namespace nj {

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
    r.dt = *o.dt;
  } else {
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

LoadedSuiteRecord LoadSuiteRecord(const std::string& path, const SuiteInputOptions& o,
                                  bool require_unit) {
  LoadedSuiteRecord r;
  r.record = ReadRecordFile(path);
  const Record& rec = r.record;
  DtAndUnit given = GivenDtAndUnit(rec.dt, rec.unit, o);
  r.scaled.dt = given.dt;
  r.scaled.name = path;
  r.scaled.unit = given.unit;
  r.notes = std::move(given.notes);
  if (require_unit && r.scaled.unit == AccelerationUnit::kUnknown)
    throw Error(
        "the file states no unit of acceleration, so it cannot be compared with a target: give "
        "one with " +
        o.units_name);
  r.scaled.samples = ScaleSamples(rec.samples, o.scale);
  return r;
}

std::string SuiteRecordMessage(const std::string& path, const std::exception& e) {
  if (dynamic_cast<const RecordFileError*>(&e)) return e.what();
  return "Record file \"" + path + "\": " + e.what();
}

}  // namespace nj
