// response and response_classic: the histories of one oscillator, by the exact step map and by
// the window's own analysis.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/analysis_state.h"
#include "engine/ground_motion_import.h"
#include "engine/nigam_jennings.h"
#include "platform/error.h"
#include "platform/format_settings.h"
#include "platform/shortest_number.h"
#include "python/bindings.h"
#include "python/numpy_arrays.h"
#include "python/time_step.h"
#include "spectra/exact_response.h"
#include "spectra/spectrum.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// Gives Python the response of one oscillator in two ways: ResponseOf calls the exact step method
// on doubles, and ClassicResponseOf drives the window's import and analysis through the texts its
// fields would hold. Both run without the GIL and pass the engine a callback from Interruption,
// which can ask it to stop. After a stop the stored KeyboardInterrupt is raised before any history
// is used. Results become NumPy arrays only once the GIL is held again.
struct PyResponse {
  py::object time, displacement, velocity, acceleration;
};

// The peaks keep the names they have in AnalysisState and are copied from it, not recomputed from
// the arrays.
struct PyClassicResponse {
  py::object time, displacement, velocity, acceleration;
  double PeakDisp = 0, PeakVel = 0, PeakAcc = 0;
};

// Asked by the engines between blocks of steps, without the GIL: takes it back to see whether
// Ctrl+C was pressed, and keeps the KeyboardInterrupt to raise once the engine has stopped.
struct Interruption {
  std::optional<py::error_already_set> raised;
  // Returns false once an interrupt is stored, which tells the engine to stop, and keeps returning
  // false if asked again. The error is stored rather than thrown, so that no Python exception has
  // to travel through the engine.
  bool KeepGoing() {
    py::gil_scoped_acquire hold;
    if (PyErr_CheckSignals() != 0) raised.emplace();
    return !raised;
  }
};

PyResponse ResponseOf(const InputArray& samples, double dt, double period, double damping) {
  const std::span<const double> a = OneDimensional(samples, "samples");
  CheckTimeStep(dt, "dt");
  ResponseHistory h;
  // Has one entry per sample, allocated before the GIL is released; an empty record gives an empty
  // array unless the engine refuses it.
  std::vector<double> time(a.size());
  Interruption interruption;
  try {
    py::gil_scoped_release release;
    h = ExactResponse(a, dt, period, damping, [&] { return interruption.KeepGoing(); });
    // Filled only after ExactResponse returns, so an interrupted run skips it.
    for (std::size_t i = 0; i < time.size(); ++i) time[i] = SampleTime(i, dt, 1);
  } catch (const SpectrumCancelled&) {
  }
  // Must come before the arrays are built: after a stop, `h` was never assigned and would be
  // returned as empty histories. The GIL is back by now, as the guard ended with the try block.
  if (interruption.raised) throw *interruption.raised;
  PyResponse r;
  r.time = ToArray(std::move(time));
  r.displacement = ToArray(std::move(h.displacement));
  r.velocity = ToArray(std::move(h.velocity));
  r.acceleration = ToArray(std::move(h.acceleration));
  return r;
}

// A number as the window's field would hold it: its shortest text, with the decimal separator
// the window reads.
std::string FieldText(double value) { return ShortestNumberText(value, DecimalSeparator()); }

// Series elements 1 to Nstep (the window's histories are 1-based).
py::array_t<double> History(const Series& series, std::int32_t nstep) {
  // Copies elements 1 to nstep and skips element 0: with nstep 3 it takes indices 1, 2 and 3. The
  // series must therefore hold at least nstep + 1 elements. A copy is needed because the series
  // belongs to the local analysis state.
  return ToArray(std::vector<double>(series.Data() + 1, series.Data() + 1 + nstep));
}

// Does not call CheckTimeStep: dt, period and damping go on as texts, and it is the window's own
// import and analysis that judge them, so their messages reach the caller.
PyClassicResponse ClassicResponseOf(const InputArray& samples, double dt, double period,
                                    double damping) {
  const std::span<const double> a = OneDimensional(samples, "samples");
  PyClassicResponse r;
  // Stays in force to the end of the function, unlike the block in ResponseOf. `r` is declared
  // before it so that, when an exception unwinds, the GIL is retaken before the Python objects in
  // `r` are destroyed.
  py::gil_scoped_release release;
  // A plain loop over the span touches no Python object, so it can run without the GIL; the Error
  // thrown is translated to a ValueError after the guard has retaken it.
  for (double x : a)
    if (!std::isfinite(x)) throw Error("The record holds a sample that is not a finite number");
  AnalysisState state;
  // Scaled by 1, the import takes each sample as it is.
  ImportGroundMotion(state, FieldText(dt), "1", std::vector<long double>(a.begin(), a.end()));
  Interruption interruption;
  try {
    // The time step is given again as text, made by the same FieldText call as for the import, so
    // both stages read an identical value.
    RunAnalysis(state, FieldText(period), FieldText(damping), FieldText(dt),
                [&] { return interruption.KeepGoing(); });
  } catch (const AnalysisStopped&) {
  }
  // Takes the GIL back inside the region that released it, since rethrowing the interrupt and
  // creating arrays both need it. It is given up again on leaving, before the outer guard restores
  // it for good.
  py::gil_scoped_acquire hold;
  // Comes before the state is read, because a stopped analysis may have filled only part of its
  // histories.
  if (interruption.raised) throw *interruption.raised;
  r.time = History(state.Time, state.Nstep);
  r.displacement = History(state.Disp, state.Nstep);
  r.velocity = History(state.Vel, state.Nstep);
  r.acceleration = History(state.Acc, state.Nstep);
  r.PeakDisp = state.PeakDisp;
  r.PeakVel = state.PeakVel;
  r.PeakAcc = state.PeakAcc;
  return r;
}

}  // namespace

