// The spectrum window's inelastic views, without the window: their fields read into the
// inelastic engine's options, and the curves drawn from its spectra.
//
//   等延性谱 Constant ductility: for each damping and target ductility μ, A_y (the record's
//            unit), C_y = A_y/g (unit known) or R_y = f_0/f_y against T; a target no strength
//            of the scan reaches leaves that period out of its curve.
//   等强度谱 Constant strength: for each damping and normalised strength f_y/f_0, μ against T.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inelastic/inelastic_spectrum.h"
#include "records/record.h"

namespace nj {

enum class InelasticKind { kDuctility, kStrength };
enum class DuctilityOrdinate { kAy, kCy, kRy };

struct InelasticTexts {
  std::string targets = "1 2 4 8";  // ductilities, or strengths f_y/f_0 ("1 0.5 0.25")
  std::string hardening = "0";
  bool newmark = false;
};

struct InelasticReading {
  std::vector<double> targets;
  double hardening = 0;
  InelasticMethod method = InelasticMethod::kExact;
  std::string note;  // empty when the fields read
};

InelasticReading ReadInelasticTexts(InelasticKind kind, const InelasticTexts& texts);

// The standard gravity in the numbers of a record of `unit` multiplied by `scale`; 0 when the
// unit is unknown.
double GravityInScaledUnits(AccelerationUnit unit, double scale);

struct InelasticCurve {
  std::string name;  // "μ = 2, ξ = 0.05" or "fy/f0 = 0.5, ξ = 0.05"
  std::vector<double> periods, values;
};

// One curve per damping and target, in the spectrum's order.
std::vector<InelasticCurve> InelasticCurves(const InelasticSpectrum& spectrum, InelasticKind kind,
                                            DuctilityOrdinate ordinate);

// The ordinate's axis label: "A_y 屈服强度 yield strength (g)", "C_y 屈服强度系数 yield
// strength coefficient", "R_y 强度折减系数 strength reduction factor", "μ 延性 ductility".
std::string InelasticAxisLabel(InelasticKind kind, DuctilityOrdinate ordinate,
                               AccelerationUnit unit, double scale);

}  // namespace nj
