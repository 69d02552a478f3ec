// The options of nj-sdof-spectrum. Numbers are read with "." as the decimal separator whatever
// the locale (as the CSV writes them), each rounded once to a double.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/option_parser.h"
#include "inelastic/inelastic_response.h"
#include "records/record_reader.h"
#include "spectra/period_limits.h"
#include "spectra/spectrum.h"

namespace nj {

// Period-damping pairs of one run: the spectrum of a record is held whole before it is written.
inline constexpr std::size_t kMostSpectrumValues = 1000000;

struct SpectrumProgramOptions {
  std::vector<double> periods;  // default: PEER's 111
  std::vector<double> dampings{0.05};
  double scale = 1;
  std::optional<double> dt;                             // for records that state none
  AccelerationUnit units = AccelerationUnit::kUnknown;  // for records that state none
  SpectrumMethod method = SpectrumMethod::kExact;
  Refinement refinement = Refinement::kAuto;
  bool rotd = false;
  // Inelastic spectra (inelastic/): the target ductilities of --ductility or the strength
  // ratios fy/f0 of --strength (at most one of them), the hardening and the method.
  std::vector<double> ductilities, strengths;
  double hardening = 0;
  bool energy = false;
  InelasticMethod inelastic_method = InelasticMethod::kExact;
  bool Inelastic() const { return !ductilities.empty() || !strengths.empty(); }
  std::optional<std::string> output;  // default: standard output
  int jobs = 0;                       // 0: one thread per core
  bool progress = false;              // progress lines also when the error stream is no terminal
  std::vector<std::string> records;
  bool help = false;
};

using SpectrumUsageError = cli::UsageError;

// Parses argv[1..]; raises SpectrumUsageError with a one-line reason on a usage error.
SpectrumProgramOptions ParseSpectrumOptions(const std::vector<std::string>& args);

// The text of --help.
std::string SpectrumUsage();

}  // namespace nj
