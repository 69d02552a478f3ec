// Parsing a target text and evaluating the chosen code's curve.
#include "design/target_spectrum.h"

#include <cmath>
#include <limits>

#include "design/target_text.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "records/acceleration_unit.h"

namespace nj {

namespace {

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// picks the lambda by the type the variant holds. A curve type that no lambda accepts does not
// compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets Overloaded{...} deduce its base classes from the lambdas, whose types cannot be written
// out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// Splits the text, then lets the reader for its code take the settings and fill the curve. A
// default TargetSpectrum already holds a Gb50011Target, so a text that matches no code must end in
// Fail and not reach the return.
TargetSpectrum TargetSpectrum::Parse(std::string_view text) {
  SplitTarget split = SplitTargetText(text);
  TargetSpectrum target;
  target.text_ = std::string(text);
  TargetSettings& settings = split.settings;
  if (split.code == "gb50011") {
    target.curve_ = ReadGb50011(settings);
  } else if (split.code == "asce7") {
    target.curve_ = ReadAsce7(settings);
  } else if (split.code == "ec8") {
    target.curve_ = ReadEc8(settings);
  } else if (split.code == "file") {
    // "file" alone, or followed by other settings, names no file.
    const std::string* path = settings.Find("file", "PATH");
    // Relies on Fail not returning, as path is dereferenced next.
    if (path == nullptr || path->empty()) settings.Fail("file takes a path, file=PATH");
    target.curve_ = ReadFileTarget(*path);
  } else {
    settings.Fail("unknown code \"" + split.code +
                  "\"; the codes are gb50011, asce7 and ec8, or file=PATH");
  }
  return target;
}

// Casts the variant's index, so DesignCode must list the codes in the order of the variant's
// types. The names in CodeName depend on the same order.
DesignCode TargetSpectrum::Code() const { return static_cast<DesignCode>(curve_.index()); }

std::string TargetSpectrum::CodeName() const {
  constexpr const char* kNames[] = {"GB 50011", "ASCE 7", "EN 1998-1", "file"};
  return kNames[curve_.index()];
}

std::string TargetSpectrum::Description() const {
  return std::visit(
      Overloaded{[](const Gb50011Target& t) {
                   return "GB 50011 seismic influence coefficient: alpha_max " +
                          ShortestFloatText(t.AlphaMax()) + ", Tg " +
                          ShortestFloatText(t.CharacteristicPeriod()) + " s, time-history PGA " +
                          ShortestFloatText(t.TimeHistoryPga()) + " cm/s2";
                 },
                 [](const Asce7Target& t) {
                   // The corner periods are worked out again as in Asce7Target::Sa, which keeps
                   // them local: SDS 1 and SD1 0.6 give T0 0.12 s and TS 0.6 s. A change to one
                   // place must be made in both.
                   const double t0 = static_cast<double>(0.2L * t.sd1 / t.sds);
                   const double ts = static_cast<double>(static_cast<long double>(t.sd1) / t.sds);
                   // SDS and SD1 are printed as entered even for the MCER curve; the factor 1.5 is
                   // applied in Sa alone.
                   return std::string(t.mce ? "ASCE 7 MCER spectrum (1.5 x design)"
                                            : "ASCE 7 design spectrum") +
                          ": SDS " + ShortestFloatText(t.sds) + " g, SD1 " +
                          ShortestFloatText(t.sd1) + " g, T0 " + ShortestFloatText(t0) + " s, TS " +
                          ShortestFloatText(ts) + " s, TL " + ShortestFloatText(t.tl) + " s";
                 },
                 [](const Ec8Target& t) {
                   return "EN 1998-1 elastic spectrum type " + std::to_string(t.type) +
                          ", ground " +
                          std::string(1, static_cast<char>('A' + static_cast<int>(t.ground))) +
                          ": ag " + ShortestFloatText(t.ag) + " g x importance " +
                          ShortestFloatText(t.importance) + ", S " + ShortestFloatText(t.S()) +
                          ", TB " + ShortestFloatText(t.TB()) + " s, TC " +
                          ShortestFloatText(t.TC()) + " s, TD " + ShortestFloatText(t.TD()) +
                          " s, ag*S " + ShortestFloatText(t.GroundPga()) + " g";
                 },
                 [](const FileTarget& t) {
                   // front() and back() need a point to exist; ParseFileTarget refuses a file with
                   // fewer than two.
                   return "Target file " + t.path + ": " + std::to_string(t.periods.size()) +
                          " points from " + ShortestFloatText(t.periods.front()) + " to " +
                          ShortestFloatText(t.periods.back()) + " s, log-log interpolation";
                 }},
      curve_);
}

double TargetSpectrum::ShortestPeriod() const {
  if (const auto* f = std::get_if<FileTarget>(&curve_)) return f->periods.front();
  return 0;
}

double TargetSpectrum::LongestPeriod() const {
  switch (Code()) {
    case DesignCode::kGb50011:
      return kGb50011LongestPeriod;
    case DesignCode::kAsce7:
      // Infinity keeps the upper test in Defined true for every long period, so ASCE 7 needs no
      // case of its own there.
      return std::numeric_limits<double>::infinity();
    case DesignCode::kEc8:
      return kEc8LongestPeriod;
    case DesignCode::kFile:
      return std::get<FileTarget>(curve_).periods.back();
  }
  return 0;
}

std::string TargetSpectrum::Note() const {
  switch (Code()) {
    case DesignCode::kGb50011:
      return "GB 50011 gives no seismic influence coefficient above 6.0 s (the code asks for "
             "special study there): longer periods are left out.";
    case DesignCode::kAsce7:
      return "";
    case DesignCode::kEc8:
      return "The EN 1998-1 elastic spectrum is given up to 4 s: longer periods are left out.";
    case DesignCode::kFile:
      return "The target file has values from " + ShortestFloatText(ShortestPeriod()) + " to " +
             ShortestFloatText(LongestPeriod()) + " s: periods outside are left out.";
  }
  return "";
}

void TargetSpectrum::CheckDamping(double damping) const {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(damping >= 0 && damping < 1))
    throw Error("The damping ratio must be at least 0 and below 1, not " +
                ShortestFloatText(damping));
  // An exact comparison: 0.05 read from text is the same double as this literal, but a computed
  // ratio that is off in its last bit is refused.
  if (Code() == DesignCode::kAsce7 && damping != 0.05)
    throw Error("Target \"" + text_ +
                "\": the ASCE 7 spectrum is defined at 5 % damping only "
                "(damping 0.05), not " +
                ShortestFloatText(damping));
}

// Both checks come before the curve is called, because the curves do not test their arguments:
// FileTarget::Sa would index outside its points for a period beyond them. When damping and period
// are both wrong, the damping is reported. A negative or NaN period is not Defined and ends in the
// second error.
double TargetSpectrum::Value(double period, double damping) const {
  CheckDamping(damping);
  if (!Defined(period))
    throw Error("Target \"" + text_ + "\" has no value at " + ShortestFloatText(period) + " s. " +
                Note());
  // Only the GB 50011 and EN 1998-1 curves take the damping.
  return std::visit(Overloaded{[&](const Gb50011Target& t) { return t.Alpha(period, damping); },
                               [&](const Asce7Target& t) { return t.Sa(period); },
                               [&](const Ec8Target& t) { return t.Se(period, damping); },
                               [&](const FileTarget& t) { return t.Sa(period); }},
                    curve_);
}

// The table is in cm/s^2, so dividing by standard gravity in the same unit gives g: a rare
// earthquake at intensity 8 has 400 cm/s^2, about 0.408 g.
std::optional<double> TargetSpectrum::ScalingPga() const {
  if (const auto* gb = std::get_if<Gb50011Target>(&curve_))
    return gb->TimeHistoryPga() / kStandardGravityCmPerS2;
  return std::nullopt;
}

}  // namespace nj
