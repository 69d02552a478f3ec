// The engines' work run without the GIL, Ctrl+C honoured: now and then (on the calling thread)
// the work's progress callback takes the GIL back to see whether Ctrl+C was pressed; if so the
// work is cancelled and KeyboardInterrupt raised. For the options of any engine with the
// spectra's `cancel` and `progress` members (spectra/spectrum.h, inelastic/inelastic_spectrum.h,
// synthesis/artificial_record.h, synthesis/record_adjustment.h).
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <optional>

#include "spectra/parallel_work.h"

namespace nj::python {

template <class Options, class Compute>
auto ReleasedWork(Options& o, Compute compute) {
  std::atomic<bool> cancel{false};
  std::optional<pybind11::error_already_set> interrupt;
  o.cancel = &cancel;
  o.progress = [&](double) {
    if (interrupt) return;
    pybind11::gil_scoped_acquire hold;
    if (PyErr_CheckSignals() != 0) {
      interrupt.emplace();
      cancel = true;
    }
  };
  try {
    pybind11::gil_scoped_release release;
    auto result = compute();
    if (!interrupt) return result;
  } catch (const WorkCancelled&) {
  }
  throw *interrupt;
}

}  // namespace nj::python
