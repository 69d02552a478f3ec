// CSV text of inelastic spectra, on the shortest numbers and the field writer of spectrum_csv.h.
#include "presentation/inelastic_csv.h"

#include <optional>
#include <vector>

#include "platform/shortest_number.h"
#include "presentation/spectrum_csv.h"

namespace nj {
namespace {

// Puts a comma before each value, so the row must already have its first field. A value that is
// absent leaves its comma alone, which keeps the later columns in place: {1, none, 2} gives
// ",1,,2".
void AppendFields(std::string& out, const std::vector<std::optional<double>>& values) {
  for (const std::optional<double>& v : values) {
    out += ',';
    if (v) AppendShortestNumber(out, *v);
  }
}

}  // namespace

// The column order here must stay in step with the lists in AppendInelasticCsvRows, which choose
// their layout by the same two flags.
std::string InelasticCsvHeader(bool ductility, bool energy) {
  std::string h = ductility ? "record,unit,damping,period,hardening,ductility,fy_ratio,Ay,Cy,SD,"
                              "uy,residual,brackets"
                            : "record,unit,damping,period,hardening,fy_ratio,ductility,SD,uy,Ay,"
                              "Cy,residual";
  if (energy) h += ",E_input,E_damping,E_hysteretic,E_strain";
  return h + '\n';
}

// Rows go at the end of `out`, after whatever it holds; the header is the caller's to write.
void AppendInelasticCsvRows(std::string& out, std::string_view record, std::string_view unit,
                            const InelasticSpectrum& s, double hardening, bool ductility,
                            bool energy, bool cy) {
  using Field = std::optional<double>;
  for (std::size_t d = 0; d < s.dampings.size(); ++d)
    for (std::size_t t = 0; t < s.targets.size(); ++t)
      for (std::size_t p = 0; p < s.periods.size(); ++p) {
        const InelasticValues& v = s.At(d, t, p);
        AppendCsvField(out, record);
        out += ',';
        AppendCsvField(out, unit);
        const bool found = v.found;
        // Blanks a result that was not found, so that its number is not taken for a real one.
        const auto f = [&](double x) { return found ? Field(x) : Field(); };
        const Field c = cy && found ? Field(v.Cy) : Field();
        // The target column comes first in each layout: ductility before fy_ratio here, fy_ratio
        // before ductility in the other.
        if (ductility)
          AppendFields(
              out, {s.dampings[d], s.periods[p], hardening, v.ductility, f(v.fy_ratio), f(v.Ay), c,
                    f(v.peak), f(v.uy), f(v.residual), static_cast<double>(v.brackets)});
        else
          AppendFields(out, {s.dampings[d], s.periods[p], hardening, v.fy_ratio, v.ductility,
                             v.peak, v.uy, v.Ay, c, v.residual});
        if (energy) {
          const InelasticEnergies& e = v.energies;
          AppendFields(out, {f(e.input), f(e.damping), f(e.hysteretic), f(e.strain)});
        }
        out += '\n';
      }
}

}  // namespace nj
