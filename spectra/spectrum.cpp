// Response spectra: the work is cut into columns (one period and damping each), the exact
// columns packed eight to a vector group, the classic ones run one by one through the
// window's own arithmetic; groups and columns are shared among threads (see spectrum.h).
#include "spectra/spectrum.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <numeric>
#include <string>
#include <string_view>

#include "engine/analysis_state.h"
#include "engine/nigam_jennings.h"
#include "platform/checked_float.h"
#include "platform/error.h"
#include "platform/format_settings.h"
#include "platform/shortest_number.h"
#include "spectra/column_plan.h"
#include "spectra/oscillator_step.h"
#include "spectra/parallel_work.h"
#include "spectra/spectrum_kernel.h"
#include "spectra/spectrum_work.h"

namespace nj {
void CheckSpectrumInput(std::span<const double> samples, const SpectrumOptions& o,
                        SpectrumKind kind) {
  if (samples.empty()) throw Error("The record has no samples");
  if (!(o.dt > 0) || !std::isfinite(o.dt))
    throw Error("The time step must be a positive number of seconds, not " +
                ShortestNumberText(o.dt));
  for (double t : o.periods)
    if (!(t >= 0) || !std::isfinite(t))
      throw Error("A period must be zero or a positive number of seconds, not " +
                  ShortestNumberText(t));
  for (double xi : o.dampings)
    if (!(xi >= 0 && xi < 1))
      throw Error("A damping ratio must be at least 0 and below 1, not " + ShortestNumberText(xi));
  for (double a : samples)
    if (!std::isfinite(a)) throw Error("The record holds a sample that is not a finite number");
  // Below about 4.7e-154 s, w^2 = (2*pi/T)^2 is beyond the double range.
  for (double t : o.periods)
    if (t > 0 && o.method == SpectrumMethod::kExact &&
        static_cast<double>((kTwoPiExact / t) * (kTwoPiExact / t)) > DBL_MAX)
      throw Error("The period " + ShortestNumberText(t) +
                  " s is too short: (2*pi/T)^2 exceeds the "
                  "range of a double");
  for (double t : o.periods)
    if (t > 0 && o.refinement == Refinement::kAuto && o.method == SpectrumMethod::kExact &&
        static_cast<long double>(o.dt) * 10 / t > kMostSubSteps)
      throw Error("The period " + ShortestNumberText(t) + " s is too short for time step " +
                  ShortestNumberText(o.dt) + " s: refinement would need more than " +
                  std::to_string(kMostSubSteps) + " sub-steps");
  CheckSpectrumWork(EstimateSpectrumWork(samples.size(), o, kind));
}

// The time step as its shortest decimal text says it, M * 10^E, so that sample times come out
// as the decimals an engineer expects (201 * 0.02 is 4.02, not 4.0200000000000005): the time
// of sub-sample `at` is at * M / (ns * 10^-E), formed exactly and divided once at quadruple
// precision, then rounded to a double. (Rounding twice differs from rounding once only when
// the quotient lies within 2^-60 of a tie between two doubles.)
double SampleTime(std::uint64_t at, double dt, int ns) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, dt, std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = text.find('e');
  std::uint64_t mantissa = 0;
  int digits_after_point = 0;
  bool after_point = false;
  for (char c : text.substr(0, e)) {
    if (c == '.') {
      after_point = true;
    } else {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (after_point) ++digits_after_point;
    }
  }
  const int exponent = std::stoi(std::string(text.substr(e + 1))) - digits_after_point;
  using Quad = __float128;
  Quad value = static_cast<Quad>(at) * static_cast<Quad>(mantissa);
  Quad divisor = ns;
  for (int k = 0; k < -exponent; ++k) divisor *= 10;  // exact up to 10^48
  for (int k = 0; k < exponent; ++k) value *= 10;
  const double time = static_cast<double>(value / divisor);
  if (!std::isfinite(time))
    throw Error("The time of a peak, " + std::to_string(at) +
                (ns > 1 ? "/" + std::to_string(ns) : std::string()) + " steps of " +
                ShortestNumberText(dt) + " s, is beyond the range of a double");
  return time;
}

