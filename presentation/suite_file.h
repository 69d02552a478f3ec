// The suite file (.njsuite): a matched suite saved to be opened again, by the suite window and
// by nj-sdof-suite match --save-suite / --suite, in one form:
//
//   {"format": "nj-sdof suite", "version": 1,
//    "target": "gb50011,intensity=8,...",
//    "options": {"structure_periods": [1.2, 0.4], "damping": 0.05, "range": null or [from, to],
//                "method": null or "pga"|"period"|"mse"|"none", "pga": null or g,
//                "lift": false, "rotd": false, "components": 1|2|3,
//                "principal": "larger"|"first", "select": 0, "factor_limits": [0.25, 4],
//                "dt": null or s, "units": null or "g"|"cm/s^2"|"m/s^2", "scale": 1},
//    "report": {"project": "", "engineer": "", "date": ""},
//    "records": [{"path": "records/a.AT2", "ticked": true}, {"path": "b.txt", "ticked": true,
//                 "origin": "artificial"}, ...]}
//
// A record's "origin" (recorded, artificial or adjusted) is there when it was given (the
// window's tick, --artificial, --adjusted); without it the record's file says. The records in
// their order, which also gives the pairings (rotd: 1st + 2nd, ...) and the
// groups of components (in twos or threes); a record's path is relative to the file's folder
// (with "/" between names) when it lies under it or beside it, absolute otherwise. Numbers are
// written as the shortest text that reads back to the same double, so a file read and written
// again gives the same bytes.
//
// Reading: the records are found again from the file's folder; those no longer there are
// named in `missing` and left out, the others kept. Errors (platform/error.h): a file that
// cannot be read; a file that is not a suite file ("Suite file "<path>" is not an nj-sdof
// suite file: <reason>"); a suite file of a later version; a value of the wrong kind, naming
// its key.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "presentation/suite_inputs.h"
#include "records/record.h"
#include "suite/suite_match.h"

namespace nj {

inline constexpr int kSuiteFileVersion = 1;

struct SuiteFileRecord {
  std::string path;  // in memory: as the program uses it (absolute, or relative to the
                     // working folder); in the file: relative to the file's folder
  bool ticked = true;
  std::optional<SuiteOrigin> origin;  // given; none: the file's own
};

// The calculation book's fields of the report.
struct SuiteReportFields {
  std::string project, engineer, date;
};

struct SuiteFile {
  std::string target;
  // The match's options as the suite engine takes them (its threads, progress and cancel are
  // no part of the file).
  SuiteOptions options;
  // The time step, unit and scale of the records that state none (the names of the givens and
  // the column are no part of the file).
  SuiteInputOptions inputs;
  SuiteReportFields report;
  std::vector<SuiteFileRecord> records;
};

struct OpenedSuiteFile {
  SuiteFile suite;
  std::vector<std::string> missing;  // record paths (as the program would use them) not found
};

// The file's text for a suite saved as `file_path`.
std::string SuiteFileText(const SuiteFile& suite, const std::string& file_path);
void WriteSuiteFile(const std::string& file_path, const SuiteFile& suite);

// Reads the text of a suite file that is (or was) at `file_path`.
OpenedSuiteFile ParseSuiteFile(const std::string& text, const std::string& file_path);
OpenedSuiteFile ReadSuiteFile(const std::string& file_path);

}  // namespace nj
