// Newmark's average-acceleration method (gamma = 1/2, beta = 1/4; Newmark 1959) for the
// bilinear oscillator, per unit mass, with Newton's iteration on the displacement at each step:
//     u_(n+1) = u_n + du,  u'_(n+1) = 2 du/dt - u'_n,  u''_(n+1) = 4 du/dt^2 - 4 u'_n/dt - u''_n,
//     r(du) = -a_(n+1) - u''_(n+1) - c u'_(n+1) - f(u_(n+1)),   du += r / (4/dt^2 + 2c/dt + k_t),
// f and its tangent k_t from the state converged at step n (return mapping of the
// elastoplastic spring), until |du increment| <= kNewmarkTolerance. Energies by the trapezoidal
// rule, which the method satisfies step by step.
#include "inelastic/newmark_inelastic.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/checked_float.h"
#include "platform/error.h"
#include "spectra/column_plan.h"

namespace nj {
namespace {

struct Spring {
  double w2, alpha, uy;
  // The force per unit mass and tangent for displacement u from the converged (u_n, e_n).
  void At(double u, double un, double en, double& f, double& kt, double& e) const {
    e = en + (u - un);
    kt = w2;
    if (e > uy) e = uy, kt = alpha * w2;
    if (e < -uy) e = -uy, kt = alpha * w2;
    f = w2 * (alpha * u + (1 - alpha) * e);
  }
};

struct NewmarkState {
  double u = 0, v = 0, a = 0, e = 0, f = 0;
};

[[noreturn, gnu::cold]] void NotConverged(std::size_t index) {
  throw Error("The Newmark iteration did not converge within " +
              std::to_string(kNewmarkMostIterations) + " iterations at step " +
              std::to_string(index));
}

// The method for one oscillator at the record's step dt: its constants and one step.
struct NewmarkMethod {
  double dt, omega, c, k_mass, k_damp;
  Spring spring;

  NewmarkMethod(const InelasticOscillator& o, double uy, double step)
      : dt(step),
        omega(static_cast<double>(kTwoPiExact / o.period)),
        c(2 * o.damping * omega),
        k_mass(4 / (dt * dt)),
        k_damp(2 * c / dt),
        spring{omega * omega, o.hardening, uy} {}

  // The state after the step to ground acceleration ag from the converged state p, by Newton's
  // iteration on du, the step's displacement increment (also returned). Inlined at both calls,
  // as the hot loop of the spectra needs.
  [[gnu::always_inline]] NewmarkState Step(const NewmarkState& p, double ag, std::size_t index,
                                           double& du) const {
    du = 0;
    double f = p.f, kt = spring.w2, e = p.e;
    int it = 0;
    for (;; ++it) {
      if (it == kNewmarkMostIterations) NotConverged(index);
      spring.At(p.u + du, p.u, p.e, f, kt, e);
      const double v = 2 * du / dt - p.v;
      const double a = k_mass * du - 4 * p.v / dt - p.a;
      const double r = -ag - a - c * v - f;
      const double ddu = r / (k_mass + k_damp + kt);
      du += ddu;
      if (std::fabs(ddu) <= kNewmarkTolerance) break;
    }
    spring.At(p.u + du, p.u, p.e, f, kt, e);
    NewmarkState s;
    s.u = p.u + du;
    s.v = 2 * du / dt - p.v;
    s.a = k_mass * du - 4 * p.v / dt - p.a;
    s.e = e;
    s.f = f;
    if (!std::isfinite(s.u) || !std::isfinite(s.v) || !std::isfinite(s.a)) RaiseOverflow();
    return s;
  }
};

// The work of the record's steps by the trapezoidal rule, summed in extended precision.
struct NewmarkWork {
  long double input = 0, damping = 0, spring = 0;
};

// What a step of the record leaves: its work, a yield event, the peak, and the histories at
// `index` when wanted.
void KeepStep(const NewmarkState& p, const NewmarkState& s, double ag0, double ag, double du,
              double c, double uy, std::size_t index, bool history, NewmarkWork& work,
              InelasticRun& run) {
  work.input -= static_cast<long double>(ag0 + ag) / 2 * du;
  work.damping += c * static_cast<long double>(p.v + s.v) / 2 * du;
  work.spring += static_cast<long double>(p.f + s.f) / 2 * du;
  if (std::fabs(p.e) < uy && std::fabs(s.e) == uy) ++run.yield_events;
  if (std::fabs(s.u) > run.peak) run.peak = std::fabs(s.u);
  if (history) {
    InelasticHistory& h = run.history;
    h.displacement[index] = s.u;
    h.velocity[index] = s.v;
    h.acceleration[index] = s.a + ag;
    h.force[index] = s.f;
  }
}

// The energies at the end of the record, in state s.
InelasticEnergies EnergiesOf(const NewmarkWork& work, const NewmarkMethod& m,
                             const NewmarkState& s) {
  InelasticEnergies en;
  const double alpha = m.spring.alpha;
  en.input = StoreDouble(work.input);
  en.damping = StoreDouble(work.damping);
  en.strain = StoreDouble(static_cast<long double>(m.spring.w2) *
                          (alpha * s.u * s.u + (1 - alpha) * s.e * s.e) / 2);
  en.hysteretic = StoreDouble(work.spring - en.strain);
  en.kinetic = StoreDouble(static_cast<long double>(s.v) * s.v / 2);
  return en;
}

// The deformation left once the oscillator, from state s after the record's n samples, has
// vibrated freely until at rest on the elastic branch (within 1e-6 of the peak), at most 50
// periods.
double ResidualOf(const NewmarkMethod& m, NewmarkState s, double period, double peak,
                  std::size_t n) {
  const double uy = m.spring.uy;
  const double limit = 1e-6 * peak;
  const auto free_steps = static_cast<std::size_t>(std::ceil(50 * period / m.dt));
  double du;
  for (std::size_t i = 0; i < free_steps; ++i) {
    // On the elastic branch f/w^2 is the displacement from the rest point.
    if (std::fabs(s.e) < uy && std::hypot(s.f / m.spring.w2, s.v / m.omega) <= limit) break;
    s = m.Step(s, 0, n, du);
  }
  return s.u;
}

}  // namespace

InelasticRun NewmarkInelastic(std::span<const double> samples, double dt,
                              const InelasticOscillator& o, double uy,
                              const InelasticWants& wants) {
  const NewmarkMethod method(o, uy, dt);
  InelasticRun run;
  InelasticHistory& h = run.history;
  const std::size_t n = samples.size();
  if (wants.history) {
    h.displacement.assign(n, 0);
    h.velocity.assign(n, 0);
    h.acceleration.assign(n, 0);
    h.force.assign(n, 0);
  }
  NewmarkState s;
  s.a = -samples[0];
  NewmarkWork work;
  for (std::size_t i = 1; i < n && !(run.peak > wants.stop_above); ++i) {
    const NewmarkState p = s;
    double du;
    s = method.Step(p, samples[i], i, du);
    KeepStep(p, s, samples[i - 1], samples[i], du, method.c, uy, i, wants.history, work, run);
  }
  run.stopped = run.peak > wants.stop_above;
  if (wants.energy) run.energies = EnergiesOf(work, method, s);
  if (wants.residual) run.residual = ResidualOf(method, s, o.period, run.peak, n);
  return run;
}

}  // namespace nj
