// Matching a suite: spectra of every record (pair) on the grid, factors, selection, lift,
// mean and checks.
#include "suite/suite_match.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

#include "measures/peak_motion.h"
#include "measures/strong_motion_duration.h"
#include "platform/checked_float.h"
#include "platform/core_count.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "spectra/parallel_work.h"
#include "spectra/rotd_spectrum.h"
#include "spectra/spectrum.h"
#include "suite/gravity_units.h"

namespace nj {

namespace {

// Where the suite's arithmetic is extended: the means and the products of a factor are
// evaluated in the x87 extended format (platform/checked_float.h) and rounded once to a double
// when stored. Unlike StoreDouble, Stored raises nothing: a value beyond the range is named by
// the check of the whole result, with the suite's own message.
Ext Wide(double v) { return v; }
Ext Wide(std::size_t n) { return static_cast<Ext>(n); }
double Stored(Ext v) { return static_cast<double>(v); }

// The members: one per record, one per pair with rotd, one per group with components. A pair
// whose records are not sampled together or differ in unit is left out (named), the others
// kept.
std::vector<SuiteMember> Members(std::span<const SuiteRecord> records, const SuiteOptions& o,
                                 std::vector<LeftOutMember>& left_out) {
  std::vector<SuiteMember> members;
  if (o.components < 1 || o.components > 3)
    throw Error("Components are taken 2 (H1 H2) or 3 (H1 H2 V) at a time, not " +
                std::to_string(o.components));
  if (o.rotd && o.components > 1)
    throw Error("RotD pairs and components scaled 1 : 0.85 : 0.65 cannot be asked together");
  if (o.rotd && records.size() % 2 != 0)
    throw Error("RotD takes the records in pairs: " + std::to_string(records.size()) +
                " records cannot be paired");
  const std::size_t step = o.rotd ? 2 : static_cast<std::size_t>(o.components);
  if (records.size() % step != 0)
    throw Error("Components are taken " + std::to_string(step) + " at a time: " +
                std::to_string(records.size()) + " records do not make whole groups");
  for (std::size_t i = 0; i < records.size(); i += step) {
    SuiteMember m;
    m.name = records[i].name;
    m.unit = records[i].unit;
    for (std::size_t k = i; k < i + step; ++k) {
      const SuiteRecord& b = records[k];
      GravityInUnitOf(b.unit, b.name);
      if (k > i) m.name += "+" + b.name;
      m.records.push_back(k);
      if (b.origin == SuiteOrigin::kArtificial) m.origin = SuiteOrigin::kArtificial;
      if (b.origin == SuiteOrigin::kAdjusted && m.origin != SuiteOrigin::kArtificial)
        m.origin = SuiteOrigin::kAdjusted;
    }
    if (o.rotd) {
      const SuiteRecord& a = records[i];
      const SuiteRecord& b = records[i + 1];
      if (b.unit != a.unit) {
        left_out.push_back({m.name, m.records,
                            "The pair \"" + a.name + "\" and \"" + b.name +
                                "\" have different units of acceleration"});
        continue;
      }
      if (b.dt != a.dt || b.samples.size() != a.samples.size()) {
        left_out.push_back({m.name, m.records,
                            "The pair \"" + a.name + "\" and \"" + b.name +
                                "\" are not sampled together (same dt and number of samples)"});
        continue;
      }
    }
    members.push_back(std::move(m));
  }
  return members;
}

// PSA (g) on the grid, PGA (g) and effective duration of one member. With components the
// principal is found first, by PGA, and only its spectrum is computed.
void Measure(SuiteMember& m, std::span<const SuiteRecord> records, const MatchGrid& grid,
             const SuiteOptions& o, int threads) {
  const bool components = o.components > 1;
  m.component_pga_g.clear();
  double duration = 0;
  for (std::size_t k = 0; k < m.records.size(); ++k) {
    const SuiteRecord& rec = records[m.records[k]];
    m.component_pga_g.push_back(PeakGroundAcceleration(rec.samples).value /
                                GravityInUnitOf(rec.unit, rec.name));
    const double d = EffectiveDuration(rec.samples, rec.dt);
    duration = k == 0 ? d : components ? std::min(duration, d) : std::max(duration, d);
  }
  m.effective_duration = duration;
  m.principal = 0;
  if (components && !o.principal_first && m.component_pga_g[1] > m.component_pga_g[0])
    m.principal = 1;
  m.pga_g = components ? m.component_pga_g[m.principal]
                       : *std::max_element(m.component_pga_g.begin(), m.component_pga_g.end());

  const SuiteRecord& a = records[m.records[m.principal]];
  const double g = GravityInUnitOf(a.unit, a.name);
  SpectrumOptions so;
  so.dt = a.dt;
  so.periods = grid.periods;
  so.dampings = {o.damping};
  so.threads = threads;
  m.psa_g.resize(grid.periods.size());
  try {
    if (o.rotd) {
      const SuiteRecord& b = records[m.records[1]];
      const RotDSpectrum s = ComputeRotDSpectrum(a.samples, b.samples, so);
      for (std::size_t i = 0; i < m.psa_g.size(); ++i) m.psa_g[i] = s.values[i].PSA_RotD100 / g;
    } else {
      const Spectrum s = ComputeSpectrum(a.samples, so);
      for (std::size_t i = 0; i < m.psa_g.size(); ++i) m.psa_g[i] = s.values[i].PSA / g;
    }
  } catch (const SpectrumCancelled&) {
    throw;
  } catch (const Error& e) {
    throw Error("Record \"" + (components ? a.name : m.name) + "\": " + e.what());
  }
}

void MeasureAll(std::vector<SuiteMember>& members, std::span<const SuiteRecord> records,
                const MatchGrid& grid, const SuiteOptions& options) {
  const int cores = options.threads > 0 ? options.threads : static_cast<int>(CoreCount());
  if (members.size() < 2 * static_cast<std::size_t>(cores)) {
    // Few members: each spectrum spreads its periods over the threads.
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (options.cancel && options.cancel->load()) throw SpectrumCancelled();
      Measure(members[i], records, grid, options, options.threads);
      if (options.progress) options.progress(static_cast<double>(i + 1) / members.size());
    }
    return;
  }
  // Many: one member per thread at a time.
  WorkPlan plan;
  plan.items = members.size();
  plan.total_units = members.size();
  plan.threads = cores;
  plan.progress = options.progress;
  plan.cancel = options.cancel;
  RunWork(plan, [&](std::size_t i, WorkTicker& ticker) {
    Measure(members[i], records, grid, options, 1);
    ticker.Done(1);
  });
}

void CheckScalable(const SuiteMember& m, const MatchGrid& grid) {
  if (!(m.pga_g > 0))
    throw Error("Record \"" + m.name + "\" has no motion (PGA 0): it cannot be scaled");
  for (std::size_t i = 0; i < m.psa_g.size(); ++i)
    if (!(m.psa_g[i] > 0))
      throw Error("Record \"" + m.name + "\" has PSA 0 at " + ShortestFloatText(grid.periods[i]) +
                  " s: it cannot be scaled");
}

double OwnFactor(const SuiteMember& m, const MatchGrid& grid, ScalingMethod method,
                 std::optional<double> target_pga) {
  switch (method) {
    case ScalingMethod::kPga:
      // The caller must have filled target_pga for this method; MatchSuite throws beforehand if
      // there is none.
      return *target_pga / m.pga_g;
    case ScalingMethod::kPeriod: {
      // principal[0] is the grid index of T1, the first period given, which need not be the
      // shortest. A target of 0.2 g over a PSA of 0.05 g gives the factor 4.
      const std::size_t i = grid.principal[0];
      return grid.target[i] / m.psa_g[i];
    }
    case ScalingMethod::kMse:
      return MseFactor(grid.target, m.psa_g);
    case ScalingMethod::kNone:
      return 1;
  }
  return 1;
}

// Whether the method chooses the factor (and the factor limits apply to it).
bool FreeFactor(ScalingMethod method) {
  return method == ScalingMethod::kPeriod || method == ScalingMethod::kMse;
}

// The screening: candidates (every per-record rule passed) ranked by MSE, taken in rank order
// while fewer than `count` are chosen, at most one per event and station. Sets each member's
// rank and the reason it is out; returns the chosen in the order given.
std::vector<std::size_t> Select(std::vector<SuiteMember>& members,
                                std::span<const SuiteRecord> records, std::size_t count,
                                const SuiteOptions& o) {
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < members.size(); ++i) {
    SuiteMember& m = members[i];
    if (!m.long_enough)
      m.out_reason =
          "effective duration " + FormatSignificant(m.effective_duration, 4) + " s is too short";
    if (!m.within_limits)
      m.out_reason += std::string(m.out_reason.empty() ? "" : "; ") + "own factor " +
                      FormatSignificant(m.own_factor, 4) + " outside the limits " +
                      ShortestFloatText(o.factor_low) + " to " + ShortestFloatText(o.factor_high);
    if (m.out_reason.empty()) candidates.push_back(i);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](std::size_t a, std::size_t b) { return members[a].mse < members[b].mse; });
  std::vector<std::size_t> chosen;
  std::vector<std::pair<std::string, std::size_t>> taken;  // event and station, by whom
  for (std::size_t r = 0; r < candidates.size(); ++r) {
    SuiteMember& m = members[candidates[r]];
    m.rank = r + 1;
    const SuiteRecord& first = records[m.records[0]];
    std::string key;
    if (!first.event.empty() && !first.station.empty()) {
      key = first.event + '\n' + first.station;
      const auto same =
          std::find_if(taken.begin(), taken.end(), [&](const auto& t) { return t.first == key; });
      if (same != taken.end()) {
        m.out_reason = "same event and station as " + members[same->second].name;
        continue;
      }
    }
    if (chosen.size() >= count) {
      m.out_reason =
          "ranked " + std::to_string(m.rank) + ", beyond the " + std::to_string(count) + " asked";
      continue;
    }
    if (!key.empty()) taken.emplace_back(key, candidates[r]);
    chosen.push_back(candidates[r]);
  }
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

