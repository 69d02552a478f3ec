// The command line of nj-sdof-suite's verbs generate (artificial records compatible with a
// target spectrum) and adjust (real records matched to it by wavelets), on the programs' shared
// parser. Usage errors raise cli::UsageError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/option_parser.h"
#include "records/record.h"
#include "records/record_writer.h"
#include "synthesis/artificial_record.h"

namespace nj {

struct SynthesisProgramOptions {
  bool adjust = false;  // the adjust verb; else generate
  bool help = false;
  std::string target;
  double damping = 0.05;
  // generate
  double duration = kDefaultDuration;
  double dt = kDefaultTimeStep;
  std::optional<IntensityEnvelope> envelope;
  int count = 1;
  std::uint64_t seed = 1;
  // both
  std::vector<double> control;  // empty: the default
  double tolerance = 0.10;
  double mean_tolerance = 0.05;
  PgaRule pga_rule = PgaRule::kCode;
  double pga = 0;  // g, with PgaRule::kGiven
  std::optional<int> max_iterations;
  std::optional<double> cutoff, relaxation;
  RecordFileFormat format = RecordFileFormat::kPeer;
  AccelerationUnit unit = AccelerationUnit::kG;
  std::string output_dir;
  int jobs = 0;
  // adjust
  std::optional<double> record_dt;                      // for records that state none
  AccelerationUnit units = AccelerationUnit::kUnknown;  // for records that state none
  std::vector<std::string> records;
};

// True when args[0] is one of these verbs.
bool IsSynthesisVerb(const std::vector<std::string>& args);

SynthesisProgramOptions ParseSynthesisOptions(const std::vector<std::string>& args);

// The verbs' part of the --help text.
std::string SynthesisUsage();

}  // namespace nj
