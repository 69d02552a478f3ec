// The spectrum window's CSV exports of the marker and of several records, written with the
// program's writer for the rows and fields they share.
#include "presentation/spectrum_exports.h"

#include "platform/error.h"
#include "presentation/spectrum_csv.h"

namespace nj {

namespace {

// The program's rows, each given the marker column's value.
void AppendRowsMarked(std::string& out, std::string_view record, std::string_view unit,
                      const Spectrum& spectrum, char flag) {
  // The rows go into a string of their own first, because the flag belongs before each line end
  // and the shared writer has already written that end.
  std::string rows;
  AppendSpectrumCsvRows(rows, record, unit, spectrum);
  std::size_t start = 0;
  while (start < rows.size()) {
    // Each row must end in LF. Without one, find would give npos, and end + 1 would wrap to 0 and
    // start over.
    const std::size_t end = rows.find('\n', start);
    out.append(rows, start, end - start);
    out += ',';
    out += flag;
    out += '\n';
    start = end + 1;
  }
}

}  // namespace

std::string SpectrumCsvWithMarker(std::string_view record, std::string_view unit,
                                  const Spectrum& spectrum, const Spectrum& marker) {
  std::string out(kSpectrumWithMarkerCsvHeader);
  AppendRowsMarked(out, record, unit, spectrum, '0');
  AppendRowsMarked(out, record, unit, marker, '1');
  return out;
}

std::string SpectraColumnsCsv(SpectrumQuantity quantity,
                              const std::vector<NamedSpectrum>& spectra) {
  std::string out = "period";
  // Null for an empty list. The loop below then never reads it, and the result is the header
  // "period" alone.
  const std::vector<double>* periods = spectra.empty() ? nullptr : &spectra[0].spectrum->periods;
  for (const NamedSpectrum& named : spectra) {
    // Compared exactly, with no tolerance, against the first record's periods, since the rows
    // print those for every column.
    if (named.spectrum->periods != *periods)
      throw Error("反应谱的周期不同 The spectra have different periods: \"" + named.record + "\"");
    for (double damping : named.spectrum->dampings) {
      // The name is put together whole before AppendCsvField sees it, so that quoting covers
      // record, damping and unit as one field.
      std::string name = named.record + " " + std::string(QuantitySymbol(quantity)) + " xi=";
      AppendShortestNumber(name, damping);
      if (!named.unit.empty()) name += " [" + named.unit + "]";
      out += ',';
      AppendCsvField(out, name);
    }
  }
  out += '\n';
  if (!periods) return out;
  for (std::size_t p = 0; p < periods->size(); ++p) {
    AppendShortestNumber(out, (*periods)[p]);
    // Same nesting as the header loop, records outside and dampings inside, so that values stay
    // under their names. Records may have different numbers of dampings.
    for (const NamedSpectrum& named : spectra)
      for (std::size_t d = 0; d < named.spectrum->dampings.size(); ++d) {
        out += ',';
        AppendShortestNumber(out, QuantityValue(named.spectrum->At(d, p), quantity));
      }
    out += '\n';
  }
  return out;
}

}  // namespace nj
