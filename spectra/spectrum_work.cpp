// The size of a spectrum computation from its options alone (see spectrum_work.h): the
// sub-steps of each period once, times the dampings and the steps of the record; the memory
// from the sizes of the structures the computation builds. Every figure saturates.
#include "spectra/spectrum_work.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/analysis_state.h"
#include "platform/core_count.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "spectra/column_plan.h"
#include "spectra/oscillator_step.h"
#include "spectra/rotd_spectrum.h"
#include "spectra/spectrum_kernel.h"

namespace nj {
namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
  std::uint64_t r;
  return __builtin_add_overflow(a, b, &r) ? kSaturated : r;
}

std::uint64_t Mul(std::uint64_t a, std::uint64_t b) {
  std::uint64_t r;
  return __builtin_mul_overflow(a, b, &r) ? kSaturated : r;
}

// The threads that hold step maps at the same time.
std::uint64_t Workers(const SpectrumOptions& o) {
  if (o.threads > 0) return static_cast<std::uint64_t>(o.threads);
  return CoreCount();
}

// "1.82e+10", or the whole number below a million.
std::string Figure(std::uint64_t value) {
  if (value < 1'000'000) return std::to_string(value);
  return FormatSignificant(static_cast<double>(value), 3);
}

std::string Mebibytes(std::uint64_t bytes) {
  const std::uint64_t mib = std::uint64_t{1} << 20;
  return Figure(bytes / mib + (bytes % mib != 0)) + " MiB";
}

}  // namespace

std::uint64_t SpectrumWork::Bytes() const { return Add(result_bytes, buffer_bytes); }

SpectrumWork EstimateSpectrumWork(std::size_t samples, const SpectrumOptions& o,
                                  SpectrumKind kind) {
  const bool classic = kind == SpectrumKind::kComponent && o.method == SpectrumMethod::kClassic;
  const Refinement refinement = classic ? Refinement::kOff : o.refinement;
  std::uint64_t sub_steps = 0;  // over the periods, one damping
  std::uint64_t most_sub_steps = 1;
  for (double period : o.periods) {
    const auto ns = static_cast<std::uint64_t>(SubStepCount(period, o.dt, refinement));
    sub_steps = Add(sub_steps, ns);
    most_sub_steps = std::max(most_sub_steps, ns);
  }
  const std::uint64_t columns = Mul(o.periods.size(), o.dampings.size());
  const std::uint64_t steps = samples > 1 ? samples - 1 : 0;
  const std::uint64_t components = kind == SpectrumKind::kRotD ? 2 : 1;

  SpectrumWork w;
  w.oscillator_steps = Mul(Mul(Mul(sub_steps, o.dampings.size()), steps), components);
  const std::uint64_t axes = Mul(Add(o.periods.size(), o.dampings.size()), sizeof(double));
  // The step maps one thread holds for its column or group.
  std::uint64_t maps_per_thread = 0;
  if (kind == SpectrumKind::kRotD) {
    w.result_bytes = Add(sizeof(RotDSpectrum), Add(axes, Mul(columns, sizeof(RotDValues))));
    w.buffer_bytes = Mul(columns, sizeof(Column));
    maps_per_thread = Mul(most_sub_steps, sizeof(StepMap) + 8 * sizeof(double));
  } else {
    w.result_bytes = Add(sizeof(Spectrum), Add(axes, Mul(columns, sizeof(SpectrumValues))));
    // The columns, and those of moving oscillators apart from the rigid ones.
    w.buffer_bytes = Mul(columns, 2 * sizeof(Column));
    if (classic) {
      // The three field texts of each column, and each thread's scratch analysis.
      constexpr std::uint64_t kTexts = 3 * (sizeof(std::string) + 32);
      w.buffer_bytes = Add(w.buffer_bytes, Mul(columns, kTexts));
      maps_per_thread = sizeof(AnalysisState) + 4096;
    } else {
      maps_per_thread =
          Mul(most_sub_steps, sizeof(StepMap) + static_cast<std::uint64_t>(kSpectrumLanes) * 8 * 8);
    }
  }
  w.buffer_bytes = Add(w.buffer_bytes, Mul(maps_per_thread, Workers(o)));
  return w;
}

std::string SpectrumWorkExcess(const SpectrumWork& w) {
  if (w.oscillator_steps > kMostOscillatorSteps)
    return "The spectrum needs " + Figure(w.oscillator_steps) +
           " oscillator steps, more than the limit of " + Figure(kMostOscillatorSteps) +
           ": fewer samples, periods or dampings, or a longer shortest period";
  if (w.Bytes() > kMostSpectrumBytes)
    return "The spectrum needs " + Mebibytes(w.Bytes()) + " of memory, more than the limit of " +
           Mebibytes(kMostSpectrumBytes) + ": fewer periods or dampings";
  return {};
}

void CheckSpectrumWork(const SpectrumWork& work) {
  const std::string excess = SpectrumWorkExcess(work);
  if (!excess.empty()) throw Error(excess);
}

}  // namespace nj
