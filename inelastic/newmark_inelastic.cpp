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

}  // namespace

InelasticRun NewmarkInelastic(std::span<const double> samples, double dt,
                              const InelasticOscillator& o, double uy,
                              const InelasticWants& wants) {
  const double omega = static_cast<double>(kTwoPiExact / o.period);
  const double c = 2 * o.damping * omega;
  const Spring spring{omega * omega, o.hardening, uy};
  const double k_mass = 4 / (dt * dt), k_damp = 2 * c / dt;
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
  long double input = 0, damping = 0, work = 0;
  const auto step = [&](double ag, std::size_t index, bool in_record) {
    const NewmarkState p = s;
    double du = 0, f = p.f, kt = spring.w2, e = p.e;
    int it = 0;
    for (;; ++it) {
      if (it == kNewmarkMostIterations)
        throw Error("The Newmark iteration did not converge within " +
                    std::to_string(kNewmarkMostIterations) + " iterations at step " +
                    std::to_string(index));
      spring.At(p.u + du, p.u, p.e, f, kt, e);
      const double v = 2 * du / dt - p.v;
      const double a = k_mass * du - 4 * p.v / dt - p.a;
      const double r = -ag - a - c * v - f;
      const double ddu = r / (k_mass + k_damp + kt);
      du += ddu;
      if (std::fabs(ddu) <= kNewmarkTolerance) break;
    }
    spring.At(p.u + du, p.u, p.e, f, kt, e);
    s.u = p.u + du;
    s.v = 2 * du / dt - p.v;
    s.a = k_mass * du - 4 * p.v / dt - p.a;
    s.e = e;
    s.f = f;
    if (!std::isfinite(s.u) || !std::isfinite(s.v) || !std::isfinite(s.a)) RaiseOverflow();
    if (in_record) {
      const double ag0 = samples[index - 1];
      input -= static_cast<long double>(ag0 + ag) / 2 * du;
      damping += c * static_cast<long double>(p.v + s.v) / 2 * du;
      work += static_cast<long double>(p.f + s.f) / 2 * du;
      if (std::fabs(p.e) < uy && std::fabs(s.e) == uy) ++run.yield_events;
      if (std::fabs(s.u) > run.peak) run.peak = std::fabs(s.u);
      if (wants.history) {
        h.displacement[index] = s.u;
        h.velocity[index] = s.v;
        h.acceleration[index] = s.a + ag;
        h.force[index] = s.f;
      }
    }
  };
  for (std::size_t i = 1; i < n && !(run.peak > wants.stop_above); ++i) step(samples[i], i, true);
  run.stopped = run.peak > wants.stop_above;
  if (wants.energy) {
    InelasticEnergies& en = run.energies;
    en.input = StoreDouble(input);
    en.damping = StoreDouble(damping);
    en.strain = StoreDouble(static_cast<long double>(spring.w2) *
                            (o.hardening * s.u * s.u + (1 - o.hardening) * s.e * s.e) / 2);
    en.hysteretic = StoreDouble(work - en.strain);
    en.kinetic = StoreDouble(static_cast<long double>(s.v) * s.v / 2);
  }
  if (wants.residual) {
    const double limit = 1e-6 * run.peak;
    const auto free_steps = static_cast<std::size_t>(std::ceil(50 * o.period / dt));
    for (std::size_t i = 0; i < free_steps; ++i) {
      // On the elastic branch f/w^2 is the displacement from the rest point.
      if (std::fabs(s.e) < uy && std::hypot(s.f / spring.w2, s.v / omega) <= limit) break;
      step(0, n, false);
    }
    run.residual = s.u;
  }
  return run;
}

}  // namespace nj
