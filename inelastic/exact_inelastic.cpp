// The exact method for the elastoplastic and bilinear oscillator: the elastic spectrum's step
// maps between events, each step split at its yield and unloading events, located by Newton's
// method on the Taylor polynomial of the piece (see inelastic_response.h).
//
// State. On the elastic branch the oscillator is the linear one in x = u - s, s = (1-alpha)*u_p
// (f_s/m = w^2*x), stepped by the elastic engine's maps; it yields when e = x - alpha*u_p
// reaches +-u_y. On the yield branch b = +-1 the state is u itself, with
//     u'' + c*u' + alpha*w^2*u = -(a + b*(1-alpha)*w^2*u_y),
// and it unloads when u' changes sign against b.
#include "inelastic/exact_inelastic.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "inelastic/branch_series.h"
#include "platform/checked_float.h"
#include "platform/error.h"
#include "spectra/column_plan.h"

namespace nj {
namespace {

// Within a step the Taylor polynomial is used on pieces of at most 1/(w + c).
// A branch changes more often than this within one piece (a seventh of a period or less) only
// when something is wrong.
constexpr int kMostEventsPerPiece = 100;
// Free vibration after the record: steps of T/16, at most 50 periods.
constexpr int kFreeStepsPerPeriod = 16;
constexpr int kFreePeriods = 50;
constexpr double kDiedOut = 1e-6;
// The fast path gives way to the pieced one near a possible event it cannot see at the
// sub-samples: an extremum of x within this fraction of u_y of the bound.
constexpr double kGrazeMargin = 0.25;

// Six-point Gauss-Legendre on [-1, 1]: exact for polynomials of degree 11; on a piece of
// w*L <= 0.7 the energies' integrands are within rounding.
constexpr long double kGaussX[6] = {-0.9324695142031520278L, -0.6612093864662645137L,
                                    -0.2386191860831969086L, 0.2386191860831969086L,
                                    0.6612093864662645137L,  0.9324695142031520278L};
constexpr long double kGaussW[6] = {0.1713244923791703450L, 0.3607615730481386076L,
                                    0.4679139345726910474L, 0.4679139345726910474L,
                                    0.3607615730481386076L, 0.1713244923791703450L};

// The first s in [lo, hi] with g(s) >= 0, given g(lo) < 0 <= g(hi): Newton's method kept
// inside the bracket (bisection when it leaves it), to the last bits of a double (the
// polynomials are evaluated in doubles, and the state is stored in them).
template <class G, class D>
long double Crossing(const G& g, const D& dg, long double lo, long double hi) {
  long double glo = g(lo), ghi = g(hi);
  long double s = lo - glo * (hi - lo) / (ghi - glo);
  for (int i = 0; i < 200 && hi > lo; ++i) {
    if (!(s > lo && s < hi)) s = lo + (hi - lo) / 2;
    if (!(s > lo && s < hi)) break;  // lo and hi adjacent
    const long double gs = g(s);
    if (gs < 0)
      lo = s, glo = gs;
    else
      hi = s, ghi = gs;
    const long double d = dg(s);
    const long double next = d != 0 ? s - gs / d : lo + (hi - lo) / 2;
    if (std::fabs(next - s) <= 4 * DBL_EPSILON * std::fabs(s) + 1e-30L) {
      // Converged: step just past the root so that hi holds g >= 0.
      const long double past = next + 8 * DBL_EPSILON * std::max(std::fabs(next), hi - lo);
      if (past > lo && past < hi && g(past) >= 0) hi = past;
      break;
    }
    s = next;
  }
  return hi;
}

}  // namespace

ExactInelastic::ExactInelastic(const InelasticOscillator& o, double dt, Refinement refinement)
    : o_(o) {
  omega_ = kTwoPiExact / o.period;
  c_ = 2 * o.damping * omega_;
  k_yield_ = o.hardening * omega_ * omega_;
  minus_c_ = static_cast<double>(-2 * o.damping * omega_);
  minus_w2_ = static_cast<double>(-(omega_ * omega_));
  record_ = MakeGrid(dt, SubStepCount(o.period, dt, refinement));
  free_ = MakeGrid(o.period / kFreeStepsPerPeriod, 1);
}

ExactInelastic::Grid ExactInelastic::MakeGrid(double dt, int ns) const {
  Grid g;
  g.dt = dt;
  g.ns = ns;
  const Column column{o_.period, o_.damping, ns, 0};
  const std::vector<StepMap> maps = ColumnMaps(column, dt);
  for (int k = 1; k <= ns; ++k)
    g.times.push_back(k == ns ? static_cast<long double>(dt)
                              : static_cast<long double>(dt) * k / ns);
  const long double h = static_cast<long double>(dt) / ns;
  g.fast = omega_ * h <= 0.7L;
  if (g.fast) {
    g.elastic.reserve(8 * maps.size());
    for (const StepMap& m : maps)
      for (long double x : {m.m11, m.m12, m.m21, m.m22, m.px, m.qx, m.pv, m.qv})
        g.elastic.push_back(static_cast<double>(x));
    const StepMap y = BranchStepMap(c_, k_yield_, h, h);
    const long double rows[8] = {y.m11, y.m12, y.m21, y.m22, y.px, y.qx, y.pv, y.qv};
    const StepMap e = ExactStepMap(omega_, o_.damping, h, h);
    const long double erows[8] = {e.m11, e.m12, e.m21, e.m22, e.px, e.qx, e.pv, e.qv};
    for (int r = 0; r < 8; ++r) {
      g.yield[r] = static_cast<double>(rows[r]);
      g.elastic_chain[r] = static_cast<double>(erows[r]);
    }
  }
  return g;
}

// One run: the state, the peak and what is collected.
class ExactRunner {
 public:
  ExactRunner(const ExactInelastic& osc, double uy, const InelasticWants& wants, InelasticRun& run)
      : e_(osc), uy_(uy), wants_(wants), run_(run) {
    alpha_ = osc.o_.hardening;
    shift_ = (1 - static_cast<long double>(alpha_)) * osc.omega_ * osc.omega_ * uy;
    SetElastic(0);
  }

