// The inelastic spectra of one record for nj-sdof-spectrum, by the engine of inelastic/ and
// the writer of presentation/inelastic_csv.h.
#include "spectrum_cli/inelastic_rows.h"

#include "inelastic/inelastic_spectrum.h"
#include "presentation/inelastic_csv.h"
#include "presentation/spectrum_csv.h"
#include "records/acceleration_unit.h"

namespace nj {
std::string InelasticHeader(const SpectrumProgramOptions& o) {
  return InelasticCsvHeader(!o.ductilities.empty(), o.energy);
}

std::string InelasticRows(const SpectrumProgramOptions& o, const std::string& name,
                          const SuiteRecord& record, const SpectrumOptions& so) {
  InelasticSpectrumOptions io;
  io.dt = record.dt;
  io.periods = so.periods;
  io.dampings = so.dampings;
  io.hardening = o.hardening;
  io.method = o.inelastic_method;
  io.refinement = so.refinement;
  io.energy = o.energy;
  // A scale multiplies the samples and leaves them in the record's unit: C_y is A_y in standard
  // gravities of that unit.
  io.gravity = AccelerationConversion(AccelerationUnit::kG, record.unit).value_or(0);
  io.threads = so.threads;
  io.progress = so.progress;
  io.cancel = so.cancel;
  const bool ductility = !o.ductilities.empty();
  const InelasticSpectrum s = ductility
                                  ? ComputeDuctilitySpectrum(record.samples, io, o.ductilities)
                                  : ComputeStrengthSpectrum(record.samples, io, o.strengths);
  std::string rows;
  AppendInelasticCsvRows(rows, name, ScaledUnitText(UnitCsvText(record.unit), o.scale), s,
                         o.hardening, ductility, o.energy, io.gravity > 0);
  return rows;
}

}  // namespace nj
