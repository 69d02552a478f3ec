// The columns of a spectrum computation: one oscillator (a period and a damping) run through
// the whole record, with the sub-steps refinement gives it and the step maps of those
// sub-steps. The component spectrum and RotD plan their work from the same columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "spectra/oscillator_step.h"
#include "spectra/parallel_work.h"
#include "spectra/spectrum.h"

namespace nj {

// 2*pi at extended precision: w = 2*pi/T for the exact step maps.
inline constexpr long double kTwoPiExact = 6.283185307179586476925286766559005768L;
// Steps between two progress reports and cancellation checks of one column or group.
inline constexpr std::size_t kBlockSteps = 8192;

struct Column {
  double period, damping;
  int sub_steps;
  std::size_t out;  // index into the damping-major result

  long double Omega() const { return kTwoPiExact / period; }
};

// One column per period and damping, damping-major: the column at index i writes result i.
std::vector<Column> ColumnsOf(const SpectrumOptions& options);

// The most refined columns first (a stable order): they are the costliest, so the threads
// finish together, and neighbours share (nearly) the same number of sub-steps.
void SortCostliestFirst(std::vector<Column>& columns);

// The maps of the sub-steps of one column of period > 0: sub-step k ends at k*dt/ns, the last
// one exactly at dt.
std::vector<StepMap> ColumnMaps(const Column& column, double dt);

// The least work worth a thread of its own, in the units the plans count (a step of a vector
// group, or of one column): a few milliseconds of one core, against the tenth of a millisecond
// or more that starting a thread and warming its caches costs. A spectrum of a few thousand
// samples runs on the calling thread alone.
inline constexpr std::uint64_t kUnitsWorthAThread = 500'000;

// The work plan of `items` items reporting `total_units` in all, with the options' threads,
// progress and cancellation.
WorkPlan PlanOf(const SpectrumOptions& options, std::size_t items, std::uint64_t total_units);

}  // namespace nj
