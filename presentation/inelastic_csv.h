// Inelastic spectra as CSV text (the writer of nj-sdof-spectrum --ductility and --strength),
// with the shortest numbers of platform/shortest_number.h and the quoting of spectrum_csv.h:
//
//   record,unit,damping,period,hardening,ductility,fy_ratio,Ay,Cy,SD,uy,residual,brackets
//   record,unit,damping,period,hardening,fy_ratio,ductility,SD,uy,Ay,Cy,residual   (strength)
//
// and with energies ",E_input,E_damping,E_hysteretic,E_strain" at the end of each. One row per
// damping, target and period, in that order of nesting (dampings outer). Cy is empty when the
// record's unit is unknown; a ductility no strength reaches leaves every field after
// `ductility` empty but `brackets` (0). SD, uy and residual in unit*s^2, Ay in unit, energies
// per unit mass in unit^2*s^2.
#pragma once

#include <string>
#include <string_view>

#include "inelastic/inelastic_spectrum.h"

namespace nj {

std::string InelasticCsvHeader(bool ductility, bool energy);

// `cy` says whether the C_y column holds numbers.
void AppendInelasticCsvRows(std::string& out, std::string_view record, std::string_view unit,
                            const InelasticSpectrum& spectrum, double hardening, bool ductility,
                            bool energy, bool cy);

}  // namespace nj
