// The suite window's outputs: the report's CSV writers on the match shown, and the records'
// paths made relative lexically (no file is looked at).
#include "presentation/suite_outputs.h"

#include <filesystem>

#include "presentation/spectrum_csv.h"
#include "presentation/suite_command_line.h"
#include "presentation/suite_report.h"
#include "records/record.h"

namespace nj {

namespace {

// The returned inputs only point at `target`, `result` and `options`, so they must not outlive
// them; both callers use them up within one expression.
SuiteReportInputs Inputs(const TargetSpectrum& target, const SuiteResult& result,
                         const SuiteOptions& options, double scale) {
  SuiteReportInputs in;
  in.target = &target;
  in.result = &result;
  in.options = &options;
  // One unit per member, chosen or not, because SuiteCsv looks units up by the member's position
  // in `result.members`.
  for (const SuiteMember& m : result.members)
    in.units.push_back(ScaledUnitText(UnitCsvText(m.unit), scale));
  return in;
}

}  // namespace

std::string SuiteTableCsv(const TargetSpectrum& target, const SuiteResult& result,
                          const SuiteOptions& options, double scale) {
  return SuiteCsv(Inputs(target, result, options, scale));
}

std::string SuiteSpectraTableCsv(const TargetSpectrum& target, const SuiteResult& result,
                                 const SuiteOptions& options, double scale) {
  return SuiteSpectraCsv(Inputs(target, result, options, scale));
}

std::string SuiteCommandLineIn(SuiteFile suite, const std::string& working_folder) {
  namespace fs = std::filesystem;
  const fs::path here = fs::path(working_folder).lexically_normal();
  for (SuiteFileRecord& r : suite.records) {
    const fs::path path(r.path);
    if (!path.is_absolute()) continue;
    const fs::path relative = path.lexically_normal().lexically_relative(here);
    // A first element of ".." means the record lies outside the folder: from /work/suite,
    // /work/suite2/c.AT2 becomes ../suite2/c.AT2, so it keeps its whole path. The empty test must
    // come before `begin()` is dereferenced, since an empty path has no first element.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") continue;
    r.path = relative.generic_string();
  }
  return SuiteCommandLine(suite);
}

}  // namespace nj