  void Record(std::span<const double> samples) {
    Sample(0);
    const ExactInelastic::Grid& g = e_.record_;
    // Without histories or energies, runs of whole steps on one branch go through the tight
    // loops below, which do what Step does for them, operation for operation.
    const bool runs = g.fast && !wants_.history && !wants_.energy;
    const std::size_t n = samples.size();
    const double stop = wants_.stop_above;
    for (std::size_t i = 1; i < n; ++i) {
      if (runs) {
        i = branch_ == 0 ? ElasticRun(samples.data(), i, n) : YieldRun(samples.data(), i, n);
        if (i == n || run_.peak > stop) break;
      }
      step_start_ = static_cast<long double>(g.dt) * (i - 1);
      Step(g, samples[i - 1], samples[i], true);
      Sample(i);
      if (run_.peak > stop) break;
    }
    run_.stopped = run_.peak > stop;
    if (!std::isfinite(q_) || !std::isfinite(v_) || !std::isfinite(run_.peak)) RaiseOverflow();
    if (wants_.energy) FinishEnergies();
  }

  void FreeVibration() {
    if (run_.peak == 0) {
      run_.residual = U();
      return;
    }
    const long double limit = kDiedOut * run_.peak;
    for (int i = 0; i < kFreeStepsPerPeriod * kFreePeriods; ++i) {
      if (branch_ == 0 && std::hypot(static_cast<long double>(q_), v_ / e_.omega_) <= limit) break;
      Step(e_.free_, 0, 0, false);
    }
    run_.residual = U();
  }

 private:
  double U() const { return branch_ == 0 ? q_ + s_ : q_; }
  long double Stiffness() const { return branch_ == 0 ? e_.omega_ * e_.omega_ : e_.k_yield_; }
  long double Load() const { return branch_ * shift_; }  // added to the record on a yield branch
  double Force() const {                                 // f_s/m
    if (branch_ == 0) return -(e_.minus_w2_ * q_);
    return StoreDouble(e_.k_yield_ * q_ + Load());
  }

  void SetElastic(long double up) {
    branch_ = 0;
    up_ = up;
    s_ = static_cast<double>((1 - static_cast<long double>(alpha_)) * up);
    x_hi_ = static_cast<double>(uy_ + alpha_ * up);
    x_lo_ = static_cast<double>(-uy_ + alpha_ * up);
  }

  void Peak(double u) {
    const double a = std::fabs(u);
    if (a > run_.peak) run_.peak = a;
  }

