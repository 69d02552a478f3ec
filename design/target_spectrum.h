// A target (design) spectrum, given as one text, the same on the command line, in the window
// and in output files:
//   gb50011,intensity=6|7|7.5|8|8.5|9,level=frequent|fortification|rare,site=I0|I1|II|III|IV,
//           group=1|2|3                                  GB 50011 alpha(T)   (gb50011.h)
//   asce7,sds=X,sd1=Y,tl=Z[,mce]                          ASCE 7 design Sa    (asce7.h)
//   ec8,type=1|2,ground=A|B|C|D|E,ag=X[,importance=Y]     EN 1998-1 Se(T)     (ec8.h)
//   file=PATH                                             two columns T, SA   (file_target.h)
// Values are spectral accelerations in g (for GB 50011 that is alpha).
//
// Where a target has values: GB 50011 from 0 to 6.0 s, EN 1998-1 from 0 to 4 s, ASCE 7 from 0
// on, a file between its first and last period. Periods outside are left out by the callers,
// with the target's Note() saying why.
//
// Damping: ASCE 7 is defined at 5 % only and refuses another; GB 50011 and EN 1998-1 adjust for
// it; a file's values are used as given.
//
// Errors (platform/error.h): a malformed text names the key and the values it takes; the file
// target's reading errors; Value() outside the defined range or at a refused damping.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "design/asce7.h"
#include "design/ec8.h"
#include "design/file_target.h"
#include "design/gb50011.h"

namespace nj {

enum class DesignCode { kGb50011, kAsce7, kEc8, kFile };

class TargetSpectrum {
 public:
  // Parses the text; a file target reads its file now.
  static TargetSpectrum Parse(std::string_view text);

  const std::string& Text() const { return text_; }
  DesignCode Code() const;
  // "GB 50011", "ASCE 7", "EN 1998-1", "file".
  std::string CodeName() const;
  // One line describing the curve's parameters ("alpha_max 0.16, Tg 0.35 s"...).
  std::string Description() const;

  // The shortest and longest periods with a value, s (the longest is +infinity for ASCE 7).
  double ShortestPeriod() const;
  double LongestPeriod() const;
  bool Defined(double period) const {
    return period >= ShortestPeriod() && period <= LongestPeriod();
  }
  // Why periods beyond the defined range have no value; empty for ASCE 7.
  std::string Note() const;

  // Raises the usage error when the target refuses this damping ratio (ASCE 7 at anything but
  // 0.05) or the ratio is outside [0, 1).
  void CheckDamping(double damping) const;
  // The spectral acceleration in g at a period (s) and damping ratio. Error when the period is
  // not Defined() or the damping is refused.
  double Value(double period, double damping) const;

  // The peak ground acceleration the code asks the records to be scaled to, in g, when it
  // gives one: GB 50011's Table 5.1.2-2 value (cm/s^2) / 980.665 (standard gravity).
  // Empty otherwise.
  std::optional<double> ScalingPga() const;

  const std::variant<Gb50011Target, Asce7Target, Ec8Target, FileTarget>& Curve() const {
    return curve_;
  }

 private:
  std::string text_;
  std::variant<Gb50011Target, Asce7Target, Ec8Target, FileTarget> curve_;
};

}  // namespace nj
