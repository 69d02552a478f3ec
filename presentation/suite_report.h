// The texts nj-sdof-suite writes for a matched suite: the readable report and the CSV files.
//
//   --csv      record,unit,scale,PGA_scaled_g,mse,effective_duration,ratio_1,ratio_2,...
//              one row per chosen record (pair), in the order given; `scale` the final factor,
//              `mse` at the record's own factor, ratio_i = scaled PSA / target at Ti
//   --spectra  period,target,mean,<one column per chosen record>: scaled PSA in g
// Numbers in CSV are the shortest text that reads back to the same double
// (platform/shortest_number.h).
#pragma once

#include <string>
#include <vector>

#include "design/target_spectrum.h"
#include "suite/suite_match.h"

namespace nj {

struct SuiteReportInputs {
  const TargetSpectrum* target = nullptr;
  const SuiteResult* result = nullptr;
  const SuiteOptions* options = nullptr;
  std::vector<std::string> units;  // each member's unit text as the CSV writes it
  std::size_t failed_records = 0;  // records that could not be read or used
};

std::string SuiteReport(const SuiteReportInputs& in);
std::string SuiteCsv(const SuiteReportInputs& in);
std::string SuiteSpectraCsv(const SuiteReportInputs& in);

}  // namespace nj
