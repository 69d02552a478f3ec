// Response spectra as CSV text: the one writer behind the spectrum program's output and the
// spectrum window's export, so that both give the same bytes for the same record and settings.
//
//   record,unit,damping,period,SD,SV,SA,PSV,PSA,time_SD,time_SV,time_SA
//   record,unit,damping,period,SD_RotD50,SD_RotD100,PSA_RotD50,PSA_RotD100      (RotD)
//
// One row per damping and period, dampings outer, both in the order of the spectrum. `record`
// is the record's name as given (for RotD the two joined by "+"), `unit` the record's
// acceleration unit ("g", "cm/s^2", "m/s^2", or empty when unknown). Numbers are written with
// "." whatever the locale, as the shortest text that reads back to the same double ("0.05",
// "1e-05"). A field holding a comma, a double quote, CR or LF is quoted, its quotes doubled.
// Lines end with LF.
#pragma once

#include <string>
#include <string_view>

#include "platform/shortest_number.h"  // the numbers: AppendShortestNumber
#include "spectra/rotd_spectrum.h"
#include "spectra/spectrum.h"

namespace nj {

inline constexpr std::string_view kSpectrumCsvHeader =
    "record,unit,damping,period,SD,SV,SA,PSV,PSA,time_SD,time_SV,time_SA\n";
inline constexpr std::string_view kRotDCsvHeader =
    "record,unit,damping,period,SD_RotD50,SD_RotD100,PSA_RotD50,PSA_RotD100\n";

// A CSV field: as it is, or quoted with its quotes doubled when it holds a comma, a double
// quote, CR or LF.
void AppendCsvField(std::string& out, std::string_view text);

// The `unit` field of samples multiplied by `scale`: the unit itself when the scale is 1, else
// the unit, "*" and the scale as its shortest text ("g*981"; "*2" for an unknown unit).
std::string ScaledUnitText(std::string_view unit, double scale);

void AppendSpectrumCsvRows(std::string& out, std::string_view record, std::string_view unit,
                           const Spectrum& spectrum);
void AppendRotDCsvRows(std::string& out, std::string_view record, std::string_view unit,
                       const RotDSpectrum& spectrum);

// A whole file: the header and the rows of one record.
std::string SpectrumCsv(std::string_view record, std::string_view unit, const Spectrum& spectrum);
std::string RotDCsv(std::string_view record, std::string_view unit, const RotDSpectrum& spectrum);

}  // namespace nj
