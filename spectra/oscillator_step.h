// The exact response of the damped oscillator  u'' + 2*xi*w*u' + w^2*u = -a(t)  over part of a
// step of a record taken as linear between its samples, as the linear map
//     [u(t) ]   [m11 m12] [u0]   [px] [qx]
//     [u'(t)] = [m21 m22] [v0] + [pv] [qv] * (a0, a1)
// from the state (u0, v0) at the start of the step and the two samples a0 (start) and a1 (end,
// a time dt later), for 0 < t <= dt. Nigam & Jennings (1969) give it for t = dt.
//
// With g the displacement response to a unit velocity impulse (g(0) = 0, g'(0) = 1), and
//     I0(t) = integral_0^t g(u) du,   K(t) = integral_0^t (t - u) g(u) du,
//   m11 = g' + 2*xi*w*g,  m12 = g,  m21 = -w^2*g,  m22 = g',
//   px = K/dt - I0,  qx = -K/dt,  pv = I0/dt - g,  qv = -I0/dt,
// all at t. They are evaluated in extended precision: by their Taylor series in t when
// w*t <= 1, where the closed forms lose digits to cancellation (K ~ t^3/6 is the difference of
// terms of size t/w^2), and from the closed forms with exp, cos and sin otherwise. Either way
// within a few units of the extended format's last place of each coefficient's scale.
#pragma once

namespace nj {

struct StepMap {
  long double m11, m12, m21, m22;  // transition of the free response
  long double px, qx, pv, qv;      // response to the samples at the start and the end of the step
};

// w = 2*pi/T > 0, 0 <= xi < 1, 0 < t <= dt.
StepMap ExactStepMap(long double omega, long double xi, long double t, long double dt);

}  // namespace nj
