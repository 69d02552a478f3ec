// Constant-ductility and constant-strength spectra: one item of work per period and damping,
// its oscillator's maps built once and run for every strength it needs (the scan, the
// bisection, the final run with the residual and energies); see inelastic_spectrum.h.
#include "inelastic/inelastic_spectrum.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "inelastic/exact_inelastic.h"
#include "inelastic/newmark_inelastic.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "platform/shortest_number.h"
#include "spectra/column_plan.h"
#include "spectra/parallel_work.h"
#include "spectra/spectrum_work.h"

namespace nj {
namespace {

std::uint64_t Mul(std::uint64_t a, std::uint64_t b) {
  std::uint64_t r;
  return __builtin_mul_overflow(a, b, &r) ? std::numeric_limits<std::uint64_t>::max() : r;
}
std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
  std::uint64_t r;
  return __builtin_add_overflow(a, b, &r) ? std::numeric_limits<std::uint64_t>::max() : r;
}

// Bisections of one bracket: from a grid step of ln(10)/kScanPointsPerDecade in ln fy_ratio
// down to kFyRatioTolerance.
int BisectionsPerBracket() {
  const double width = std::log(10.0) / kScanPointsPerDecade;
  return static_cast<int>(std::ceil(std::log2(width / kFyRatioTolerance))) + 1;
}

// One oscillator of the spectrum, ready to be run at any strength.
class ColumnSolver {
 public:
  ColumnSolver(std::span<const double> samples, const InelasticSpectrumOptions& o,
               const InelasticOscillator& osc, double u0)
      : samples_(samples), o_(o), osc_(osc), u0_(u0) {
    if (o.method == InelasticMethod::kExact)
      exact_ = std::make_unique<ExactInelastic>(osc, o.dt, o.refinement);
  }

  InelasticRun Run(double fy_ratio, const InelasticWants& wants) const {
    const double uy = fy_ratio * u0_;
    if (exact_) return exact_->Run(samples_, uy, wants);
    return NewmarkInelastic(samples_, o_.dt, osc_, uy, wants);
  }

  // mu at this strength, or, when it passes `enough` (the run then stops early), a value
  // above `enough`: all a comparison with targets up to `enough` needs.
  double Ductility(double fy_ratio, double enough) const {
    InelasticWants wants;
    // A little above, so that mu = u_m/u_y, rounded, is above `enough` too.
    wants.stop_above = enough * (1 + 1e-12) * (fy_ratio * u0_);
    return Run(fy_ratio, wants).peak / (fy_ratio * u0_);
  }

  // The quantities at this strength, from a run with the residual and the energies.
  InelasticValues Values(double fy_ratio) const {
    InelasticWants wants;
    wants.residual = true;
    wants.energy = o_.energy;
    const InelasticRun run = Run(fy_ratio, wants);
    InelasticValues v;
    v.fy_ratio = fy_ratio;
    v.uy = fy_ratio * u0_;
    v.peak = run.peak;
    v.ductility = run.peak / v.uy;
    const long double omega = kTwoPiExact / osc_.period;
    v.Ay = static_cast<double>(omega * omega * v.uy);
    if (o_.gravity > 0) v.Cy = v.Ay / o_.gravity;
    v.residual = run.residual;
    v.energies = run.energies;
    return v;
  }

