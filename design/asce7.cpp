// ASCE 7 two-period design spectrum, evaluated at extended precision and rounded once.
#include "design/asce7.h"

#include "design/target_text.h"

namespace nj {

// For sds = 1 and sd1 = 0.5, T0 is 0.1 s and TS 0.5 s: a period of 0.05 s gives 0.4 + 0.3 = 0.7 g,
// and 1 s gives 0.5 g when tl is at least 1.
double Asce7Target::Sa(double period) const {
  const long double sds_x = sds, sd1_x = sd1, tl_x = tl, t = period;
  // The L suffix matters: a plain 0.2 would bring in its rounding to double.
  const long double t0 = 0.2L * sd1_x / sds_x;
  const long double ts = sd1_x / sds_x;
  long double sa;
  // Both formulas give sds at T0, so the side that takes the equality does not matter.
  if (t < t0) {
    sa = sds_x * (0.4L + 0.6L * t / t0);
  } else if (t <= ts) {
    sa = sds_x;
  } else if (t <= tl_x) {
    sa = sd1_x / t;
  } else {
    sa = sd1_x * tl_x / (t * t);
  }
  if (mce) sa *= 1.5L;
  return static_cast<double>(sa);
}

Asce7Target ReadAsce7(TargetSettings& settings) {
  constexpr std::string_view kG = "a positive number in g";
  constexpr std::string_view kS = "a positive number of seconds";
  Asce7Target target;
  // Spectral accelerations of at most 100 g: beyond any ground motion, and a bound that keeps
  // the curve (1.5 times SDS for the MCE) and the suites scaled to it within range.
  target.sds = settings.PositiveNumber("sds", settings.Require("sds", kG), kG, 100);
  target.sd1 = settings.PositiveNumber("sd1", settings.Require("sd1", kG), kG, 100);
  target.tl = settings.PositiveNumber("tl", settings.Require("tl", kS), kS);
  target.mce = settings.Flag("mce");
  settings.RejectUnused("asce7", "sds, sd1, tl and the word mce");
  return target;
}

}  // namespace nj