// Registers both result classes before the functions that return them; pybind11 can convert a
// returned object only if its class is known.
void BindResponse(py::module_& m) {
  py::class_<PyResponse>(m, "Response",
                         "Response histories by the exact method, one value per sample; A is "
                         "the record's unit.")
      .def_readonly("time", &PyResponse::time, "s: i*dt for sample i, from 0")
      .def_readonly("displacement", &PyResponse::displacement, "u, relative (A*s^2)")
      .def_readonly("velocity", &PyResponse::velocity, "u', relative (A*s)")
      .def_readonly("acceleration", &PyResponse::acceleration, "u'' + a, absolute (A)")
      .def("__repr__", [](const PyResponse& r) {
        // Takes the count from the time array, which ResponseOf sizes to the number of samples.
        return "<njsdof.Response " + std::to_string(r.time.cast<py::array>().shape(0)) +
               " samples>";
      });

  py::class_<PyClassicResponse>(m, "ClassicResponse",
                                "Response histories and peaks of the window's own analysis, one "
                                "value per sample; A is the record's unit.")
      .def_readonly("time", &PyClassicResponse::time,
                    "s, the window's Time series: 0 for the first sample, then i*dt for the "
                    "i-th counted from 1 (as the window's table shows it)")
      .def_readonly("displacement", &PyClassicResponse::displacement, "Disp (A*s^2)")
      .def_readonly("velocity", &PyClassicResponse::velocity, "Vel (A*s)")
      .def_readonly("acceleration", &PyClassicResponse::acceleration, "Acc, absolute (A)")
      .def_readonly("PeakDisp", &PyClassicResponse::PeakDisp, "max|Disp| (A*s^2)")
      .def_readonly("PeakVel", &PyClassicResponse::PeakVel, "max|Vel| (A*s)")
      .def_readonly("PeakAcc", &PyClassicResponse::PeakAcc, "max|Acc| (A)")
      .def("__repr__", [](const PyClassicResponse& r) {
        // Here the count is the analysis state's Nstep, since History cuts the series to that
        // length.
        return "<njsdof.ClassicResponse " + std::to_string(r.time.cast<py::array>().shape(0)) +
               " samples>";
      });

  // All four arguments are required. A zero period is not filtered out here but passed to
  // ExactResponse.
  m.def("response", &ResponseOf, py::arg("samples"), py::arg("dt"), py::arg("period"),
        py::arg("damping"),
        R"(Response histories of one oscillator by the exact method.

response(samples, dt, period, damping) -> Response

u'' + 2*xi*w*u' + w^2*u = -a(t), w = 2*pi/T, the record a(t) linear between its
samples, at rest at the first sample (t = 0). Each step is the exact transition
of Nigam & Jennings (1969), evaluated at extended precision and rounded to
float64, the recurrence in float64: the peaks of the histories are exactly the
SD, SV and SA of spectrum(..., refine="off") for this period and damping.
T = 0 is the rigid oscillator (u = u' = 0, u'' + a = a).

samples  1-D array-like of accelerations (unit A); dt in s (> 0);
period   T in s (>= 0); damping  xi (0 <= xi < 1).

Returns a Response: time (s), displacement u (A*s^2), velocity u' (A*s) and
acceleration u'' + a (absolute, A), 1-D float64 arrays of len(samples).
Raises ValueError for refused input.)");

  // Takes the same arguments in the same order as response, so a script can call both on one
  // record and compare the histories.
  m.def("response_classic", &ClassicResponseOf, py::arg("samples"), py::arg("dt"),
        py::arg("period"), py::arg("damping"),
        R"(Response histories and peaks by the window's own analysis ("分析计算").

response_classic(samples, dt, period, damping) -> ClassicResponse

The import (amplification 1) and the analysis of the window with its fields
holding the shortest texts of dt, period and damping: w = 6.28318/T, the
cosine and sine held at 32 bits, each step at extended precision rounded once.
The histories are the window's Disp, Vel, Acc series (the first value 0) and
PeakDisp, PeakVel, PeakAcc its peaks, the very doubles it stores; they differ
from response() by up to a few parts in a million.

Returns a ClassicResponse: time, displacement, velocity, acceleration (1-D
float64 arrays of len(samples)), PeakDisp, PeakVel, PeakAcc (floats).
Raises ValueError with the window's message ("Floating point division by zero"
for T = 0, ...).)");
}

}  // namespace nj::python
