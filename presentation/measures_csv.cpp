// CSV rows of ground-motion measures and Fourier amplitude spectra, with the number writer and
// quoting of the spectrum CSV.
#include "presentation/measures_csv.h"

#include <initializer_list>
#include <optional>

#include "platform/shortest_number.h"
#include "presentation/spectrum_csv.h"

namespace nj {

void AppendMeasuresCsvRow(std::string& out, std::string_view record, std::string_view unit,
                          double dt, std::size_t npts, const GroundMotionMeasures& m) {
  AppendCsvField(out, record);
  out += ',';
  AppendCsvField(out, unit);
  out += ',';
  AppendShortestNumber(out, dt);
  out += ',';
  out += std::to_string(npts);
  // These 13 values must stay in the order of the kMeasuresCsvHeader columns from PGA to ASI; with
  // the four cells above they fill its 17 columns.
  const std::initializer_list<std::optional<double>> values = {
      m.pga,       m.time_pga,  m.pgv, m.pgd,  m.arias, m.d5_75, m.d5_95,
      m.bracketed, m.effective, m.cav, m.cav5, m.si,    m.asi};
  for (const std::optional<double>& v : values) {
    out += ',';
    // The test is for presence, not value: a measure of 0 is written as a number, while a missing
    // one leaves the cell between its commas empty, so later measures keep their columns.
    if (v) AppendShortestNumber(out, *v);
  }
  out += '\n';
}

void AppendFourierCsvRows(std::string& out, std::string_view record, std::string_view unit,
                          const FourierAmplitudeSpectrum& spectrum) {
  // Frequency sets the row count and amplitude is read at the same index, so it must be at least
  // as long. An empty spectrum adds no rows.
  for (std::size_t k = 0; k < spectrum.frequency.size(); ++k) {
    AppendCsvField(out, record);
    out += ',';
    AppendCsvField(out, unit);
    out += ',';
    AppendShortestNumber(out, spectrum.frequency[k]);
    out += ',';
    AppendShortestNumber(out, spectrum.amplitude[k]);
    out += '\n';
  }
}

}  // namespace nj
