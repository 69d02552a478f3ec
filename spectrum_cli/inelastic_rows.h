// nj-sdof-spectrum --ductility and --strength: the rows of one record's inelastic spectra.
#pragma once

#include <string>

#include "presentation/suite_inputs.h"
#include "spectra/spectrum.h"
#include "spectrum_cli/spectrum_options.h"

namespace nj {

// The CSV header of the run's inelastic spectra.
std::string InelasticHeader(const SpectrumProgramOptions& options);

// The rows of `record` (named `name`), with the periods, dampings, refinement, threads,
// progress and cancellation of `so`. Raises the engine's Error.
std::string InelasticRows(const SpectrumProgramOptions& options, const std::string& name,
                          const SuiteRecord& record, const SpectrumOptions& so);

}  // namespace nj