namespace {

// T = 0: the oscillator is rigid; SA = PSA = max|a| at the samples (linear between them).
SpectrumValues RigidValues(std::span<const double> samples, double dt) {
  SpectrumValues r;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double a = std::fabs(samples[i]);
    if (a > r.SA) {
      r.SA = a;
      r.time_SA = SampleTime(i, dt, 1);
    }
  }
  r.PSA = r.SA;
  return r;
}

// A response beyond the range of a double shows as an infinite peak (a NaN can only follow an
// infinity, which the peak has already taken): refused like the window's overflow.
void FinishExact(SpectrumValues& r, const Column& c, double dt) {
  if (!std::isfinite(r.SD) || !std::isfinite(r.SV) || !std::isfinite(r.SA)) RaiseOverflow();
  const long double omega = c.Omega();
  r.PSV = StoreDouble(omega * r.SD);
  r.PSA = StoreDouble(omega * omega * r.SD);
  r.time_SD = SampleTime(static_cast<std::uint64_t>(r.time_SD), dt, c.sub_steps);
  r.time_SV = SampleTime(static_cast<std::uint64_t>(r.time_SV), dt, c.sub_steps);
  r.time_SA = SampleTime(static_cast<std::uint64_t>(r.time_SA), dt, c.sub_steps);
}

void ComputeExact(std::span<const double> samples, const SpectrumOptions& o,
                  std::vector<Column> columns, Spectrum& result) {
  SortCostliestFirst(columns);
  const std::size_t groups = (columns.size() + kSpectrumLanes - 1) / kSpectrumLanes;
  const std::size_t steps = samples.size() - 1;
  std::uint64_t units = 0;
  for (std::size_t g = 0; g < groups; ++g)
    units += steps * static_cast<std::uint64_t>(columns[g * kSpectrumLanes].sub_steps);
  RunWork(PlanOf(o, groups, units), [&](std::size_t g, WorkTicker& ticker) {
    const std::size_t first = g * kSpectrumLanes;
    const std::size_t count = std::min<std::size_t>(kSpectrumLanes, columns.size() - first);
    LaneGroup group(columns[first].sub_steps);
    for (std::size_t l = 0; l < count; ++l) {
      const Column& c = columns[first + l];
      const long double omega = c.Omega();
      group.SetLane(static_cast<int>(l), ColumnMaps(c, o.dt),
                    static_cast<double>(-2 * c.damping * omega),
                    static_cast<double>(-(omega * omega)));
    }
    LaneGroupRun run(group);
    for (std::size_t from = 0; from < steps; from += kBlockSteps) {
      const std::size_t to = std::min(steps, from + kBlockSteps);
      run.Steps(samples.data(), from, to);
      ticker.Done((to - from) * static_cast<std::uint64_t>(group.SubSteps()));
    }
    const LanePeaks& peaks = run.Peaks();
    for (std::size_t l = 0; l < count; ++l) {
      const Column& c = columns[first + l];
      SpectrumValues& r = result.values[c.out];
      r.SD = peaks.sd[l];
      r.SV = peaks.sv[l];
      r.SA = peaks.sa[l];
      r.time_SD = peaks.at_sd[l];
      r.time_SV = peaks.at_sv[l];
      r.time_SA = peaks.at_sa[l];
      FinishExact(r, c, o.dt);
    }
  });
}

// The window's coefficients for one column: the analysis run on a scratch state with no
// steps, the period, time step and damping given as the shortest texts of their doubles in
// the current decimal separator.
struct ClassicColumn {
  std::string edit1, edit2, edit3;
};

