// One inelastic oscillator through a record by either method, and the linear peak u_0 each
// method normalises with (see inelastic_response.h).
#include "inelastic/inelastic_response.h"

#include <cmath>
#include <limits>
#include <string>

#include "inelastic/exact_inelastic.h"
#include "inelastic/newmark_inelastic.h"
#include "platform/error.h"
#include "platform/shortest_number.h"

namespace nj {
namespace {

// Poses the record as a spectrum request of one period and one damping, so the elastic engine's
// own input check decides what is refused and with which message.
void CheckRecord(std::span<const double> samples, double dt, double period, double damping,
                 Refinement refinement) {
  SpectrumOptions check;
  check.dt = dt;
  check.periods = {period};
  check.dampings = {damping};
  check.refinement = refinement;
  check.threads = 1;
  CheckSpectrumInput(samples, check);
}

}  // namespace

void CheckInelasticOscillator(const InelasticOscillator& o) {
  // The negated comparison also catches NaN, which fails every comparison; infinity passes it and
  // needs the second test.
  if (!(o.period > 0) || !std::isfinite(o.period))
    throw Error("An inelastic oscillator needs a positive period, not " +
                ShortestNumberText(o.period));
  if (!(o.damping >= 0 && o.damping < 1))
    throw Error("A damping ratio must be at least 0 and below 1, not " +
                ShortestNumberText(o.damping));
  if (!(o.hardening >= 0 && o.hardening < 1))
    throw Error("The hardening ratio must be at least 0 and below 1, not " +
                ShortestNumberText(o.hardening));
}

InelasticRun InelasticResponse(std::span<const double> samples, double dt,
                               const InelasticOscillator& o, double uy, InelasticMethod method,
                               const InelasticWants& wants, Refinement refinement) {
  // Checked before the record, so a bad period or damping is reported in the oscillator's own
  // words.
  CheckInelasticOscillator(o);
  // Newmark steps at the record's dt, so its check is made unrefined; the exact method at dt =
  // 0.02 and T = 0.13 would take ceil(0.2/0.13) = 2 sub-steps.
  CheckRecord(samples, dt, o.period, o.damping,
              method == InelasticMethod::kExact ? refinement : Refinement::kOff);
  if (!(uy > 0) || !std::isfinite(uy))
    throw Error("The yield deformation must be a positive number, not " + ShortestNumberText(uy));
  if (method == InelasticMethod::kNewmark) return NewmarkInelastic(samples, dt, o, uy, wants);
  // The step maps serve this one run and are then dropped; a caller trying many strengths keeps an
  // ExactInelastic instead.
  return ExactInelastic(o, dt, refinement).Run(samples, uy, wants);
}

double LinearPeak(std::span<const double> samples, double dt, double period, double damping,
                  InelasticMethod method, Refinement refinement) {
  const InelasticOscillator o{period, damping, 0};
  CheckInelasticOscillator(o);
  if (method == InelasticMethod::kNewmark) {
    CheckRecord(samples, dt, period, damping, Refinement::kOff);
    // An infinite yield deformation is never reached, so the run stays linear. InelasticResponse
    // would refuse it, hence the direct call after a separate record check.
    return NewmarkInelastic(samples, dt, o, std::numeric_limits<double>::infinity(), {}).peak;
  }
  SpectrumOptions options;
  options.dt = dt;
  options.periods = {period};
  options.dampings = {damping};
  options.refinement = refinement;
  options.threads = 1;
  return ComputeSpectrum(samples, options).values[0].SD;
}

}  // namespace nj