  void Sample(std::size_t i) {
    if (!std::isfinite(q_) || !std::isfinite(v_)) RaiseOverflow();
    if (!wants_.history) return;
    InelasticHistory& h = run_.history;
    const double f = Force();
    h.displacement[i] = U();
    h.velocity[i] = v_;
    h.force[i] = f;
    // As the elastic engine forms u'' + a on the elastic branch.
    h.acceleration[i] = branch_ == 0 ? e_.minus_c_ * v_ + e_.minus_w2_ * q_ : e_.minus_c_ * v_ - f;
  }

 public:
  void PrepareHistory(std::size_t n) {
    InelasticHistory& h = run_.history;
    h.displacement.assign(n, 0);
    h.velocity.assign(n, 0);
    h.acceleration.assign(n, 0);
    h.force.assign(n, 0);
  }

 private:
  enum class Fast { kDone, kNear, kEvent };

  // A step sub-step by sub-step. While the oscillator stays elastic from the start of the
  // step, each sub-sample comes from the step's start by the elastic engine's own maps and
  // double operations; after an event in the step, and on a yield branch, each sub-step
  // follows the last by the one-sub-step map of its branch. A sub-step in which an event lies
  // or may lie (an extremum of x near the bound, a turn of u' near zero) is done in pieces;
  // when the pieces find no event the maps' result stands, so that an oscillator that never
  // yields keeps the elastic engine's bits.
  void Step(const ExactInelastic::Grid& g, double a0, double a1, bool in_record) {
    if (!g.fast || (in_record && wants_.energy)) {
      PiecedSubSteps(g, a0, a1, 0, g.ns, in_record);
      return;
    }
    const int ns = g.ns;
    const double q0 = q_, v0 = v_;
    const double slope = (a1 - a0) / ns;
    bool from_start = branch_ == 0;
    double ak = a0;
    for (int k = 0; k < ns; ++k) {
      const double an = k + 1 == ns ? a1 : a0 + slope * (k + 1);
      double xn, vn;
      Fast fast;
      if (branch_ == 0) {
        const double* m = from_start ? g.elastic.data() + 8 * k : g.elastic_chain;
        const double xs = from_start ? q0 : q_, vs = from_start ? v0 : v_;
        const double l0 = from_start ? a0 : ak, l1 = from_start ? a1 : an;
        xn = (m[0] * xs + m[1] * vs) + (m[4] * l0 + m[5] * l1);
        vn = (m[2] * xs + m[3] * vs) + (m[6] * l0 + m[7] * l1);
        fast = ElasticCheck(xn, vn);
      } else {
        const double* m = g.yield;
        const double b = static_cast<double>(Load());
        const double l0 = ak + b, l1 = an + b;
        xn = (m[0] * q_ + m[1] * v_) + (m[4] * l0 + m[5] * l1);
        vn = (m[2] * q_ + m[3] * v_) + (m[6] * l0 + m[7] * l1);
        fast = YieldCheck(xn, vn, l0, l1, static_cast<double>(g.dt / ns));
      }
      if (fast != Fast::kDone) {
        const double peak = run_.peak;
        if (PiecedSubSteps(g, a0, a1, k, k + 1, in_record) > 0 || fast == Fast::kEvent) {
          from_start = false;
          ak = an;
          continue;
        }
        run_.peak = peak;
      }
      q_ = xn;
      v_ = vn;
      if (in_record) Peak(branch_ == 0 ? xn + s_ : xn);
      ak = an;
    }
  }

