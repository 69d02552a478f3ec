// The suite checks of GB 50011 §5.1.2, ASCE 7 chapter 16 and EN 1998-1 §3.2.3.1.
#include "suite/suite_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/float_text.h"

namespace nj {

namespace {

std::string Num(double v) { return ShortestFloatText(v); }

// A ratio or value for reading, 4 significant digits ("0.9532").
std::string Short(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

bool AtLeast(double value, double limit) { return value >= limit * (1 - kCheckRoundingAllowance); }

// The 90 % rule over [from, to]: the lowest mean / target over the grid periods inside it.
SuiteCheck NinetyPercent(const SuiteCheckInputs& in, const std::string& code, double from,
                         double to, const std::string& what) {
  const MatchGrid& g = *in.grid;
  SuiteCheck c;
  c.rule =
      code + ": suite mean >= 90 % of " + what + " from " + Num(from) + " to " + Num(to) + " s";
  double lowest = INFINITY;
  double at = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < g.periods.size(); ++i) {
    const double t = g.periods[i];
    if (t < from || t > to) continue;
    ++count;
    const double r = in.mean[i] / g.target[i];
    if (r < lowest) {
      lowest = r;
      at = t;
    }
  }
  if (count == 0) {
    c.result = "no grid period in that range";
    return c;
  }
  c.pass = AtLeast(lowest, 0.9);
  c.result = "lowest mean/target " + Short(lowest) + " at " + Short(at) + " s";
  const double first =
      *std::find_if(g.periods.begin(), g.periods.end(), [&](double t) { return t >= from; });
  if (first > from * (1 + 1e-9) || g.periods.back() < to * (1 - 1e-9))
    c.result += " (the grid covers only part of the range)";
  return c;
}

SuiteCheck Count(const SuiteCheckInputs& in, const std::string& code, std::size_t least) {
  SuiteCheck c;
  const std::string kind = in.pairs ? "pairs" : "records";
  c.rule = code + ": at least " + std::to_string(least) + " " + kind;
  c.result = std::to_string(in.durations.size()) + " " + kind;
  c.pass = in.durations.size() >= least;
  return c;
}

}  // namespace

std::vector<SuiteCheck> CheckSuite(const SuiteCheckInputs& in) {
  std::vector<SuiteCheck> checks;
  const MatchGrid& g = *in.grid;
  const double t1 = in.structure_periods[0];
  switch (in.target->Code()) {
    case DesignCode::kGb50011: {
      for (std::size_t k = 0; k < in.structure_periods.size(); ++k) {
        const std::size_t i = g.principal[k];
        const double ratio = in.mean[i] / g.target[i];
        SuiteCheck c;
        c.rule = "GB 50011: suite mean within 20 % of alpha at T" + std::to_string(k + 1) + " = " +
                 Num(g.periods[i]) + " s";
        c.result = "mean " + Short(in.mean[i]) + " g, alpha " + Short(g.target[i]) + ", ratio " +
                   Short(ratio);
        c.pass = ratio >= 0.8 && ratio <= 1.2;
        checks.push_back(c);
      }
      const double least = std::max(5 * t1, 15.0);
      for (const auto& [name, duration] : in.durations) {
        SuiteCheck c;
        c.rule =
            "GB 50011: effective duration of " + name + " >= 5*T1 and 15 s (" + Num(least) + " s)";
        c.result = Short(duration) + " s";
        c.pass = duration >= least;
        checks.push_back(c);
      }
      break;
    }
    case DesignCode::kAsce7:
      checks.push_back(NinetyPercent(in, "ASCE 7", g.range.from, g.range.to, "the target"));
      checks.push_back(Count(in, "ASCE 7", 11));
      break;
    case DesignCode::kEc8: {
      checks.push_back(NinetyPercent(in, "EN 1998-1", t1 / 5,
                                     std::min(2 * t1, in.target->LongestPeriod()),
                                     "the elastic spectrum"));
      const double ags = std::get<Ec8Target>(in.target->Curve()).GroundPga();
      SuiteCheck c;
      c.rule = "EN 1998-1: mean PGA >= ag*S = " + Short(ags) + " g";
      c.result = "mean PGA " + Short(in.mean_pga_g) + " g";
      c.pass = AtLeast(in.mean_pga_g, ags);
      checks.push_back(c);
      checks.push_back(Count(in, "EN 1998-1", 3));
      break;
    }
    case DesignCode::kFile:
      checks.push_back(NinetyPercent(in, "Target file", g.range.from, g.range.to, "the target"));
      break;
  }
  return checks;
}

}  // namespace nj
