// The size of a spectrum computation, known before it starts: how many oscillator steps it
// takes and how much memory it holds, with the limits beyond which ComputeSpectrum and
// ComputeRotDSpectrum refuse it. A program can estimate a run from its options (and the
// length of each record) and refuse what cannot fit with the figure, before any work.
//
// Oscillator steps: one oscillator (a period and a damping) advanced over one sub-step of one
// component; a record of n samples gives each column (n - 1) * ns of them, ns being its
// sub-steps (SubStepCount), and a RotD pair counts both components. The vector kernel does
// about 1e9 of them a second on one core of a current machine; RotD, with its 180 directions,
// a few times fewer.
//
// Memory: the results handed back (the Spectrum or RotDSpectrum; not the samples, not any
// text made from the results) and the working memory of the computation (its columns, the
// coefficients of the window's arithmetic, the step maps each thread holds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "spectra/spectrum.h"

namespace nj {

// At most 1e10 oscillator steps: about 10 s of one core for a component spectrum, about a
// minute for RotD (a 10-million-sample RotD pair at PEER's periods, dt 0.005 s, needs 2.6e9).
inline constexpr std::uint64_t kMostOscillatorSteps = 10'000'000'000;
// At most 1 GiB of results and working memory.
inline constexpr std::uint64_t kMostSpectrumBytes = std::uint64_t{1} << 30;

struct SpectrumWork {
  std::uint64_t oscillator_steps = 0;
  std::uint64_t result_bytes = 0;
  std::uint64_t buffer_bytes = 0;
  // Each figure saturates at the largest std::uint64_t instead of wrapping.
  std::uint64_t Bytes() const;
};

// The work of a spectrum of a record of `samples` samples (of each component, for RotD) with
// these options; the options need not be valid (an invalid period or damping counts as one
// sub-step). With samples of 0 or 1 there are no steps: what remains is the memory, which
// depends on the periods and dampings alone.
SpectrumWork EstimateSpectrumWork(std::size_t samples, const SpectrumOptions& options,
                                  SpectrumKind kind);

// Why the work is refused, e.g. "The spectrum needs 1.82e+10 oscillator steps, more than the
// limit of 1e+10: fewer samples, periods or dampings, or a longer shortest period"; empty when
// it is within both limits.
std::string SpectrumWorkExcess(const SpectrumWork& work);

// Raises an Error (platform/error.h) with SpectrumWorkExcess's message when it is not empty.
void CheckSpectrumWork(const SpectrumWork& work);

}  // namespace nj