  // Steps from sample i on, on the elastic branch, as Step does them (each sub-sample from the
  // start of its step by the elastic engine's maps); stops before the first step with a
  // sub-step ElasticCheck does not pass, and returns its index (or n at the end).
  std::size_t ElasticRun(const double* a, std::size_t i, std::size_t n) {
    const int ns = e_.record_.ns;
    const double* maps = e_.record_.elastic.data();
    const double hi = x_hi_, lo = x_lo_, s = s_;
    const double margin = kGrazeMargin * uy_;
    const double near_hi = hi - margin, near_lo = lo + margin;
    const double stop = wants_.stop_above;
    double x = q_, v = v_, peak = run_.peak;
    for (; i < n; ++i) {
      const double a0 = a[i - 1], a1 = a[i];
      double xp = x, vp = v, step_peak = peak;
      bool clear = true;
      for (int k = 0; k < ns; ++k) {
        const double* m = maps + 8 * k;
        const double xn = (m[0] * x + m[1] * v) + (m[4] * a0 + m[5] * a1);
        const double vn = (m[2] * x + m[3] * v) + (m[6] * a0 + m[7] * a1);
        if (xn > hi || xn < lo ||
            ((vp > 0) != (vn > 0) && (std::max(xp, xn) > near_hi || std::min(xp, xn) < near_lo))) {
          clear = false;
          break;
        }
        const double u = std::fabs(xn + s);
        if (u > step_peak) step_peak = u;
        xp = xn;
        vp = vn;
      }
      if (!clear) break;
      x = xp;
      v = vp;
      peak = step_peak;
      if (peak > stop) {
        ++i;
        break;
      }
    }
    q_ = x;
    v_ = v;
    run_.peak = peak;
    return i;
  }

  // The same on a yield branch, as Step's one-sub-step map and YieldCheck do it, each
  // sub-step from the last with the record interpolated between the samples.
  std::size_t YieldRun(const double* a, std::size_t i, std::size_t n) {
    const int ns = e_.record_.ns;
    const double* m = e_.record_.yield;
    const double m0 = m[0], m1 = m[1], m2 = m[2], m3 = m[3];
    const double m4 = m[4], m5 = m[5], m6 = m[6], m7 = m[7];
    const double b = static_cast<double>(Load());
    const double kc = static_cast<double>(-e_.c_), kk = static_cast<double>(-e_.k_yield_);
    const double h = static_cast<double>(e_.record_.dt / ns);
    const double sign = branch_;
    const double stop = wants_.stop_above;
    double x = q_, v = v_, peak = run_.peak;
    for (; i < n; ++i) {
      const double a0 = a[i - 1], a1 = a[i];
      const double slope = (a1 - a0) / ns;
      double xk = x, vk = v, ak = a0, step_peak = peak;
      bool clear = true;
      for (int k = 0; k < ns; ++k) {
        const double an = k + 1 == ns ? a1 : a0 + slope * (k + 1);
        const double l0 = ak + b, l1 = an + b;
        const double xn = (m0 * xk + m1 * vk) + (m4 * l0 + m5 * l1);
        const double vn = (m2 * xk + m3 * vk) + (m6 * l0 + m7 * l1);
        const double acc0 = kc * vk + kk * xk - l0, acc1 = kc * vn + kk * xn - l1;
        if (sign * vn < 0 || (sign * acc0 < 0 && sign * acc1 > 0 &&
                              sign * std::min(vk, vn) < (std::fabs(acc0) + std::fabs(acc1)) * h)) {
          clear = false;
          break;
        }
        if (std::fabs(xn) > step_peak) step_peak = std::fabs(xn);
        xk = xn;
        vk = vn;
        ak = an;
      }
      if (!clear) break;
      x = xk;
      v = vk;
      peak = step_peak;
      if (peak > stop) {
        ++i;
        break;
      }
    }
    q_ = x;
    v_ = v;
    run_.peak = peak;
    return i;
  }

  // Whether an event lies (kEvent) or may lie (kNear) between the state and (xn, vn) on the
  // elastic branch.
  Fast ElasticCheck(double xn, double vn) const {
    if (xn > x_hi_ || xn < x_lo_) return Fast::kEvent;
    const double margin = kGrazeMargin * uy_;
    if ((v_ > 0) != (vn > 0) &&
        (std::max(q_, xn) > x_hi_ - margin || std::min(q_, xn) < x_lo_ + margin))
      return Fast::kNear;
    return Fast::kDone;
  }

  // The same on a yield branch, l0 and l1 the loads (record and constant force) at the ends.
  Fast YieldCheck(double xn, double vn, double l0, double l1, double h) const {
    if (branch_ * vn < 0) return Fast::kEvent;
    const double kc = static_cast<double>(-e_.c_), kk = static_cast<double>(-e_.k_yield_);
    const double acc0 = kc * v_ + kk * q_ - l0, acc1 = kc * vn + kk * xn - l1;
    if (branch_ * acc0 < 0 && branch_ * acc1 > 0 &&
        branch_ * std::min(v_, vn) < (std::fabs(acc0) + std::fabs(acc1)) * h)
      return Fast::kNear;
    return Fast::kDone;
  }

