// The target in the code's own words: GB 50011's intensity with its design acceleration, the
// earthquake level, the site class and the design group, then αmax, Tg and the time-history
// PGA of Tables 5.1.4-1, 5.1.4-2 and 5.1.2-2.
#include "presentation/target_words.h"

#include <cstdio>

#include "platform/float_text.h"

namespace nj {

namespace {

// Always two decimals, so αmax and Tg keep their trailing zeros: 0.4 becomes "0.40", as the code's
// tables print it.
std::string Fixed2(double v) {
  char buf[32];
  // The size bound cuts a text longer than 31 characters instead of running past buf.
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Gathers the call operators of several lambdas into one overload set, so std::visit picks the
// lambda by the type held. A new kind of target without its own lambda then fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// A target read from a file follows no code, so it gets a bilingual label in place of an edition.
std::string CodeEdition(const TargetSpectrum& target) {
  switch (target.Code()) {
    case DesignCode::kGb50011:
      return "GB 50011-2010 (2016 年版)";
    case DesignCode::kAsce7:
      return "ASCE 7-16";
    case DesignCode::kEc8:
      return "EN 1998-1:2004";
    case DesignCode::kFile:
      return "目标谱文件 Target file";
  }
  // Reached only by a value outside the four cases above.
  return "";
}

std::string TargetInCodeWords(const TargetSpectrum& target) {
  return std::visit(
      Overloaded{
          [](const Gb50011Target& t) {
            // These tables are indexed by the enums' integer values, so their order must follow
            // the enums'. Degrees 7 and 8 appear twice, told apart by the acceleration:
            // intensity=7.5 gives "7度 (0.15g)".
            static constexpr const char* kIntensity[] = {"6度 (0.05g)", "7度 (0.10g)",
                                                         "7度 (0.15g)", "8度 (0.20g)",
                                                         "8度 (0.30g)", "9度 (0.40g)"};
            static constexpr const char* kLevel[] = {"多遇地震", "设防地震", "罕遇地震"};
            static constexpr const char* kSite[] = {"I0", "I1", "II", "III", "IV"};
            static constexpr const char* kGroup[] = {"第一组", "第二组", "第三组"};
            // The group counts from 1 and must be 1 to 3: group 2 reads kGroup[1], "第二组".
            return std::string(kIntensity[static_cast<int>(t.intensity)]) + " " +
                   kLevel[static_cast<int>(t.level)] + ", " + kSite[static_cast<int>(t.site)] +
                   " 类场地, " + kGroup[t.group - 1] + ", αmax " + Fixed2(t.AlphaMax()) + ", Tg " +
                   Fixed2(t.CharacteristicPeriod()) + " s, time-history PGA " +
                   ShortestFloatText(t.TimeHistoryPga()) + " cm/s²";
          },
          [](const Asce7Target& t) {
            // Worked in long double and rounded once to double, which limits rounding residue in
            // the printed text. SDS 1 and SD1 0.6 give T0 0.12 and TS 0.6.
            const double t0 = static_cast<double>(0.2L * t.sd1 / t.sds);
            const double ts = static_cast<double>(static_cast<long double>(t.sd1) / t.sds);
            // The flag changes only the opening words; SDS and SD1 are printed as held, with no
            // 1.5 applied here.
            return std::string(t.mce ? "MCER spectrum (1.5 × design)" : "design spectrum") +
                   ", SDS " + ShortestFloatText(t.sds) + " g, SD1 " + ShortestFloatText(t.sd1) +
                   " g, T0 " + ShortestFloatText(t0) + " s, TS " + ShortestFloatText(ts) +
                   " s, TL " + ShortestFloatText(t.tl) + " s";
          },
          [](const Ec8Target& t) {
            // The letter is counted on from 'A', so the ground enum must run in alphabetical order
            // from 0: C is 2.
            return "Type " + std::to_string(t.type) + " elastic spectrum, ground type " +
                   std::string(1, static_cast<char>('A' + static_cast<int>(t.ground))) + ", ag " +
                   ShortestFloatText(t.ag) + " g (γI " + ShortestFloatText(t.importance) + "), S " +
                   ShortestFloatText(t.S()) + ", TB " + ShortestFloatText(t.TB()) + " s, TC " +
                   ShortestFloatText(t.TC()) + " s, TD " + ShortestFloatText(t.TD()) + " s";
          },
          [](const FileTarget& t) {
            return "target file " + t.path + ", " + std::to_string(t.periods.size()) + " points";
          }},
      target.Curve());
}

}  // namespace nj