 private:
  std::span<const double> samples_;
  const InelasticSpectrumOptions& o_;
  InelasticOscillator osc_;
  double u0_;
  std::unique_ptr<ExactInelastic> exact_;
};

// The largest strength of the scan that gives `target`, bisected (see inelastic_spectrum.h).
// The largest of several strengths is the customary answer (Chopra) [U]: every bracket is
// counted, the first from the top is bisected.
InelasticValues DuctilityValues(const ColumnSolver& solver, const std::vector<double>& mu,
                                double target, WorkTicker& ticker, std::uint64_t run_units) {
  if (target == 1) {
    InelasticValues v = solver.Values(1);
    v.brackets = 1;
    v.ductility = 1;
    ticker.Done(run_units);
    return v;
  }
  int brackets = 0;
  int first = -1;
  for (std::size_t j = 0; j + 1 < mu.size(); ++j)
    if ((mu[j] < target) != (mu[j + 1] < target)) {
      ++brackets;
      if (first < 0) first = static_cast<int>(j);
    }
  if (mu[0] >= target) first = -2;  // already at fy_ratio = 1
  InelasticValues v;
  if (first == -1) {
    v.found = false;
    v.ductility = target;
    return v;
  }
  double hi = first == -2 ? 1 : ScanFyRatio(first);      // mu < target
  double lo = first == -2 ? 1 : ScanFyRatio(first + 1);  // mu >= target
  while (hi - lo > kFyRatioTolerance * hi) {
    const double mid = std::sqrt(lo * hi);
    if (!(mid > lo && mid < hi)) break;
    if (solver.Ductility(mid, target) < target)
      hi = mid;
    else
      lo = mid;
    ticker.Done(run_units);
  }
  v = solver.Values(lo);
  ticker.Done(run_units);
  v.brackets = brackets;
  v.ductility = target;
  return v;
}

std::string SpectrumName(bool ductility) {
  return ductility ? "The constant-ductility spectrum" : "The constant-strength spectrum";
}

// The options, the targets and the work checked; the spectrum options of the linear
// reference, refined as the method asks.
SpectrumOptions CheckComputation(std::span<const double> samples, const InelasticSpectrumOptions& o,
                                 const std::vector<double>& targets, bool ductility) {
  for (double t : o.periods) CheckInelasticOscillator({t, 0, o.hardening});
  for (double xi : o.dampings) CheckInelasticOscillator({1, xi, o.hardening});
  if (targets.empty())
    throw Error(ductility ? "No target ductility was given" : "No strength ratio was given");
  for (double t : targets) {
    if (ductility && !(t >= 1 && std::isfinite(t)))
      throw Error("A target ductility must be a number of at least 1, not " +
                  ShortestNumberText(t));
    if (!ductility && !(t > 0 && std::isfinite(t)))
      throw Error("A strength ratio fy/f0 must be a positive number, not " + ShortestNumberText(t));
  }
  SpectrumOptions check;
  check.dt = o.dt;
  check.periods = o.periods;
  check.dampings = o.dampings;
  check.refinement = o.method == InelasticMethod::kExact ? o.refinement : Refinement::kOff;
  check.threads = o.threads;
  CheckSpectrumInput(samples, check);
  const std::string excess = InelasticWorkExcess(
      EstimateInelasticSteps(samples.size(), o, targets.size(), ductility), ductility);
  if (!excess.empty()) throw Error(excess);
  const std::uint64_t bytes =
      Mul(Mul(Mul(o.periods.size(), o.dampings.size()), targets.size()), sizeof(InelasticValues));
  if (bytes > kMostSpectrumBytes)
    throw Error(SpectrumName(ductility) + " needs " + std::to_string(bytes >> 20) +
                " MiB of memory, more than the limit of " +
                std::to_string(kMostSpectrumBytes >> 20) +
                " MiB: fewer periods, dampings or targets");

  return check;
}

// The work units of one run at each period (its steps times its sub-steps) and of them all.
std::uint64_t RunUnits(const InelasticSpectrumOptions& o, std::size_t samples, bool ductility,
                       std::size_t targets, std::vector<std::uint64_t>& run_units) {
  const std::uint64_t steps = samples - 1;
  const std::size_t np = o.periods.size(), nd = o.dampings.size();
  run_units.assign(np, 0);
  std::uint64_t total = 0;
  const int scan = ductility ? ScanPoints() : 0;
  const int per_target = ductility ? BisectionsPerBracket() + 1 : 1;
  for (std::size_t p = 0; p < np; ++p) {
    const int ns =
        o.method == InelasticMethod::kExact ? SubStepCount(o.periods[p], o.dt, o.refinement) : 1;
    run_units[p] = Mul(steps, static_cast<std::uint64_t>(ns));
    total = Add(total,
                Mul(Mul(run_units[p], nd), static_cast<std::uint64_t>(scan) +
                                               static_cast<std::uint64_t>(per_target) * targets));
  }
  return total;
}

InelasticSpectrum Compute(std::span<const double> samples, const InelasticSpectrumOptions& o,
                          const std::vector<double>& targets, bool ductility) {
  SpectrumOptions check = CheckComputation(samples, o, targets, ductility);

  InelasticSpectrum s;
  s.periods = o.periods;
  s.dampings = o.dampings;
  s.targets = targets;
  const std::size_t np = o.periods.size(), nd = o.dampings.size(), nt = targets.size();
  s.linear_peaks.assign(np * nd, 0);
  s.values.resize(np * nd * nt);
  if (o.method == InelasticMethod::kExact) {
    check.progress = nullptr;
    check.cancel = o.cancel;
    const Spectrum linear = ComputeSpectrum(samples, check);
    for (std::size_t i = 0; i < np * nd; ++i) s.linear_peaks[i] = linear.values[i].SD;
  }

  std::vector<std::uint64_t> run_units;
  const std::uint64_t total = RunUnits(o, samples.size(), ductility, nt, run_units);
  const int scan = ductility ? ScanPoints() : 0;
  WorkPlan plan;
  plan.items = np * nd;
  plan.total_units = total;
  plan.threads = o.threads;
  plan.units_per_thread = kUnitsWorthAThread;
  plan.progress = o.progress;
  plan.cancel = o.cancel;
  RunWork(plan, [&](std::size_t item, WorkTicker& ticker) {
    const std::size_t d = item / np, p = item % np;
    const InelasticOscillator osc{o.periods[p], o.dampings[d], o.hardening};
    double u0 = s.linear_peaks[item];
    if (o.method == InelasticMethod::kNewmark)
      u0 = s.linear_peaks[item] =
          LinearPeak(samples, o.dt, osc.period, osc.damping, InelasticMethod::kNewmark);
    if (!(u0 > 0))
      throw Error("The record leaves the oscillator of period " + ShortestNumberText(osc.period) +
                  " s, damping " + ShortestNumberText(osc.damping) +
                  " at rest (u0 = 0): there is no strength to normalise with");
    const ColumnSolver solver(samples, o, osc, u0);
    // The scan's runs stop once mu passes the largest target: the side of every target is
    // known then.
    const double enough = *std::max_element(targets.begin(), targets.end());
    std::vector<double> mu;
    for (int j = 0; j < scan; ++j) {
      mu.push_back(solver.Ductility(ScanFyRatio(j), enough));
      ticker.Done(run_units[p]);
    }
    for (std::size_t t = 0; t < nt; ++t) {
      InelasticValues& v = s.values[(d * nt + t) * np + p];
      if (ductility) {
        v = DuctilityValues(solver, mu, targets[t], ticker, run_units[p]);
      } else {
        v = solver.Values(targets[t]);
        ticker.Done(run_units[p]);
      }
    }
  });
  return s;
}

}  // namespace

