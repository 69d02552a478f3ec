// One oscillator stepped through a record by the exact step map, every state kept.
#include "spectra/exact_response.h"

#include <cmath>
#include <functional>

#include "platform/checked_float.h"
#include "spectra/oscillator_step.h"
#include "spectra/spectrum.h"

namespace nj {
namespace {

constexpr long double kTwoPiExact = 6.283185307179586476925286766559005768L;

}  // namespace

ResponseHistory ExactResponse(std::span<const double> samples, double dt, double period,
                              double damping, const std::function<bool()>& keep_going) {
  SpectrumOptions check;
  check.dt = dt;
  check.periods = {period};
  check.dampings = {damping};
  check.refinement = Refinement::kOff;
  CheckSpectrumInput(samples, check);

  const std::size_t n = samples.size();
  ResponseHistory h;
  h.displacement.assign(n, 0.0);
  h.velocity.assign(n, 0.0);
  if (period == 0) {
    h.acceleration.assign(samples.begin(), samples.end());
    return h;
  }
  h.acceleration.assign(n, 0.0);
  const long double omega = kTwoPiExact / period;
  const StepMap m = ExactStepMap(omega, damping, dt, dt);
  // Rounded to doubles as the spectrum kernel holds them.
  const double m11 = static_cast<double>(m.m11), m12 = static_cast<double>(m.m12);
  const double m21 = static_cast<double>(m.m21), m22 = static_cast<double>(m.m22);
  const double px = static_cast<double>(m.px), qx = static_cast<double>(m.qx);
  const double pv = static_cast<double>(m.pv), qv = static_cast<double>(m.qv);
  const double minus_two_sigma = static_cast<double>(-2 * damping * omega);
  const double minus_omega2 = static_cast<double>(-(omega * omega));
  double x = 0, v = 0;
  // In blocks of steps, between which `keep_going` may stop the work.
  constexpr std::size_t kBlockSteps = std::size_t{1} << 18;
  for (std::size_t i = 1; i < n; ++i) {
    if (i % kBlockSteps == 0 && keep_going && !keep_going()) throw SpectrumCancelled();
    const double a0 = samples[i - 1], a1 = samples[i];
    const double xk = (m11 * x + m12 * v) + (px * a0 + qx * a1);
    const double vk = (m21 * x + m22 * v) + (pv * a0 + qv * a1);
    const double ak = minus_two_sigma * vk + minus_omega2 * xk;
    // A NaN can only follow an infinity; the first infinity is refused like the window's
    // overflow.
    if (!std::isfinite(xk) || !std::isfinite(vk) || !std::isfinite(ak)) RaiseOverflow();
    h.displacement[i] = x = xk;
    h.velocity[i] = v = vk;
    h.acceleration[i] = ak;
  }
  return h;
}

}  // namespace nj