  // Sub-steps k_begin to k_end of the step in pieces by the Taylor polynomial, from the state
  // at the start of sub-step k_begin, split at every event; returns the events.
  int PiecedSubSteps(const ExactInelastic::Grid& g, double a0, double a1, int k_begin, int k_end,
                     bool in_record) {
    const long double slope = (static_cast<long double>(a1) - a0) / g.dt;
    const long double piece = 1 / (e_.omega_ + e_.c_);
    long double tau = k_begin == 0 ? 0 : g.times[static_cast<std::size_t>(k_begin - 1)];
    long double q = q_, v = v_;
    int events = 0, in_piece = 0;
    for (int k = k_begin; k < k_end;) {
      const long double target = g.times[static_cast<std::size_t>(k)];
      const long double end = std::min(target, tau + piece);
      const long double len = end - tau;
      const long double a_tau = a0 + slope * tau;
      const BranchTaylor t(e_.c_, Stiffness(), q, v, a_tau + Load(), slope,
                           std::min<long double>(1, len / piece));
      const Event event = FindEvent(t, len);
      const long double at = event.at;
      if (at >= 0) {
        ++events;
        if (++in_piece > kMostEventsPerPiece)
          throw Error("The inelastic oscillator changes branch more than " +
                      std::to_string(kMostEventsPerPiece) + " times within a seventh of a period");
        if (in_record && wants_.energy) Integrate(t, a_tau, slope, at);
        q = t.Q(at);
        v = t.V(at);
        tau += at;
        Switch(q, v, event.bound, in_record ? step_start_ + tau : -1, in_record);
        continue;
      }
      if (in_record && wants_.energy) Integrate(t, a_tau, slope, len);
      q = t.Q(len);
      v = t.V(len);
      tau = end;
      in_piece = 0;
      if (end == target) {
        if (in_record) Peak(StoreDouble(branch_ == 0 ? q + s_ : q));
        ++k;
      }
    }
    q_ = StoreDouble(q);
    v_ = StoreDouble(v);
    return events;
  }

  // The first event of the piece [0, len] on the current branch: its time (-1: none) and, on
  // the elastic branch, the bound it reaches (+1 upper, -1 lower).
  struct Event {
    long double at = -1;
    int bound = 0;
  };

  Event FindEvent(const BranchTaylor& t, long double len) const {
    if (branch_ == 0) {
      const long double hi = x_hi_, lo = x_lo_;
      const auto up = [&](long double s) { return t.Q(s) - hi; };
      const auto down = [&](long double s) { return lo - t.Q(s); };
      const auto v = [&](long double s) { return t.V(s); };
      const auto minus_v = [&](long double s) { return -t.V(s); };
      const auto minus_a = [&](long double s) { return -t.A(s); };
      const auto a = [&](long double s) { return t.A(s); };
      const long double q_end = t.Q(len);
      if (q_end > hi) return {FirstCrossing(up, v, a, len), 1};
      if (q_end < lo) return {FirstCrossing(down, minus_v, minus_a, len), -1};
      const long double v0 = t.V(0), v_end = t.V(len);
      if (v0 > 0 && v_end < 0) {  // a maximum inside
        const long double s = Crossing(minus_v, minus_a, 0, len);
        if (t.Q(s) > hi) return {FirstCrossing(up, v, a, s), 1};
      } else if (v0 < 0 && v_end > 0) {  // a minimum inside
        const long double s = Crossing(v, a, 0, len);
        if (t.Q(s) < lo) return {FirstCrossing(down, minus_v, minus_a, s), -1};
      }
      return {};
    }
    const long double b = branch_;
    const auto against = [&](long double s) { return -b * t.V(s); };  // >= 0: unloaded
    const auto d_against = [&](long double s) { return -b * t.A(s); };
    const auto none = [](long double) { return 0.0L; };
    if (against(len) > 0) return {FirstCrossing(against, d_against, none, len), 0};
    const long double a0 = b * t.A(0), a_end = b * t.A(len);
    if (a0 < 0 && a_end > 0) {  // u' has a turning point inside
      const auto ba = [&](long double s) { return b * t.A(s); };
      const long double s = Crossing(ba, none, 0, len);
      if (against(s) > 0) return {FirstCrossing(against, d_against, none, s), 0};
    }
    return {};
  }

