// ASCE 7 design response spectrum (7-16 §11.4.6; the two-period spectrum of 7-22), in g:
//   T < T0          SDS (0.4 + 0.6 T / T0)      T0 = 0.2 SD1 / SDS
//   T0 <= T <= TS   SDS                         TS = SD1 / SDS
//   TS < T <= TL    SD1 / T
//   T > TL          SD1 TL / T^2
// The MCE_R spectrum ("mce") is 1.5 times the design spectrum. Defined at 5 % damping only.
#pragma once

namespace nj {

class TargetSettings;

struct Asce7Target {
  double sds = 0, sd1 = 0, tl = 0;  // g, g, s
  bool mce = false;

  double Sa(double period) const;  // period >= 0
};

// Reads sds=, sd1=, tl= (required, positive) and the bare word mce.
Asce7Target ReadAsce7(TargetSettings& settings);

}  // namespace nj
