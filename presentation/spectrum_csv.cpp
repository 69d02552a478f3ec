// CSV text of response spectra: shortest round-trip numbers (platform/shortest_number.h), RFC
// 4180 quoting.
#include "presentation/spectrum_csv.h"

#include <initializer_list>

namespace nj {
void AppendCsvField(std::string& out, std::string_view text) {
  // Text without any of these characters, empty text included, is written as it is.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    // A quote inside is written twice: a"b becomes "a""b" with its outer quotes.
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

namespace {

// Writes the four leading columns without a comma after the last; AppendNumbers puts one before
// each of its values and ends the line, so the two must be called in this order.
void AppendRowStart(std::string& out, std::string_view record, std::string_view unit,
                    double damping, double period) {
  AppendCsvField(out, record);
  out += ',';
  AppendCsvField(out, unit);
  out += ',';
  AppendShortestNumber(out, damping);
  out += ',';
  AppendShortestNumber(out, period);
}

void AppendNumbers(std::string& out, std::initializer_list<double> values) {
  for (double v : values) {
    out += ',';
    AppendShortestNumber(out, v);
  }
  out += '\n';
}

}  // namespace

std::string ScaledUnitText(std::string_view unit, double scale) {
  std::string text(unit);
  // An exact comparison: any other scale, however close to 1, is shown.
  if (scale == 1) return text;
  text += '*';
  AppendShortestNumber(text, scale);
  return text;
}

void AppendSpectrumCsvRows(std::string& out, std::string_view record, std::string_view unit,
                           const Spectrum& spectrum) {
  // Two dampings and three periods give six rows; if either list is empty, nothing is appended.
  for (std::size_t d = 0; d < spectrum.dampings.size(); ++d)
    for (std::size_t p = 0; p < spectrum.periods.size(); ++p) {
      const SpectrumValues& v = spectrum.At(d, p);
      AppendRowStart(out, record, unit, spectrum.dampings[d], spectrum.periods[p]);
      // The order must match kSpectrumCsvHeader: four leading columns and these eight make its
      // twelve.
      AppendNumbers(out, {v.SD, v.SV, v.SA, v.PSV, v.PSA, v.time_SD, v.time_SV, v.time_SA});
    }
}

void AppendRotDCsvRows(std::string& out, std::string_view record, std::string_view unit,
                       const RotDSpectrum& spectrum) {
  for (std::size_t d = 0; d < spectrum.dampings.size(); ++d)
    for (std::size_t p = 0; p < spectrum.periods.size(); ++p) {
      const RotDValues& v = spectrum.At(d, p);
      AppendRowStart(out, record, unit, spectrum.dampings[d], spectrum.periods[p]);
      // These four follow the order of the last four names in kRotDCsvHeader.
      AppendNumbers(out, {v.SD_RotD50, v.SD_RotD100, v.PSA_RotD50, v.PSA_RotD100});
    }
}

std::string SpectrumCsv(std::string_view record, std::string_view unit, const Spectrum& spectrum) {
  // The header constant ends with its own line feed, so the rows follow directly.
  std::string out(kSpectrumCsvHeader);
  AppendSpectrumCsvRows(out, record, unit, spectrum);
  return out;
}

std::string RotDCsv(std::string_view record, std::string_view unit, const RotDSpectrum& spectrum) {
  std::string out(kRotDCsvHeader);
  AppendRotDCsvRows(out, record, unit, spectrum);
  return out;
}

}  // namespace nj
