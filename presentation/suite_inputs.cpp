// Reading a suite's record: the reader, then the time step, unit and scale rules.
#include "presentation/suite_inputs.h"

#include "platform/error.h"
#include "platform/sample_scale.h"
#include "presentation/spectrum_csv.h"
#include "records/record_reader.h"

namespace nj {

LoadedSuiteRecord LoadSuiteRecord(const std::string& path, const SuiteInputOptions& o,
                                  bool require_unit) {
  LoadedSuiteRecord r;
  r.record = ReadRecordFile(path);
  const Record& rec = r.record;
  if (rec.dt) {
    if (o.dt && *o.dt != *rec.dt)
      throw Error("the file states a time step of " + ShortestNumberText(*rec.dt) + " s, not the " +
                  ShortestNumberText(*o.dt) + " s of --dt");
    r.scaled.dt = *rec.dt;
  } else if (o.dt) {
    r.scaled.dt = *o.dt;
  } else {
    throw Error("the file states no time step: give one with --dt");
  }
  r.scaled.name = path;
  r.scaled.unit = rec.unit != AccelerationUnit::kUnknown ? rec.unit : o.units;
  if (require_unit && r.scaled.unit == AccelerationUnit::kUnknown)
    throw Error(
        "the file states no unit of acceleration, so it cannot be compared with a target: give "
        "one with --units");
  r.scaled.samples = ScaleSamples(rec.samples, o.scale);
  return r;
}

std::string SuiteRecordMessage(const std::string& path, const std::exception& e) {
  if (dynamic_cast<const RecordFileError*>(&e)) return e.what();
  return "Record file \"" + path + "\": " + e.what();
}

}  // namespace nj
