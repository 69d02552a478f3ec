// The response of the elastoplastic or bilinear single-degree-of-freedom oscillator to a
// ground-acceleration record, per unit mass:
//     u'' + 2*xi*w*u' + f_s(u)/m = -a(t),   w = 2*pi/T,  c = 2*xi*w*m fixed (initial stiffness)
// from rest at the first sample (t = 0), the record a(t) taken as linear between its samples.
// The restoring force is bilinear with kinematic hardening: initial stiffness k = m*w^2, yield
// force f_y = k*u_y, post-yield stiffness alpha*k (alpha = 0: elastoplastic). It is an elastic
// spring alpha*k beside an elastoplastic one (1 - alpha)*k of yield force (1 - alpha)*f_y:
//     f_s/m = w^2 * (alpha*u + (1 - alpha)*e),   e = u - u_p,  |e| <= u_y,
// u_p growing only while |e| = u_y and e*u' > 0.
//
// Two methods:
//   kExact    Between events the oscillator is linear, so each (sub-)step is stepped by the
//             exact transition map of its branch with the record linear in the step (the
//             elastic branch by the very maps and double operations of the elastic spectrum
//             engine, spectra/). A step in which the force reaches its bound (yield) or the
//             velocity changes sign on a yield branch (unloading) is split at that event,
//             located to a double's precision by Newton's method on the Taylor polynomial
//             of the piece, and the step goes on from there on the other branch.
//             Periods below 10*dt are computed on the sub-steps of the elastic engine's
//             refinement (ns = ceil(10*dt/T), as --refine auto). The peak u_m is taken over the
//             samples, the events and those sub-steps. An oscillator that never yields gives
//             the elastic engine's displacements bit for bit.
//   kNewmark  Newmark's average-acceleration method (gamma = 1/2, beta = 1/4) at the record's
//             step, Newton's iteration on the displacement with the force determined from the
//             last converged state at every iteration, until the displacement increment is at
//             most kNewmarkTolerance; peaks at the samples. What the usual structural programs
//             compute.
//
// Energies per unit mass at the end of the record (Uang & Bertero 1990), relative input
// E_I = -integral a*u' dt, damping E_D = integral c/m*u'^2 dt, hysteretic E_H (the work of the
// elastoplastic spring's plastic flow), elastic strain E_S = w^2*(alpha*u^2 + (1-alpha)*e^2)/2
// and kinetic E_K = u'^2/2; E_I = E_D + E_H + E_S + E_K to rounding with the exact method.
//
// Residual deformation: u after free vibration, the record followed by zero acceleration until
// the oscillation sqrt(x^2 + (u'/w)^2) about its rest point has died out to 1e-6 of u_m or for
// 50 periods, whichever comes first.
//
// Units: the record's acceleration unit A: displacements A*s^2, velocities A*s, accelerations
// and forces per unit mass A, energies per unit mass A^2*s^2; times s.
// Failures: an Error (platform/error.h) with the user's message for a record or time step the
// elastic spectrum refuses, a period not positive, a damping outside [0, 1), a hardening
// outside [0, 1), a yield deformation not positive and finite, a response beyond the range
// of a double, a Newmark step whose iteration does not converge.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "spectra/spectrum.h"

namespace nj {

enum class InelasticMethod { kExact, kNewmark };

// Newton's iteration of the Newmark method stops when the displacement increment is at most
// this (A*s^2), as OpenSees' NormDispIncr test of 1e-12.
inline constexpr double kNewmarkTolerance = 1e-12;
inline constexpr int kNewmarkMostIterations = 100;

struct InelasticOscillator {
  double period = 0;     // s, > 0
  double damping = 0;    // xi, 0 <= xi < 1
  double hardening = 0;  // alpha, 0 <= alpha < 1
};

enum class InelasticEventKind { kYield, kUnload };

struct InelasticEvent {
  double time;  // s from the first sample
  InelasticEventKind kind;
  double deformation;  // u at the event, A*s^2
};

struct InelasticEnergies {
  double input = 0, damping = 0, hysteretic = 0, strain = 0, kinetic = 0;  // A^2*s^2
};

struct InelasticHistory {
  std::vector<double> displacement;  // u, A*s^2, one value per sample
  std::vector<double> velocity;      // u', A*s
  std::vector<double> acceleration;  // u'' + a, absolute, A
  std::vector<double> force;         // f_s/m, A
  std::vector<InelasticEvent> events;
};

struct InelasticWants {
  bool history = false;
  bool energy = false;
  bool residual = false;
  // The run stops at the first sample (or event, or sub-step) where the peak exceeds this
  // (A*s^2): then u_m > stop_above is all that is known (a ductility search needs no more).
  // Not with histories, energies or the residual.
  double stop_above = std::numeric_limits<double>::infinity();
};

struct InelasticRun {
  double peak = 0;             // u_m = max|u|, A*s^2 (so far, when stopped)
  bool stopped = false;        // the peak passed InelasticWants::stop_above
  double residual = 0;         // when wanted
  InelasticEnergies energies;  // when wanted
  InelasticHistory history;    // when wanted
  std::size_t yield_events = 0;
};

// Raises the Error for an oscillator the engine refuses (period, damping, hardening).
void CheckInelasticOscillator(const InelasticOscillator& oscillator);

// One oscillator through a record (samples in A, already scaled; dt in s) with yield
// deformation uy (A*s^2, > 0). `refinement` applies to the exact method only.
InelasticRun InelasticResponse(std::span<const double> samples, double dt,
                               const InelasticOscillator& oscillator, double uy,
                               InelasticMethod method, const InelasticWants& wants,
                               Refinement refinement = Refinement::kAuto);

// The peak deformation of the linear oscillator, the u_0 of the normalised strength: the
// elastic engine's SD (with `refinement`) for kExact, the linear Newmark response at the
// record's step for kNewmark.
double LinearPeak(std::span<const double> samples, double dt, double period, double damping,
                  InelasticMethod method, Refinement refinement = Refinement::kAuto);

}  // namespace nj
