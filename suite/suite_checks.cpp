// The suite checks of GB 50011 §5.1.2, ASCE 7 chapter 16 and EN 1998-1 §3.2.3.1.
#include "suite/suite_checks.h"

#include <algorithm>
#include <cmath>

#include "platform/float_text.h"

namespace nj {

namespace {

constexpr double kCmPerS2PerG = 980.665;  // standard gravity

// Lowers the limit by a relative 1e-12, so a ratio lifted to exactly 0.9 that rounds to a hair
// below it still passes, while 0.8999 fails. NaN compares false and fails.
bool AtLeast(double value, double limit) { return value >= limit * (1 - kCheckRoundingAllowance); }

// What the spectrum checks average: the records', the principal components' or the pairs'
// RotD100 spectra.
std::string MeanStatistic(const SuiteCheckInputs& in, const std::string& quantity) {
  // Pairs are asked about first, so their statistic names RotD100 whatever the number of
  // components is. Kind keeps the same order.
  if (in.pairs) return "RotD100 mean: mean of the pairs' RotD100 " + quantity;
  if (in.components > 1) return "mean of " + quantity + " of the principal components";
  return "mean of " + quantity + " of the records";
}

// The 90 % rule over [from, to]: the lowest mean / target over the grid periods inside it.
SuiteCheck NinetyPercent(const SuiteCheckInputs& in, const std::string& code, double from,
                         double to, const std::string& what) {
  const MatchGrid& g = *in.grid;
  SuiteCheck c;
  c.rule = code + ": suite mean >= 90 % of " + what + " from " + ShortestFloatText(from) + " to " +
           ShortestFloatText(to) + " s";
  c.statistic = MeanStatistic(in, "PSA (g)") + ", lowest ratio to the target";
  // Starting from infinity lets the first finite ratio in the range become the lowest. On a tie
  // the strict comparison below keeps the period met first.
  double lowest = INFINITY;
  double at = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < g.periods.size(); ++i) {
    const double t = g.periods[i];
    // Both ends belong to the range and are compared exactly, without a tolerance.
    if (t < from || t > to) continue;
    ++count;
    const double r = in.mean[i] / g.target[i];
    if (r < lowest) {
      lowest = r;
      at = t;
    }
  }
  // With nothing to compare, pass keeps its default of false, so the check fails rather than
  // passing on an infinite ratio. The return also guards the dereference of find_if further down,
  // which needs at least one period >= from.
  if (count == 0) {
    c.result = "no grid period in that range";
    return c;
  }
  c.pass = AtLeast(lowest, 0.9);
  c.result = "lowest mean/target " + FormatSignificant(lowest, 4) + " at " +
             FormatSignificant(at, 4) + " s";
  // Taking this as the shortest period inside the range, and back() as the longest of the grid,
  // relies on the periods being in ascending order.
  const double first =
      *std::find_if(g.periods.begin(), g.periods.end(), [&](double t) { return t >= from; });
  // The relative 1e-9 keeps a rounded end period from being reported as a gap. For a range from
  // 0.2 s, a grid whose first period inside is 0.25 s gets the remark. It only extends the text:
  // pass still rests on the periods that were found.
  if (first > from * (1 + 1e-9) || g.periods.back() < to * (1 - 1e-9))
    c.result += " (the grid covers only part of the range)";
  return c;
}

std::string Kind(const SuiteCheckInputs& in) {
  return in.pairs ? "pairs" : in.components > 1 ? "sets of components" : "records";
}

// Leaves source empty, so each caller has to set it on the returned check.
SuiteCheck Count(const SuiteCheckInputs& in, const std::string& code, std::size_t least) {
  SuiteCheck c;
  const std::string kind = Kind(in);
  c.rule = code + ": at least " + std::to_string(least) + " " + kind;
  c.result = std::to_string(in.members.size()) + " " + kind;
  c.statistic = "number of " + kind + " in the suite";
  c.pass = in.members.size() >= least;
  return c;
}

constexpr const char* kGbSource = "GB 50011-2010 (2016) §5.1.2";

// GB 50011: 3 records at least; with 3 the envelope of the results is used, with 7 or more the
// mean [U].
SuiteCheck GbCount(const SuiteCheckInputs& in) {
  SuiteCheck c = Count(in, "GB 50011", 3);
  c.rule += " (with 3 to 6 the envelope of the results is used, with 7 or more their mean)";
  const std::size_t n = in.members.size();
  // Below 3 nothing is appended: the check has already failed in Count, and no way of using the
  // results applies.
  if (n >= 7)
    c.result += ": use the mean of the results";
  else if (n >= 3)
    c.result += ": use the envelope of the results";
  c.source = std::string(kGbSource) + " [U: the envelope and mean wording]";
  return c;
}

// GB 50011: real records (recorded, or recorded and adjusted to the spectrum) at least 2/3.
SuiteCheck GbRealShare(const SuiteCheckInputs& in) {
  SuiteCheck c;
  c.rule = "GB 50011: real records at least 2/3 of the suite";
  c.statistic = "real (recorded or adjusted) " + Kind(in) + " / all";
  c.source = kGbSource;
  std::size_t real = 0;
  std::vector<std::string> adjusted;
  for (const CheckedMember& m : in.members) {
    // Artificial outranks adjusted: a member flagged as both counts as artificial and is not
    // listed among the adjusted ones.
    if (!m.artificial) ++real;
    if (m.adjusted && !m.artificial) adjusted.push_back(m.name);
  }
  const std::size_t n = in.members.size();
  // Multiplying across keeps the 2/3 test in whole numbers, free of rounding. Of 7 members, 5 real
  // pass (15 >= 14) and 4 fail (12 < 14). The n > 0 term is needed because an empty suite would
  // otherwise pass as 0 >= 0.
  c.pass = n > 0 && 3 * real >= 2 * n;
  c.result = std::to_string(real) + " real, " + std::to_string(n - real) + " artificial of " +
             std::to_string(n);
  if (!adjusted.empty()) {
    c.result += "; adjusted (counted as real):";
    for (std::size_t k = 0; k < adjusted.size(); ++k)
      c.result += std::string(k ? ", " : " ") + adjusted[k];
  }
  return c;
}

// GB 50011 Table 5.1.2-2: each record scaled to the time-history PGA (or the one given).
SuiteCheck GbScaledPga(const SuiteCheckInputs& in) {
  SuiteCheck c;
  const std::optional<double> table = in.target->ScalingPga();
  // A PGA given by the caller takes precedence over the table's. With neither, the aim is 0 and so
  // is the tolerance below, so any member with motion is reported as off.
  const double aim = in.given_pga_g.value_or(table.value_or(0));
  const std::string aim_text = FormatSignificant(aim * kCmPerS2PerG, 4) + " cm/s2";
  const std::string named = in.given_pga_g ? "the PGA given, " : "the table's, ";
  c.rule = "GB 50011: each record's scaled PGA equals " + named + aim_text;
  c.statistic =
      in.components > 1 ? "scaled PGA of each principal component" : "scaled PGA of each record";
  c.source = std::string(kGbSource) + ", Table 5.1.2-2";
  std::vector<std::string> off;
  double lowest = INFINITY, highest = -INFINITY;
  for (const CheckedMember& m : in.members) {
    lowest = std::min(lowest, m.scaled_pga_g);
    highest = std::max(highest, m.scaled_pga_g);
    // The negated form makes a NaN PGA count as off, which a plain > would let through. The
    // tolerance is relative to the aim: near 70 cm/s2 it is 7e-8 cm/s2.
    if (!(std::abs(m.scaled_pga_g - aim) <= kPgaCheckTolerance * aim)) off.push_back(m.name);
  }
  // An empty suite has no member off the aim, so it must be failed explicitly.
  c.pass = !in.members.empty() && off.empty();
  const std::string found = lowest == highest
                                ? FormatSignificant(lowest * kCmPerS2PerG, 4) + " cm/s2"
                                : FormatSignificant(lowest * kCmPerS2PerG, 4) + " to " +
                                      FormatSignificant(highest * kCmPerS2PerG, 4) + " cm/s2";
  // A lift multiplies every factor and so moves the PGAs off the aim: 1.75 on records scaled to 70
  // cm/s2 gives 122.5. The result then names the lift beside both values, to show where the
  // difference comes from.
  if (in.lift != 1)
    c.result = "lift " + FormatSignificant(in.lift, 4) + ": PGA " + found + ", " +
               (in.given_pga_g ? "given " : "table ") + aim_text;
  else
    c.result = "PGA " + found;
  if (!off.empty()) c.result += "; " + std::to_string(off.size()) + " not at " + aim_text;
  return c;
}

}  // namespace

