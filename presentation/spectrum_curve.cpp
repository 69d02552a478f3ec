// Interpolation along the plotted polyline.
#include "presentation/spectrum_curve.h"

#include <algorithm>
#include <cmath>

namespace nj {

std::optional<double> CurveValueAt(const std::vector<double>& periods,
                                   const std::vector<double>& values, double period,
                                   bool log_period, bool log_value) {
  if (periods.empty() || periods.size() != values.size()) return std::nullopt;
  // Written as a negated range test so that a NaN period fails it too. Passing it also guarantees
  // that the search below finds a point.
  if (!(period >= periods.front() && period <= periods.back())) return std::nullopt;
  // The first point at or after `period`.
  const std::size_t i = std::lower_bound(periods.begin(), periods.end(), period) - periods.begin();
  // The first period ends here at the latest, so i - 1 exists below.
  if (periods[i] == period) {
    if (log_value && !(values[i] > 0)) return std::nullopt;
    return values[i];
  }
  const double ta = periods[i - 1], tb = periods[i];
  const double va = values[i - 1], vb = values[i];
  if (log_period && !(ta > 0)) return std::nullopt;
  if (log_value && !(va > 0 && vb > 0)) return std::nullopt;
  // From (0.1, 2) to (1, 8) at sqrt(0.1), f is 0.5: log-log gives 2 * 4^0.5 = 4.
  const double f =
      log_period ? std::log(period / ta) / std::log(tb / ta) : (period - ta) / (tb - ta);
  return log_value ? va * std::pow(vb / va, f) : va + (vb - va) * f;
}

}  // namespace nj