int ScanPoints() { return 3 * kScanPointsPerDecade + 1; }

double ScanFyRatio(int j) {
  if (j == 0) return 1;
  if (j == ScanPoints() - 1) return kLeastFyRatio;
  return std::pow(10.0, -static_cast<double>(j) / kScanPointsPerDecade);
}

std::uint64_t EstimateInelasticSteps(std::size_t samples, const InelasticSpectrumOptions& o,
                                     std::size_t targets, bool ductility) {
  const std::uint64_t steps = samples > 1 ? samples - 1 : 0;
  const std::uint64_t runs =
      ductility ? Add(static_cast<std::uint64_t>(ScanPoints()),
                      Mul(targets, static_cast<std::uint64_t>(BisectionsPerBracket() + 1)))
                : targets;
  std::uint64_t sub_steps = 0;
  for (double t : o.periods)
    sub_steps = Add(sub_steps, static_cast<std::uint64_t>(o.method == InelasticMethod::kExact
                                                              ? SubStepCount(t, o.dt, o.refinement)
                                                              : 1));
  std::uint64_t total = Mul(Mul(Mul(sub_steps, o.dampings.size()), steps), runs);
  // The Newmark method's free vibration for the residual, after each final run: up to 50
  // periods at the record's step (the exact method takes a few hundred steps of its own).
  if (o.method == InelasticMethod::kNewmark && o.dt > 0)
    for (double t : o.periods) {
      const double free = std::ceil(50 * t / o.dt);
      const std::uint64_t free_steps =
          free < 1.8e19 ? static_cast<std::uint64_t>(free) : ~std::uint64_t{0};
      total = Add(total, Mul(Mul(free_steps, o.dampings.size()), targets));
    }
  return total;
}

std::string InelasticWorkExcess(std::uint64_t steps, bool ductility) {
  if (steps <= kMostOscillatorSteps) return {};
  return SpectrumName(ductility) + " needs " + FormatSignificant(static_cast<double>(steps), 3) +
         " oscillator steps, more than the limit of " +
         FormatSignificant(static_cast<double>(kMostOscillatorSteps), 3) +
         ": fewer samples, periods, dampings or targets, or a longer shortest period";
}

InelasticSpectrum ComputeDuctilitySpectrum(std::span<const double> samples,
                                           const InelasticSpectrumOptions& options,
                                           const std::vector<double>& ductilities) {
  return Compute(samples, options, ductilities, true);
}

InelasticSpectrum ComputeStrengthSpectrum(std::span<const double> samples,
                                          const InelasticSpectrumOptions& options,
                                          const std::vector<double>& fy_ratios) {
  return Compute(samples, options, fy_ratios, false);
}

}  // namespace nj