// The mean over the chosen of factor * value, at extended precision.
std::vector<double> MeanSpectrum(const std::vector<SuiteMember>& members,
                                 const std::vector<std::size_t>& chosen, std::size_t n,
                                 bool final_factor) {
  std::vector<double> mean(n);
  for (std::size_t i = 0; i < n; ++i) {
    Ext sum = 0;
    for (std::size_t j : chosen) {
      const SuiteMember& m = members[j];
      sum += Wide(final_factor ? m.factor : m.own_factor) * m.psa_g[i];
    }
    mean[i] = Stored(sum / Wide(chosen.size()));
  }
  return mean;
}

}  // namespace

std::string_view SuiteOriginName(SuiteOrigin origin) {
  switch (origin) {
    case SuiteOrigin::kRecorded:
      return "recorded";
    case SuiteOrigin::kArtificial:
      return "artificial";
    case SuiteOrigin::kAdjusted:
      return "adjusted";
  }
  return "recorded";
}

namespace {

// Raises the reasons of the members left out, all of them: none is left to match.
[[noreturn]] void RaiseAllLeftOut(const SuiteResult& result) {
  std::string message;
  for (const LeftOutMember& l : result.left_out)
    message += (message.empty() ? "" : "; ") + l.message;
  throw Error(message);
}

// The scaling method (the code's default when none is asked), the target PGA it needs and the
// factor limits, checked before any record is measured.
void TakeMethod(SuiteResult& result, const TargetSpectrum& target, const SuiteOptions& options) {
  result.method = options.method.value_or(
      target.Code() == DesignCode::kGb50011 ? ScalingMethod::kPga : ScalingMethod::kMse);
  if (result.method == ScalingMethod::kPga) {
    result.target_pga_g = options.target_pga ? options.target_pga : target.ScalingPga();
    if (!result.target_pga_g)
      throw Error("Scaling to PGA needs a target PGA: " + target.CodeName() +
                  " gives none, so give one in g");
    if (!(std::isfinite(*result.target_pga_g) && *result.target_pga_g > 0))
      throw Error("The target PGA must be positive, not " +
                  ShortestFloatText(*result.target_pga_g));
    // Beyond any ground motion; the factors and scaled values stay within range.
    if (*result.target_pga_g > 100)
      throw Error("The target PGA must be at most 100 g, not " +
                  ShortestFloatText(*result.target_pga_g));
  }
  if (!(options.factor_low > 0 && options.factor_low <= options.factor_high &&
        std::isfinite(options.factor_high)))
    throw Error("The factor limits must be positive and increasing, not " +
                ShortestFloatText(options.factor_low) + ":" +
                ShortestFloatText(options.factor_high));
}

// A member that cannot be scaled is left out and named; the others are matched.
void KeepScalable(SuiteResult& result) {
  const MatchGrid& grid = result.grid;
  std::vector<SuiteMember> usable;
  for (SuiteMember& m : result.members) {
    try {
      CheckScalable(m, grid);
      usable.push_back(std::move(m));
    } catch (const Error& e) {
      result.left_out.push_back({m.name, m.records, e.what()});
    }
  }
  if (usable.empty()) RaiseAllLeftOut(result);
  result.members = std::move(usable);
}

// Each member's own factor, its error, the factor limits and the code's least duration.
void FactorMembers(SuiteResult& result, const TargetSpectrum& target, const SuiteOptions& options) {
  const MatchGrid& grid = result.grid;
  for (SuiteMember& m : result.members) {
    m.own_factor = OwnFactor(m, grid, result.method, result.target_pga_g);
    m.mse = LogMeanSquaredError(grid.target, m.psa_g, m.own_factor);
    m.within_limits = !FreeFactor(result.method) ||
                      (m.own_factor >= options.factor_low && m.own_factor <= options.factor_high);
    m.long_enough = target.Code() != DesignCode::kGb50011 ||
                    m.effective_duration >= Gb50011LeastDuration(options.structure_periods[0]);
  }
  // A factor or an error beyond the range of numbers (a record of values near 1e-300, say) is
  // never a result: that record is left out like one without motion.
  std::erase_if(result.members, [&](const SuiteMember& m) {
    const bool finite = std::isfinite(m.own_factor) && m.own_factor > 0 && std::isfinite(m.mse) &&
                        std::isfinite(m.own_factor * m.pga_g);
    if (!finite)
      result.left_out.push_back({m.name, m.records,
                                 "Record \"" + m.name +
                                     "\": its scale factor is beyond the range of numbers, so "
                                     "it cannot be scaled"});
    return !finite;
  });
  if (result.members.empty()) RaiseAllLeftOut(result);
}

// The members chosen: the screened best `select`, or all of them.
void ChooseMembers(SuiteResult& result, std::span<const SuiteRecord> records,
                   const SuiteOptions& options) {
  if (options.select > 0) {
    result.chosen = Select(result.members, records, options.select, options);
    if (result.chosen.empty())
      throw Error("No record passes the screening (effective duration, and the factor limits " +
                  ShortestFloatText(options.factor_low) + " to " +
                  ShortestFloatText(options.factor_high) +
                  " for the methods that choose the factor)");
    if (result.chosen.size() < options.select)
      result.notes.push_back("Only " + std::to_string(result.chosen.size()) + " of the " +
                             std::to_string(result.members.size()) +
                             " given pass the screening: all of them are chosen.");
  } else {
    result.chosen.resize(result.members.size());
    std::iota(result.chosen.begin(), result.chosen.end(), std::size_t{0});
  }
  for (std::size_t i = 0; i < result.members.size(); ++i) result.members[i].chosen = false;
  for (std::size_t j : result.chosen) result.members[j].chosen = true;
}

// The final factors (the lift over the chosen's mean), the components' factors, the ratios to
// the target and the chosen's means.
void ApplyFinalFactors(SuiteResult& result, const SuiteOptions& options) {
  const MatchGrid& grid = result.grid;
  if (options.lift)
    result.lift = LiftFactor(
        grid.target, MeanSpectrum(result.members, result.chosen, grid.periods.size(), false));
  Ext pga_sum = 0;
  for (SuiteMember& m : result.members) {
    m.factor = Stored(Wide(m.own_factor) * result.lift);
    m.factor_flagged = m.factor > kFlagFactorHigh || m.factor < kFlagFactorLow;
    m.component_factors.assign(m.records.size(), m.factor);
    if (options.components > 1) {
      // 1 : 0.85 : 0.65 of the principal's scaled PGA, in double arithmetic.
      const double principal_pga = m.factor * m.pga_g;
      for (std::size_t k = 0; k < m.records.size(); ++k) {
        if (k == m.principal) continue;
        const double ratio = k == 2 ? kVerticalRatio : kSecondHorizontalRatio;
        m.component_factors[k] = ratio * principal_pga / m.component_pga_g[k];
      }
    }
    m.ratios.clear();
    for (std::size_t i : grid.principal)
      m.ratios.push_back(Stored(Wide(m.factor) * m.psa_g[i] / grid.target[i]));
  }
  for (std::size_t j : result.chosen)
    pga_sum += Wide(result.members[j].factor) * result.members[j].pga_g;
  result.mean_pga_g = Stored(pga_sum / Wide(result.chosen.size()));
  result.mean = MeanSpectrum(result.members, result.chosen, grid.periods.size(), true);
  for (std::size_t i : grid.principal)
    result.mean_ratios.push_back(result.mean[i] / grid.target[i]);
}

// Every figure the report, the CSV and the checks show is a number.
void CheckFinite(const SuiteResult& result) {
  bool finite = std::isfinite(result.mean_pga_g) && std::isfinite(result.lift);
  for (double v : result.mean) finite = finite && std::isfinite(v);
  for (double v : result.mean_ratios) finite = finite && std::isfinite(v);
  for (const SuiteMember& m : result.members) {
    finite = finite && std::isfinite(m.factor);
    for (double v : m.ratios) finite = finite && std::isfinite(v);
    for (double v : m.component_factors) finite = finite && std::isfinite(v) && v > 0;
  }
  if (!finite)
    throw Error(
        "The suite's scaled spectra go beyond the range of numbers: the target or the records' "
        "values are too large or too small to be matched");
}

// The code's checks over the chosen members.
std::vector<SuiteCheck> ChecksOf(const SuiteResult& result, const TargetSpectrum& target,
                                 const SuiteOptions& options) {
  const MatchGrid& grid = result.grid;
  SuiteCheckInputs in;
  in.target = &target;
  in.grid = &grid;
  in.structure_periods = options.structure_periods;
  in.mean = result.mean;
  in.mean_pga_g = result.mean_pga_g;
  in.pairs = options.rotd;
  in.components = options.components;
  in.given_pga_g = options.target_pga;
  in.lift = result.lift;
  for (std::size_t j : result.chosen) {
    const SuiteMember& m = result.members[j];
    in.members.push_back({m.name, m.effective_duration, m.factor * m.pga_g,
                          m.origin == SuiteOrigin::kArtificial,
                          m.origin == SuiteOrigin::kAdjusted});
  }
  return CheckSuite(in);
}

}  // namespace

SuiteResult MatchSuite(const TargetSpectrum& target, std::span<const SuiteRecord> records,
                       const SuiteOptions& options) {
  SuiteResult result;
  if (records.empty()) throw Error("No records to match");
  result.grid = BuildMatchGrid(target, options.structure_periods, options.damping, options.range);
  result.notes = result.grid.notes;
  TakeMethod(result, target, options);
  result.members = Members(records, options, result.left_out);
  result.components = options.rotd ? 1 : options.components;
  MeasureAll(result.members, records, result.grid, options);
  KeepScalable(result);
  FactorMembers(result, target, options);
  ChooseMembers(result, records, options);
  ApplyFinalFactors(result, options);
  CheckFinite(result);
  result.checks = ChecksOf(result, target, options);
  return result;
}

}  // namespace nj
