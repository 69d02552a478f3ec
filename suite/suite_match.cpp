// Matching a suite: spectra of every record (pair) on the grid, factors, selection, lift,
// mean and checks.
#include "suite/suite_match.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

#include "measures/peak_motion.h"
#include "measures/strong_motion_duration.h"
#include "platform/core_count.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "spectra/parallel_work.h"
#include "spectra/rotd_spectrum.h"
#include "spectra/spectrum.h"
#include "suite/gravity_units.h"

namespace nj {

namespace {

std::string Num(double v) { return ShortestFloatText(v); }

// The members: one per record, or one per pair with rotd.
std::vector<SuiteMember> Members(std::span<const SuiteRecord> records, bool rotd) {
  std::vector<SuiteMember> members;
  if (rotd && records.size() % 2 != 0)
    throw Error("RotD takes the records in pairs: " + std::to_string(records.size()) +
                " records cannot be paired");
  const std::size_t step = rotd ? 2 : 1;
  for (std::size_t i = 0; i < records.size(); i += step) {
    SuiteMember m;
    m.name = records[i].name;
    m.records = {i};
    m.unit = records[i].unit;
    GravityInUnitOf(records[i].unit, records[i].name);
    if (rotd) {
      const SuiteRecord& b = records[i + 1];
      GravityInUnitOf(b.unit, b.name);
      if (b.unit != records[i].unit)
        throw Error("The pair \"" + records[i].name + "\" and \"" + b.name +
                    "\" have different units of acceleration");
      if (b.dt != records[i].dt || b.samples.size() != records[i].samples.size())
        throw Error("The pair \"" + records[i].name + "\" and \"" + b.name +
                    "\" are not sampled together (same dt and number of samples)");
      m.name += "+" + b.name;
      m.records.push_back(i + 1);
    }
    members.push_back(std::move(m));
  }
  return members;
}

// PSA (g) on the grid, PGA (g) and effective duration of one member.
void Measure(SuiteMember& m, std::span<const SuiteRecord> records, const MatchGrid& grid,
             double damping, int threads) {
  const SuiteRecord& a = records[m.records[0]];
  const double g = GravityInUnitOf(a.unit, a.name);
  SpectrumOptions o;
  o.dt = a.dt;
  o.periods = grid.periods;
  o.dampings = {damping};
  o.threads = threads;
  m.psa_g.resize(grid.periods.size());
  try {
    if (m.records.size() == 1) {
      const Spectrum s = ComputeSpectrum(a.samples, o);
      for (std::size_t i = 0; i < m.psa_g.size(); ++i) m.psa_g[i] = s.values[i].PSA / g;
    } else {
      const SuiteRecord& b = records[m.records[1]];
      const RotDSpectrum s = ComputeRotDSpectrum(a.samples, b.samples, o);
      for (std::size_t i = 0; i < m.psa_g.size(); ++i) m.psa_g[i] = s.values[i].PSA_RotD100 / g;
    }
  } catch (const SpectrumCancelled&) {
    throw;
  } catch (const Error& e) {
    throw Error("Record \"" + m.name + "\": " + e.what());
  }
  double pga = 0, duration = 0;
  for (std::size_t r : m.records) {
    const SuiteRecord& rec = records[r];
    pga = std::max(pga, PeakGroundAcceleration(rec.samples).value);
    duration = std::max(duration, EffectiveDuration(rec.samples, rec.dt));
  }
  m.pga_g = pga / g;
  m.effective_duration = duration;
}

void MeasureAll(std::vector<SuiteMember>& members, std::span<const SuiteRecord> records,
                const MatchGrid& grid, const SuiteOptions& options) {
  const int cores = options.threads > 0 ? options.threads : static_cast<int>(CoreCount());
  if (members.size() < 2 * static_cast<std::size_t>(cores)) {
    // Few members: each spectrum spreads its periods over the threads.
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (options.cancel && options.cancel->load()) throw SpectrumCancelled();
      Measure(members[i], records, grid, options.damping, options.threads);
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
    Measure(members[i], records, grid, options.damping, 1);
    ticker.Done(1);
  });
}

void CheckScalable(const SuiteMember& m, const MatchGrid& grid) {
  if (!(m.pga_g > 0))
    throw Error("Record \"" + m.name + "\" has no motion (PGA 0): it cannot be scaled");
  for (std::size_t i = 0; i < m.psa_g.size(); ++i)
    if (!(m.psa_g[i] > 0))
      throw Error("Record \"" + m.name + "\" has PSA 0 at " + Num(grid.periods[i]) +
                  " s: it cannot be scaled");
}

double OwnFactor(const SuiteMember& m, const MatchGrid& grid, ScalingMethod method,
                 std::optional<double> target_pga) {
  switch (method) {
    case ScalingMethod::kPga:
      return *target_pga / m.pga_g;
    case ScalingMethod::kPeriod: {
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

// The `count` members within the limits with the smallest MSE (ties: the first given).
std::vector<std::size_t> Select(const std::vector<SuiteMember>& members, std::size_t count) {
  std::vector<std::size_t> eligible;
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].within_limits) eligible.push_back(i);
  std::stable_sort(eligible.begin(), eligible.end(),
                   [&](std::size_t a, std::size_t b) { return members[a].mse < members[b].mse; });
  if (eligible.size() > count) eligible.resize(count);
  std::sort(eligible.begin(), eligible.end());
  return eligible;
}

// The mean over the chosen of factor * value, at extended precision.
std::vector<double> MeanSpectrum(const std::vector<SuiteMember>& members,
                                 const std::vector<std::size_t>& chosen, std::size_t n,
                                 bool final_factor) {
  std::vector<double> mean(n);
  for (std::size_t i = 0; i < n; ++i) {
    long double sum = 0;
    for (std::size_t j : chosen) {
      const SuiteMember& m = members[j];
      sum += static_cast<long double>(final_factor ? m.factor : m.own_factor) * m.psa_g[i];
    }
    mean[i] = static_cast<double>(sum / static_cast<long double>(chosen.size()));
  }
  return mean;
}

}  // namespace

SuiteResult MatchSuite(const TargetSpectrum& target, std::span<const SuiteRecord> records,
                       const SuiteOptions& options) {
  SuiteResult result;
  if (records.empty()) throw Error("No records to match");
  result.grid = BuildMatchGrid(target, options.structure_periods, options.damping, options.range);
  result.notes = result.grid.notes;
  const MatchGrid& grid = result.grid;
  result.method = options.method.value_or(
      target.Code() == DesignCode::kGb50011 ? ScalingMethod::kPga : ScalingMethod::kMse);
  if (result.method == ScalingMethod::kPga) {
    result.target_pga_g = options.target_pga ? options.target_pga : target.ScalingPga();
    if (!result.target_pga_g)
      throw Error("Scaling to PGA needs a target PGA: " + target.CodeName() +
                  " gives none, so give one in g");
    if (!(std::isfinite(*result.target_pga_g) && *result.target_pga_g > 0))
      throw Error("The target PGA must be positive, not " + Num(*result.target_pga_g));
  }
  if (!(options.factor_low > 0 && options.factor_low <= options.factor_high &&
        std::isfinite(options.factor_high)))
    throw Error("The factor limits must be positive and increasing, not " +
                Num(options.factor_low) + ":" + Num(options.factor_high));

  result.members = Members(records, options.rotd);
  MeasureAll(result.members, records, grid, options);
  for (SuiteMember& m : result.members) {
    CheckScalable(m, grid);
    m.own_factor = OwnFactor(m, grid, result.method, result.target_pga_g);
    m.mse = LogMeanSquaredError(grid.target, m.psa_g, m.own_factor);
    m.within_limits = m.own_factor >= options.factor_low && m.own_factor <= options.factor_high;
  }

  if (options.select > 0) {
    result.chosen = Select(result.members, options.select);
    if (result.chosen.empty())
      throw Error("No record's own scale factor lies within the factor limits " +
                  Num(options.factor_low) + " to " + Num(options.factor_high));
    if (result.chosen.size() < options.select)
      result.notes.push_back("Only " + std::to_string(result.chosen.size()) + " of the " +
                             std::to_string(result.members.size()) +
                             " given have their own factor within the factor limits: all of "
                             "them are chosen.");
  } else {
    result.chosen.resize(result.members.size());
    std::iota(result.chosen.begin(), result.chosen.end(), std::size_t{0});
  }
  for (std::size_t i = 0; i < result.members.size(); ++i) result.members[i].chosen = false;
  for (std::size_t j : result.chosen) result.members[j].chosen = true;

  if (options.lift)
    result.lift = LiftFactor(
        grid.target, MeanSpectrum(result.members, result.chosen, grid.periods.size(), false));
  long double pga_sum = 0;
  for (SuiteMember& m : result.members) {
    m.factor = static_cast<double>(static_cast<long double>(m.own_factor) * result.lift);
    m.ratios.clear();
    for (std::size_t i : grid.principal)
      m.ratios.push_back(
          static_cast<double>(static_cast<long double>(m.factor) * m.psa_g[i] / grid.target[i]));
  }
  for (std::size_t j : result.chosen)
    pga_sum += static_cast<long double>(result.members[j].factor) * result.members[j].pga_g;
  result.mean_pga_g = static_cast<double>(pga_sum / static_cast<long double>(result.chosen.size()));
  result.mean = MeanSpectrum(result.members, result.chosen, grid.periods.size(), true);
  for (std::size_t i : grid.principal)
    result.mean_ratios.push_back(result.mean[i] / grid.target[i]);

  SuiteCheckInputs in;
  in.target = &target;
  in.grid = &grid;
  in.structure_periods = options.structure_periods;
  in.mean = result.mean;
  in.mean_pga_g = result.mean_pga_g;
  in.pairs = options.rotd;
  for (std::size_t j : result.chosen)
    in.durations.emplace_back(result.members[j].name, result.members[j].effective_duration);
  result.checks = CheckSuite(in);
  return result;
}

}  // namespace nj
