// The columns of a spectrum computation and their step maps (see column_plan.h).
#include "spectra/column_plan.h"

#include <algorithm>

namespace nj {

// Periods vary fastest within each damping. The last member is the column's position in this
// order, so it is still known after SortCostliestFirst: with 3 periods, damping 1 and period 2
// give 1 * 3 + 2 = 5.
std::vector<Column> ColumnsOf(const SpectrumOptions& o) {
  std::vector<Column> columns;
  columns.reserve(o.periods.size() * o.dampings.size());
  for (std::size_t d = 0; d < o.dampings.size(); ++d)
    for (std::size_t p = 0; p < o.periods.size(); ++p)
      columns.push_back({o.periods[p], o.dampings[d],
                         SubStepCount(o.periods[p], o.dt, o.refinement), d * o.periods.size() + p});
  return columns;
}

void SortCostliestFirst(std::vector<Column>& columns) {
  // Stable, so columns with equal sub_steps keep their relative order.
  std::stable_sort(columns.begin(), columns.end(),
                   [](const Column& a, const Column& b) { return a.sub_steps > b.sub_steps; });
}

std::vector<StepMap> ColumnMaps(const Column& c, double dt) {
  const long double omega = c.Omega();
  std::vector<StepMap> maps;
  maps.reserve(static_cast<std::size_t>(c.sub_steps));
  for (int k = 1; k <= c.sub_steps; ++k) {
    // Times run from the start of the step, not from the previous sub-step: 4 sub-steps give dt/4,
    // dt/2, 3dt/4 and dt. The last one takes dt itself so that rounding cannot shift it.
    const long double t = k == c.sub_steps ? static_cast<long double>(dt)
                                           : static_cast<long double>(dt) * k / c.sub_steps;
    maps.push_back(ExactStepMap(omega, c.damping, t, dt));
  }
  return maps;
}

WorkPlan PlanOf(const SpectrumOptions& o, std::size_t items, std::uint64_t total_units) {
  WorkPlan plan;
  plan.items = items;
  plan.total_units = total_units;
  plan.threads = o.threads;
  plan.units_per_thread = kUnitsWorthAThread;
  plan.progress = o.progress;
  plan.cancel = o.cancel;
  return plan;
}

}  // namespace nj
