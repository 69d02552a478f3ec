// RotD50 and RotD100 (Boore, 2010, as used by NGA-West2): the two components' oscillators
// stepped together with the exact step maps; each (sub-)sample's displacement vector is
// projected on the 180 directions only when it can raise one of their peaks.
//
// The filter: |u1*c + u2*s| <= |(u1, u2)| for a unit direction (c, s), so a sample whose
// squared length r2 is below the smallest of the 180 peaks (squared) cannot raise any of them.
// Rounding makes the computed projection at most a few units of the last place larger than
// the computed length; the margin of 1e-9 covers it many times, so the filter never skips a
// sample that the full projection would have counted.
#include "spectra/rotd_spectrum.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/checked_float.h"
#include "platform/error.h"
#include "spectra/column_plan.h"
#include "spectra/oscillator_step.h"
#include "spectra/parallel_work.h"
#include "spectra/spectrum.h"

namespace nj {
namespace {

constexpr int kAngles = 180;
constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr double kFilterMargin = 1 + 1e-9;

struct Directions {
  double c[kAngles], s[kAngles];
};

// cos and sin of 0, 1, ..., 179 degrees, each from the angle reduced to [0, 45] degrees, so
// that 0 and 90 degrees give exactly (1, 0) and (0, 1).
Directions MakeDirections() {
  Directions d;
  for (int deg = 0; deg < kAngles; ++deg) {
    const int folded = deg <= 90 ? deg : 180 - deg;  // cos(180 - x) = -cos x, sin(180 - x) = sin x
    const bool upper = folded > 45;
    const long double r = (upper ? 90 - folded : folded) * kPi / 180;
    const long double c = upper ? sinl(r) : cosl(r);
    const long double s = upper ? cosl(r) : sinl(r);
    d.c[deg] = static_cast<double>(deg <= 90 ? c : -c);
    d.s[deg] = static_cast<double>(s);
  }
  return d;
}

class RotatedPeaks {
 public:
  explicit RotatedPeaks(const Directions& d) : d_(d) { peaks_.fill(0); }

  void Take(double u1, double u2) {
    if ((u1 * u1 + u2 * u2) * kFilterMargin < floor_squared_) return;
    for (int i = 0; i < kAngles; ++i) {
      const double p = std::fabs(u1 * d_.c[i] + u2 * d_.s[i]);
      peaks_[i] = p > peaks_[i] ? p : peaks_[i];
    }
    const double floor = *std::min_element(peaks_.begin(), peaks_.end());
    floor_squared_ = floor * floor;
  }

  // The median (mean of the two middle values) and the largest of the 180 peaks.
  void Result(double& rotd50, double& rotd100) const {
    std::array<double, kAngles> sorted = peaks_;
    std::sort(sorted.begin(), sorted.end());
    // Two peaks near the top of the double range are halved before they are added.
    const double low = sorted[kAngles / 2 - 1], high = sorted[kAngles / 2];
    const double sum = low + high;
    rotd50 = std::isfinite(sum) ? sum / 2 : low / 2 + high / 2;
    rotd100 = sorted[kAngles - 1];
  }

 private:
  const Directions& d_;
  std::array<double, kAngles> peaks_;
  double floor_squared_ = 0;
};

void RunColumn(const Column& col, std::span<const double> a1, std::span<const double> a2, double dt,
               const Directions& dirs, WorkTicker& ticker, RotDValues& out) {
  RotatedPeaks peaks(dirs);
  const std::size_t steps = a1.size() - 1;
  if (col.period == 0) {
    for (std::size_t i = 0; i < a1.size(); ++i) peaks.Take(a1[i], a2[i]);
    ticker.Done(steps);
    peaks.Result(out.PSA_RotD50, out.PSA_RotD100);
    // A projection of two samples near the top of the double range can exceed it.
    if (!std::isfinite(out.PSA_RotD100)) RaiseOverflow();
    return;
  }
  const long double omega = col.Omega();
  const int ns = col.sub_steps;
  std::vector<std::array<double, 8>> maps;
  for (const StepMap& m : ColumnMaps(col, dt))
    maps.push_back({static_cast<double>(m.m11), static_cast<double>(m.m12),
                    static_cast<double>(m.m21), static_cast<double>(m.m22),
                    static_cast<double>(m.px), static_cast<double>(m.qx), static_cast<double>(m.pv),
                    static_cast<double>(m.qv)});
  double x1 = 0, v1 = 0, x2 = 0, v2 = 0;
  for (std::size_t from = 0; from < steps; from += kBlockSteps) {
    const std::size_t to = std::min(steps, from + kBlockSteps);
    for (std::size_t n = from; n < to; ++n) {
      const double p0 = a1[n], p1 = a1[n + 1], q0 = a2[n], q1 = a2[n + 1];
      double x1k = x1, v1k = v1, x2k = x2, v2k = v2;
      for (const auto& c : maps) {
        // The same operations, in the same order, as the single-component lanes.
        x1k = (c[0] * x1 + c[1] * v1) + (c[4] * p0 + c[5] * p1);
        v1k = (c[2] * x1 + c[3] * v1) + (c[6] * p0 + c[7] * p1);
        x2k = (c[0] * x2 + c[1] * v2) + (c[4] * q0 + c[5] * q1);
        v2k = (c[2] * x2 + c[3] * v2) + (c[6] * q0 + c[7] * q1);
        peaks.Take(x1k, x2k);
      }
      x1 = x1k, v1 = v1k, x2 = x2k, v2 = v2k;
    }
    ticker.Done((to - from) * static_cast<std::uint64_t>(ns));
  }
  peaks.Result(out.SD_RotD50, out.SD_RotD100);
  if (!std::isfinite(out.SD_RotD100)) RaiseOverflow();  // the response left the double range
  out.PSA_RotD50 = StoreDouble(omega * omega * out.SD_RotD50);
  out.PSA_RotD100 = StoreDouble(omega * omega * out.SD_RotD100);
}

}  // namespace

RotDSpectrum ComputeRotDSpectrum(std::span<const double> first, std::span<const double> second,
                                 const SpectrumOptions& options) {
  if (options.method == SpectrumMethod::kClassic)
    throw Error("RotD spectra are computed with the exact method only");
  if (first.size() != second.size())
    throw Error("The two components of a RotD pair must have the same number of samples");
  CheckSpectrumInput(first, options, SpectrumKind::kRotD);
  CheckSpectrumInput(second, options, SpectrumKind::kRotD);

  RotDSpectrum result;
  result.periods = options.periods;
  result.dampings = options.dampings;
  result.values.resize(options.periods.size() * options.dampings.size());
  std::vector<Column> columns = ColumnsOf(options);
  SortCostliestFirst(columns);
  const Directions dirs = MakeDirections();
  std::uint64_t units = 0;
  for (const Column& c : columns)
    units += (first.size() - 1) * static_cast<std::uint64_t>(c.sub_steps);
  RunWork(PlanOf(options, columns.size(), units), [&](std::size_t i, WorkTicker& ticker) {
    RunColumn(columns[i], first, second, options.dt, dirs, ticker, result.values[columns[i].out]);
  });
  return result;
}

}  // namespace nj