// The 15 s floor governs up to T1 = 3 s: T1 = 1 s asks 15 s, T1 = 4 s asks 20 s. FactorMembers in
// suite_match.cpp screens with this same function, so screening and check share one limit.
double Gb50011LeastDuration(double t1) { return std::max(5 * t1, 15.0); }

// Dispatches on the target's code and returns the checks in a fixed order, which the tests index
// by position. The target and grid pointers must be set, and the mean must have one value per grid
// period.
std::vector<SuiteCheck> CheckSuite(const SuiteCheckInputs& in) {
  std::vector<SuiteCheck> checks;
  const MatchGrid& g = *in.grid;
  // Read before the switch, so at least one structure period is required for every code, even
  // those that do not use T1.
  const double t1 = in.structure_periods[0];
  switch (in.target->Code()) {
    case DesignCode::kGb50011: {
      checks.push_back(GbCount(in));
      checks.push_back(GbRealShare(in));
      for (std::size_t k = 0; k < in.structure_periods.size(); ++k) {
        // principal[k] is the grid index of the k-th structure period, so the two lists must run
        // in the same order.
        const std::size_t i = g.principal[k];
        const double ratio = in.mean[i] / g.target[i];
        SuiteCheck c;
        c.rule = "GB 50011: suite mean within 20 % of alpha at T" + std::to_string(k + 1) + " = " +
                 ShortestFloatText(g.periods[i]) + " s";
        c.result = "mean " + FormatSignificant(in.mean[i], 4) + " g, alpha " +
                   FormatSignificant(g.target[i], 4) + ", ratio " + FormatSignificant(ratio, 4);
        c.statistic = MeanStatistic(in, "alpha (scaled PSA in g)");
        c.source = std::string(kGbSource) + " and its commentary";
        c.pass = ratio >= 0.8 && ratio <= 1.2;
        checks.push_back(c);
      }
      checks.push_back(GbScaledPga(in));
      const double least = Gb50011LeastDuration(t1);
      for (const CheckedMember& m : in.members) {
        SuiteCheck c;
        c.rule = "GB 50011: effective duration of " + m.name + " >= 5*T1 and 15 s (" +
                 ShortestFloatText(least) + " s)";
        c.result = FormatSignificant(m.effective_duration, 4) + " s";
        // With components, Measure in suite_match.cpp has already reduced the duration to the
        // shortest one; the text only states that.
        c.statistic = std::string(in.components > 1 ? "the shortest component's " : "") +
                      "time from the first to the last |a| >= 10 % of the PGA";
        c.source = "GB 50011-2010 §5.1.2 commentary (5-10 T1); JGJ 3-2010 (15 s) [U]";
        c.pass = m.effective_duration >= least;
        checks.push_back(c);
      }
      break;
    }
    case DesignCode::kAsce7: {
      SuiteCheck c = NinetyPercent(in, "ASCE 7", g.range.from, g.range.to, "the target");
      c.source = "ASCE 7-16 §16.2.3";
      checks.push_back(c);
      checks.push_back(Count(in, "ASCE 7", 11));
      checks.back().source = "ASCE 7-16 §16.2.2";
      break;
    }
    case DesignCode::kEc8: {
      // The upper end is cut at the longest period the target covers. With T1 = 1 s and a spectrum
      // reaching 4 s the range is 0.2 to 2 s; with T1 = 2.5 s it is 0.5 to 4 s instead of 5 s.
      SuiteCheck c =
          NinetyPercent(in, "EN 1998-1", t1 / 5, std::min(2 * t1, in.target->LongestPeriod()),
                        "the elastic spectrum");
      c.source = "EN 1998-1:2004 §3.2.3.1.2";
      checks.push_back(c);
      // The curve must hold an Ec8Target whenever the code is kEc8, since std::get throws on a
      // variant holding another type.
      const double ags = std::get<Ec8Target>(in.target->Curve()).GroundPga();
      SuiteCheck p;
      p.rule = "EN 1998-1: mean PGA >= ag*S = " + FormatSignificant(ags, 4) + " g";
      p.result = "mean PGA " + FormatSignificant(in.mean_pga_g, 4) + " g";
      p.statistic = "mean of the scaled PGAs (the zero-period values)";
      p.source = "EN 1998-1:2004 §3.2.3.1.2";
      p.pass = AtLeast(in.mean_pga_g, ags);
      checks.push_back(p);
      checks.push_back(Count(in, "EN 1998-1", 3));
      checks.back().source = "EN 1998-1:2004 §3.2.3.1.2";
      break;
    }
    // A target file brings no rule on the number of records, so this is its only check.
    case DesignCode::kFile: {
      SuiteCheck c = NinetyPercent(in, "Target file", g.range.from, g.range.to, "the target");
      c.source = "the 90 % rule of ASCE 7 and EN 1998-1, applied to the target file";
      checks.push_back(c);
      break;
    }
  }
  return checks;
}

// Since pass defaults to false, a check that was never decided counts as failed.
std::string CheckSummary(std::span<const SuiteCheck> checks) {
  const std::size_t failed = static_cast<std::size_t>(
      std::count_if(checks.begin(), checks.end(), [](const SuiteCheck& c) { return !c.pass; }));
  return std::to_string(failed) + " of " + std::to_string(checks.size()) + " checks failed";
}

}  // namespace nj
