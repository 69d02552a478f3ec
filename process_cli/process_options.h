// The options of nj-sdof-process, on the programs' shared parser. Numbers are read with "." as
// the decimal separator whatever the locale, each rounded once to a double.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/option_parser.h"
#include "processing/record_processing.h"
#include "records/record_writer.h"

namespace nj {

struct ProcessProgramOptions {
  processing::ProcessingOptions processing;
  double scale = 1;
  std::optional<double> dt;                             // for records that state none
  AccelerationUnit units = AccelerationUnit::kUnknown;  // for records that state none
  RecordFileFormat format = RecordFileFormat::kCsv;
  AccelerationUnit unit = AccelerationUnit::kUnknown;  // written; unknown: the record's own
  RecordQuantity quantity = RecordQuantity::kAcceleration;
  // The g, in cm/s², by which g and the other units convert into each other in this run; none:
  // standard gravity. PEER's NGA-West2 files take 980.5 (their velocity files are the
  // trapezoid of their accelerations in g times 980.5 cm/s²).
  std::optional<double> gravity;
  std::optional<std::string> output;      // one record
  std::optional<std::string> output_dir;  // several
  std::vector<std::string> records;
  bool help = false;
};

std::string ProcessUsage();

// Parses argv[1..]; raises cli::UsageError with a one-line reason.
ProcessProgramOptions ParseProcessOptions(const std::vector<std::string>& args);

}  // namespace nj
