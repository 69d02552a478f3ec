// The suite's curves: scaled members, mean and its one-sigma band.
#include "presentation/suite_curves.h"

#include <cmath>

namespace nj {

SuiteCurves MakeSuiteCurves(const SuiteResult& result) {
  SuiteCurves c;
  c.periods = result.grid.periods;
  c.target = result.grid.target;
  c.mean = result.mean;
  // `members` and `member_index` grow in the same pass, so entry k of both belongs to the same
  // record, in the order of `chosen`.
  for (std::size_t j : result.chosen) {
    const SuiteMember& m = result.members[j];
    std::vector<double> scaled(m.psa_g.size());
    for (std::size_t i = 0; i < scaled.size(); ++i) scaled[i] = m.factor * m.psa_g[i];
    c.members.push_back(std::move(scaled));
    c.member_index.push_back(j);
  }
  const std::size_t n = c.members.size();
  // An early return leaves `lower` and `upper` empty. With one member the divisor n - 1 would be
  // zero.
  if (n < 2 || c.mean.size() != c.periods.size()) return c;
  c.lower.resize(c.periods.size());
  c.upper.resize(c.periods.size());
  for (std::size_t i = 0; i < c.periods.size(); ++i) {
    long double sum = 0;
    for (const auto& member : c.members) {
      // With two members at 0.3 and 0.5 g and a mean of 0.4 g, the sum is 0.02, sigma is sqrt(0.02
      // / 1) = 0.141, and the band runs from 0.259 to 0.541 g.
      const long double d = static_cast<long double>(member[i]) - c.mean[i];
      sum += d * d;
    }
    const double sigma = static_cast<double>(std::sqrt(sum / static_cast<long double>(n - 1)));
    c.lower[i] = c.mean[i] - sigma;
    c.upper[i] = c.mean[i] + sigma;
  }
  return c;
}

}  // namespace nj
