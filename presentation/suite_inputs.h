// A record file made into a member of a suite, as nj-sdof-spectrum, nj-sdof-suite, the suite
// window and the Python module's match all take it: the reader's samples times a scale
// (rounded once), and the one rule of a given time step and unit (GivenDtAndUnit): the value
// given applies to the records that state none; a record that states its own keeps it, and a
// given value that contradicts it is said in a note (never refused, never silent).
//
// Errors: the reader's (naming the file), a missing time step, and, when `require_unit`, a
// unit that is still unknown.
#pragma once

#include <exception>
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

struct LoadedSuiteRecord {
  Record record;                   // as read; samples at extended precision
  SuiteRecord scaled;              // samples times the scale; `name` the path as given
  std::vector<std::string> notes;  // given values the file contradicts (GivenDtAndUnit)
};

LoadedSuiteRecord LoadSuiteRecord(const std::string& path, const SuiteInputOptions& options,
                                  bool require_unit);

// The message of a record that failed: the reader's own refusal, which names the file already,
// or "Record file \"<path>\": " and the message.
std::string SuiteRecordMessage(const std::string& path, const std::exception& error);

}  // namespace nj