// Steps 15 and 16 of the analysis with the peaks kept and the series not written: its own
// step, so the peaks are the very doubles it stores.
void ClassicPeaks(const AnalysisState& s, std::span<const double> gm, WorkTicker& ticker,
                  SpectrumValues& r) {
  const StepCoefficients c = StepCoefficientsOf(s);
  double cur_disp = 0, cur_vel = 0;
  double peak_acc = 0, peak_vel = 0, peak_disp = 0;
  std::size_t at_acc = 0, at_vel = 0, at_disp = 0;
  const std::size_t n = gm.size();
  for (std::size_t from = 1; from < n; from += kBlockSteps) {
    const std::size_t to = std::min(n, from + kBlockSteps);
    for (std::size_t i = from; i < to; ++i) {
      const double prev_disp = cur_disp, prev_vel = cur_vel;
      cur_disp = StepDisp(c, prev_disp, prev_vel, gm[i - 1], gm[i]);
      cur_vel = StepVel(c, prev_disp, prev_vel, gm[i - 1], gm[i]);
      const double cur_acc = StepAcc(c, cur_disp, cur_vel);
      const double abs_acc = std::fabs(cur_acc);
      const double abs_vel = std::fabs(cur_vel);
      const double abs_disp = std::fabs(cur_disp);
      if (abs_acc > peak_acc) peak_acc = abs_acc, at_acc = i;
      if (abs_vel > peak_vel) peak_vel = abs_vel, at_vel = i;
      if (abs_disp > peak_disp) peak_disp = abs_disp, at_disp = i;
    }
    ticker.Done(to - from);
  }
  r.SD = peak_disp;
  r.SV = peak_vel;
  r.SA = peak_acc;
  r.time_SD = SampleTime(at_disp, s.dt, 1);
  r.time_SV = SampleTime(at_vel, s.dt, 1);
  r.time_SA = SampleTime(at_acc, s.dt, 1);
  r.PSV = StoreDouble(static_cast<Ext>(s.Omega) * r.SD);
  r.PSA = StoreDouble(static_cast<Ext>(s.Omega2) * r.SD);
}

void ComputeClassic(std::span<const double> samples, const SpectrumOptions& o,
                    const std::vector<Column>& columns, Spectrum& result) {
  std::vector<ClassicColumn> texts;
  const std::string& separator = DecimalSeparator();
  for (const Column& c : columns)
    texts.push_back({ShortestNumberText(c.period, separator), ShortestNumberText(o.dt, separator),
                     ShortestNumberText(c.damping, separator)});
  const std::uint64_t units = columns.size() * static_cast<std::uint64_t>(samples.size() - 1);
  RunWork(PlanOf(o, columns.size(), units), [&](std::size_t i, WorkTicker& ticker) {
    AnalysisState scratch;
    scratch.GM.Resize(2);
    RunAnalysis(scratch, texts[i].edit1, texts[i].edit3, texts[i].edit2);
    ClassicPeaks(scratch, samples, ticker, result.values[columns[i].out]);
  });
}

}  // namespace

std::vector<double> LogSpacedPeriods(double from, double to, int count) {
  if (!(from > 0) || !(to >= from) || !std::isfinite(to) || count < 1 || (count == 1 && from != to))
    throw Error("Log-spaced periods need 0 < FROM <= TO and N >= 1 (N = 1 only when FROM = TO)");
  std::vector<double> periods(static_cast<std::size_t>(count));
  const long double lf = logl(from), lt = logl(to);
  for (int i = 0; i < count; ++i)
    periods[static_cast<std::size_t>(i)] =
        i == 0           ? from
        : i == count - 1 ? to
                         : static_cast<double>(expl(lf + (lt - lf) * i / (count - 1)));
  return periods;
}

int SubStepCount(double period, double dt, Refinement refinement) {
  if (refinement == Refinement::kOff || !(period > 0)) return 1;
  const long double ratio = static_cast<long double>(dt) * 10 / period;
  if (!(ratio > 1)) return 1;
  // Rounded to 9 decimals before the ceiling: 10 * 0.02 / 0.2 is 1.0000000000000000555 in
  // binary and counts as 1.
  const long double rounded = roundl(ratio * 1e9L) / 1e9L;
  const long double ns = ceill(rounded);
  return ns > kMostSubSteps ? kMostSubSteps + 1 : std::max(1, static_cast<int>(ns));
}

Spectrum ComputeSpectrum(std::span<const double> samples, const SpectrumOptions& options) {
  CheckSpectrumInput(samples, options);
  Spectrum result;
  result.periods = options.periods;
  result.dampings = options.dampings;
  result.values.resize(options.periods.size() * options.dampings.size());
  std::vector<Column> moving;
  for (const Column& c : ColumnsOf(options)) {
    if (c.period == 0)
      result.values[c.out] = RigidValues(samples, options.dt);
    else
      moving.push_back(c);
  }
  if (moving.empty()) return result;
  if (options.method == SpectrumMethod::kClassic)
    ComputeClassic(samples, options, moving, result);
  else
    ComputeExact(samples, options, moving, result);
  return result;
}

}  // namespace nj