  // The first s in [0, len] where g turns >= 0 (g(len) >= 0). At s = 0 only when g(0) >= 0 and
  // g is growing there (derivative dg, or second derivative d2g when dg is 0); otherwise the
  // state starts on the bound moving away from it, and the crossing, if any, is later.
  template <class G, class D, class D2>
  static long double FirstCrossing(const G& g, const D& dg, const D2& d2g, long double len) {
    if (g(0) < 0) return Crossing(g, dg, 0, len);
    const long double d = dg(0);
    if (d > 0 || (d == 0 && d2g(0) > 0)) return 0;
    constexpr int kProbes = 16;
    long double below = -1;
    for (int i = 1; i <= kProbes; ++i) {
      const long double s = len * i / kProbes;
      if (g(s) < 0) {
        below = s;
      } else if (below >= 0) {
        return Crossing(g, dg, below, s);
      }
    }
    return -1;
  }

  // Onto the other branch at an event at time `time` (s; < 0 in free vibration).
  void Switch(long double& q, long double& v, int bound, long double time, bool in_record) {
    InelasticEvent ev;
    if (branch_ == 0) {
      const long double u = q + s_;
      branch_ = bound;
      q = u;
      yield_start_ = u;
      ev = {static_cast<double>(time), InelasticEventKind::kYield, static_cast<double>(u)};
      if (in_record) ++run_.yield_events;
    } else {
      const long double u = q;
      if (in_record && wants_.energy) hysteretic_ += shift_ * std::fabs(u - yield_start_);
      const int from = branch_;
      SetElastic(u - from * static_cast<long double>(uy_));
      // On the bound exactly (u - s may round past it), at rest: the elastic branch starts
      // inside its range.
      q = from > 0 ? x_hi_ : x_lo_;
      v = 0;
      ev = {static_cast<double>(time), InelasticEventKind::kUnload, static_cast<double>(u)};
    }
    if (in_record) {
      Peak(ev.deformation);
      if (wants_.history) run_.history.events.push_back(ev);
    }
  }

  // The input and damping energies of the piece [0, len].
  void Integrate(const BranchTaylor& t, long double a_tau, long double slope, long double len) {
    long double input = 0, damping = 0;
    for (int j = 0; j < 6; ++j) {
      const long double s = len / 2 * (1 + kGaussX[j]);
      const long double v = t.V(s);
      input -= kGaussW[j] * (a_tau + slope * s) * v;
      damping += kGaussW[j] * v * v;
    }
    input_ += input * len / 2;
    damping_ += e_.c_ * damping * len / 2;
  }

  void FinishEnergies() {
    InelasticEnergies& en = run_.energies;
    const long double w2 = e_.omega_ * e_.omega_;
    const long double u = U(), v = v_;
    long double e;  // the elastoplastic spring's deformation
    long double hysteretic = hysteretic_;
    if (branch_ == 0) {
      e = u - up_;
    } else {
      e = branch_ * static_cast<long double>(uy_);
      hysteretic += shift_ * std::fabs(u - yield_start_);
    }
    en.input = StoreDouble(input_);
    en.damping = StoreDouble(damping_);
    en.hysteretic = StoreDouble(hysteretic);
    en.strain =
        StoreDouble(w2 * (alpha_ * u * u + (1 - static_cast<long double>(alpha_)) * e * e) / 2);
    en.kinetic = StoreDouble(v * v / 2);
  }

  const ExactInelastic& e_;
  const double uy_;
  const InelasticWants& wants_;
  InelasticRun& run_;
  double alpha_;
  long double shift_;  // (1-alpha)*w^2*u_y
  int branch_ = 0;
  double q_ = 0, v_ = 0;
  long double up_ = 0;
  double s_ = 0, x_hi_ = 0, x_lo_ = 0;
  long double yield_start_ = 0;
  long double step_start_ = 0;
  long double input_ = 0, damping_ = 0, hysteretic_ = 0;
};

InelasticRun ExactInelastic::Run(std::span<const double> samples, double uy,
                                 const InelasticWants& wants) const {
  InelasticRun run;
  ExactRunner runner(*this, uy, wants, run);
  if (wants.history) runner.PrepareHistory(samples.size());
  runner.Record(samples);
  if (wants.residual) runner.FreeVibration();
  return run;
}

}  // namespace nj
