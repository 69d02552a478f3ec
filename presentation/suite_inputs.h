// A record file made into a member of a suite, as nj-sdof-suite and the suite window both take
// it: the reader's samples times a scale (rounded once), the file's time step (or the one given
// when the file states none; a given one that contradicts the file's is refused), the file's
// unit (or the one given when the file states none).
//
// Errors: the reader's (naming the file), a missing or contradicting time step, and, when
// `require_unit`, a unit that is still unknown.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "records/record.h"
#include "suite/suite_match.h"

namespace nj {

struct SuiteInputOptions {
  std::optional<double> dt;                             // s, for files that state none
  AccelerationUnit units = AccelerationUnit::kUnknown;  // for files that state none
  double scale = 1;
};

struct LoadedSuiteRecord {
  Record record;       // as read; samples at extended precision
  SuiteRecord scaled;  // samples times the scale; `name` the path as given
};

LoadedSuiteRecord LoadSuiteRecord(const std::string& path, const SuiteInputOptions& options,
                                  bool require_unit);

// The message of a record that failed: the reader's own refusal, which names the file already,
// or "Record file \"<path>\": " and the message.
std::string SuiteRecordMessage(const std::string& path, const std::exception& error);

}  // namespace nj
