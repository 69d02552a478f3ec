// The tripartite grid, worked in x = log10 T and y = log10 PSV, where a line of constant SD is
// x + y = log10(2π·SD) and a line of constant PSA is y - x = log10(PSA / 2π).
#include "presentation/tripartite_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "presentation/spectrum_quantity.h"

namespace nj {

double PsvOfDiagonal(DiagonalFamily family, double value, double period) {
  const double omega = 2 * std::numbers::pi / period;
  return family == DiagonalFamily::kSD ? omega * value : value / omega;
}

std::vector<DiagonalLine> TripartiteGrid(double t_min, double t_max, double v_min, double v_max) {
  std::vector<DiagonalLine> lines;
  if (!(t_min > 0 && v_min > 0 && t_max > t_min && v_max > v_min)) return lines;
  const double x0 = std::log10(t_min), x1 = std::log10(t_max);
  const double y0 = std::log10(v_min), y1 = std::log10(v_max);
  const double span = (x1 - x0) + (y1 - y0);
  const bool all_mantissas = span <= 6;
  const double log_two_pi = std::log10(2 * std::numbers::pi);
  // A label sits this far (in decades of T) inside the view from its line's upper end.
  const double inset = 0.06 * (x1 - x0);

  for (DiagonalFamily family : {DiagonalFamily::kSD, DiagonalFamily::kPSA}) {
    const bool sd = family == DiagonalFamily::kSD;
    // The range of log10(value) of the lines that cross the view.
    const double lo = sd ? x0 + y0 - log_two_pi : y0 - x1 + log_two_pi;
    const double hi = sd ? x1 + y1 - log_two_pi : y1 - x0 + log_two_pi;
    for (int decade = static_cast<int>(std::floor(lo)); decade <= static_cast<int>(std::ceil(hi));
         ++decade) {
      for (int mantissa = 1; mantissa <= (all_mantissas ? 9 : 1); ++mantissa) {
        const double value = mantissa * std::pow(10.0, decade);
        const double c = std::log10(value) + (sd ? log_two_pi : -log_two_pi);
        // x + y = c (SD) or y - x = c (PSA), within the view.
        const double xa = std::max(x0, sd ? c - y1 : y0 - c);
        const double xb = std::min(x1, sd ? c - y0 : y1 - c);
        if (!(xb > xa)) continue;
        auto y_at = [&](double x) { return sd ? c - x : c + x; };
        DiagonalLine line{family,
                          value,
                          std::pow(10.0, xa),
                          std::pow(10.0, y_at(xa)),
                          std::pow(10.0, xb),
                          std::pow(10.0, y_at(xb)),
                          "",
                          0,
                          0};
        const bool labelled =
            span <= 3 ? (mantissa == 1 || mantissa == 2 || mantissa == 5) : mantissa == 1;
        if (labelled && xb - xa > 2 * inset) {
          const double x = sd ? xa + inset : xb - inset;
          line.label = DisplayNumber(value, 3);
          line.label_t = std::pow(10.0, x);
          line.label_v = std::pow(10.0, y_at(x));
        }
        lines.push_back(std::move(line));
      }
    }
  }
  return lines;
}

}  // namespace nj
