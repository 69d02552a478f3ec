// The spectrum window's further CSV exports, beside the program's own (spectrum_csv.h):
//
// The spectrum with its marker: the program's columns and one more, `marker`, 0 on the rows of
// the spectrum (as the program writes them) and 1 on the rows after them, one per damping, at
// the marker's period (Edit1), computed exactly there:
//   record,unit,damping,period,SD,SV,SA,PSV,PSA,time_SD,time_SV,time_SA,marker
//
// Several records side by side: a column per record and damping of the quantity shown, at the
// periods all of them share,
//   period,<record> <quantity> xi=<damping> [<unit>],...
// the unit as in the program's `unit` column (spectrum_csv.h: "g", "cm/s^2*1000"), left out
// when empty. Numbers are the shortest text that reads back to the same double; lines end with
// LF; fields are quoted as spectrum_csv.h says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "presentation/spectrum_quantity.h"
#include "spectra/spectrum.h"

namespace nj {

inline constexpr std::string_view kSpectrumWithMarkerCsvHeader =
    "record,unit,damping,period,SD,SV,SA,PSV,PSA,time_SD,time_SV,time_SA,marker\n";

// `marker` holds the marker's period alone, at the spectrum's dampings.
std::string SpectrumCsvWithMarker(std::string_view record, std::string_view unit,
                                  const Spectrum& spectrum, const Spectrum& marker);

struct NamedSpectrum {
  std::string record;
  std::string unit;  // the `unit` column's text
  const Spectrum* spectrum = nullptr;
};

// Raises Error when the spectra's periods differ (they are computed at the window's periods).
std::string SpectraColumnsCsv(SpectrumQuantity quantity, const std::vector<NamedSpectrum>& spectra);

}  // namespace nj
