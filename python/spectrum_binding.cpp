// spectrum and rotd: the spectrum engine of nj-sdof-spectrum, its results as 2-D arrays.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <atomic>
#include <optional>
#include <string>

#include "python/bindings.h"
#include "python/numpy_arrays.h"
#include "python/python_errors.h"
#include "python/released_work.h"
#include "python/spectrum_periods.h"
#include "python/time_step.h"
#include "spectra/rotd_spectrum.h"
#include "spectra/spectrum.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// Turns Python arguments into a SpectrumOptions, runs the spectrum engine through ReleasedWork and
// returns its results as NumPy arrays gathered in two small result types. SpectrumOf and RotDOf
// follow the same path: sample arrays become one-dimensional spans, OptionsOf checks and fills the
// settings, the engine computes, and Grid gives each quantity of the flat result its
// two-dimensional shape. Arguments are read before the engine starts, so a refused one costs no
// computation. BindSpectra is the entry point for the module and registers the result classes
// ahead of the functions that return them.
SpectrumMethod MethodOf(const std::string& text) {
  if (text == "exact") return SpectrumMethod::kExact;
  if (text == "classic") return SpectrumMethod::kClassic;
  throw py::value_error("method must be \"exact\" or \"classic\", not \"" + text + "\"");
}

// The match is exact and case-sensitive, so "Auto" is refused like any other unknown word, with
// the text quoted in the error.
Refinement RefinementOf(const std::string& text) {
  if (text == "auto") return Refinement::kAuto;
  if (text == "off") return Refinement::kOff;
  throw py::value_error("refine must be \"auto\" or \"off\", not \"" + text + "\"");
}

// Shared by spectrum and rotd, so it leaves o.method at its default: rotd has no such argument,
// and SpectrumOf sets it afterwards. The checks run in the order dt, periods, dampings, refine,
// threads, so when several arguments are wrong the first of these decides the message.
SpectrumOptions OptionsOf(double dt, py::handle periods, py::handle dampings,
                          const std::string& refine, int threads) {
  SpectrumOptions o;
  CheckTimeStep(dt, "dt");
  o.dt = dt;
  o.periods = PeriodsOf(periods);
  // A single number is taken as well as a sequence: the default 0.05 becomes a one-element list
  // and gives grids of one row.
  o.dampings = NumbersOf(dampings, "dampings");
  o.refinement = RefinementOf(refine);
  // Zero passes on purpose, as it asks for one thread per core; negative counts stop here before
  // CheckThreads sees them.
  if (threads < 0) throw py::value_error("threads must be 0 (one per core) or more");
  CheckThreads(threads);
  o.threads = threads;
  return o;
}

// ToArray is handed a temporary copy, so the engine's const result stays whole while the array
// gets data of its own.
py::array_t<double> Column(const std::vector<double>& values) {
  return ToArray(std::vector<double>(values));
}

// Holds finished NumPy arrays rather than the engine's structs, so reading an attribute twice
// gives the same array object, with no conversion on access. The members are Python references:
// creating, copying or destroying this struct needs the GIL.
struct PySpectrum {
  py::object periods, dampings;
  py::object SD, SV, SA, PSV, PSA, time_SD, time_SV, time_SA;
};

// The counterpart of PySpectrum for two components, with the same ownership and GIL rule.
struct PyRotD {
  py::object periods, dampings;
  py::object SD_RotD50, SD_RotD100, PSA_RotD50, PSA_RotD100;
};

// One quantity of every damping and period as an array of shape (dampings, periods).
template <class Values, class Field>
py::array_t<double> Grid(const std::vector<Values>& values, std::size_t dampings,
                         std::size_t periods, Field field) {
  // The array is row-major and its cells start unset. The caller must pass exactly dampings *
  // periods values, because the loop below is bounded by values.size() and writes through a raw
  // pointer.
  py::array_t<double> grid({dampings, periods});
  double* out = grid.mutable_data();
  // The flat order is all periods of the first damping, then all of the second, so index i is
  // damping * periods + period. With 2 dampings and 3 periods, values[4] lands in row 1, column 1.
  // The field is a pointer to member, which lets one loop serve every quantity of both value
  // types.
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = values[i].*field;
  return grid;
}

// Runs with the GIL except inside ReleasedWork. The span a is a view, not a copy, so samples has
// to outlive the computation; as a parameter it does.
PySpectrum SpectrumOf(const InputArray& samples, double dt, py::object periods, py::object dampings,
                      const std::string& method, const std::string& refine, int threads) {
  const std::span<const double> a = OneDimensional(samples, "samples");
  SpectrumOptions o = OptionsOf(dt, periods, dampings, refine, threads);
  o.method = MethodOf(method);
  // The lambda runs without the GIL, so it may touch only plain C++ data, here the span and the
  // options. No Python object may be captured and used in it.
  const Spectrum s = ReleasedWork(o, [&] { return ComputeSpectrum(a, o); });
  // The shape comes from the result and not from the arguments, since "peer" or a (from, to, n)
  // tuple has no length of its own that matches the number of periods.
  const std::size_t nd = s.dampings.size(), np = s.periods.size();
  PySpectrum r;
  r.periods = Column(s.periods);
  r.dampings = Column(s.dampings);
  r.SD = Grid(s.values, nd, np, &SpectrumValues::SD);
  r.SV = Grid(s.values, nd, np, &SpectrumValues::SV);
  r.SA = Grid(s.values, nd, np, &SpectrumValues::SA);
  r.PSV = Grid(s.values, nd, np, &SpectrumValues::PSV);
  r.PSA = Grid(s.values, nd, np, &SpectrumValues::PSA);
  r.time_SD = Grid(s.values, nd, np, &SpectrumValues::time_SD);
  r.time_SV = Grid(s.values, nd, np, &SpectrumValues::time_SV);
  r.time_SA = Grid(s.values, nd, np, &SpectrumValues::time_SA);
  return r;
}

// Takes the path of SpectrumOf with two spans and no method argument. The spans go to the engine
// as they are; their lengths are not compared here.
PyRotD RotDOf(const InputArray& first, const InputArray& second, double dt, py::object periods,
              py::object dampings, const std::string& refine, int threads) {
  const std::span<const double> a = OneDimensional(first, "samples1");
  const std::span<const double> b = OneDimensional(second, "samples2");
  SpectrumOptions o = OptionsOf(dt, periods, dampings, refine, threads);
  // Both spans and the options are captured by reference and must stay alive until ReleasedWork
  // returns; the same ban on Python objects holds as in SpectrumOf.
  const RotDSpectrum s = ReleasedWork(o, [&] { return ComputeRotDSpectrum(a, b, o); });
  const std::size_t nd = s.dampings.size(), np = s.periods.size();
  PyRotD r;
  r.periods = Column(s.periods);
  r.dampings = Column(s.dampings);
  r.SD_RotD50 = Grid(s.values, nd, np, &RotDValues::SD_RotD50);
  r.SD_RotD100 = Grid(s.values, nd, np, &RotDValues::SD_RotD100);
  r.PSA_RotD50 = Grid(s.values, nd, np, &RotDValues::PSA_RotD50);
  r.PSA_RotD100 = Grid(s.values, nd, np, &RotDValues::PSA_RotD100);
  return r;
}

// One grid is enough to describe a result, as all grids of an object are built with the same nd
// and np. With the default arguments the text is "1 dampings x 111 periods". The grid must be
// two-dimensional, since shape(1) is read.
std::string ShapeText(const py::object& grid) {
  const auto a = grid.cast<py::array>();
  return std::to_string(a.shape(0)) + " dampings x " + std::to_string(a.shape(1)) + " periods";
}

// No constructor is bound, so Python code gets a Spectrum from spectrum() and cannot build one
// itself. The attributes cannot be rebound, but the elements of the grids remain writable.
void BindSpectrumType(py::module_& m) {
  py::class_<PySpectrum>(m, "Spectrum",
                         "Response spectra of one record: 2-D float64 arrays of shape "
                         "(len(dampings), len(periods)); A is the record's unit.")
      .def_readonly("periods", &PySpectrum::periods, "1-D array: the periods T (s), as given")
      .def_readonly("dampings", &PySpectrum::dampings, "1-D array: the damping ratios xi")
      .def_readonly("SD", &PySpectrum::SD, "max|u|, relative displacement (A*s^2)")
      .def_readonly("SV", &PySpectrum::SV, "max|u'|, relative velocity (A*s)")
      .def_readonly("SA", &PySpectrum::SA, "max|u'' + a|, absolute acceleration (A)")
      .def_readonly("PSV", &PySpectrum::PSV, "w*SD, pseudo-velocity (A*s), w = 2*pi/T")
      .def_readonly("PSA", &PySpectrum::PSA, "w^2*SD, pseudo-acceleration (A)")
      .def_readonly("time_SD", &PySpectrum::time_SD, "s from the first sample, first reached")
      .def_readonly("time_SV", &PySpectrum::time_SV, "s from the first sample, first reached")
      .def_readonly("time_SA", &PySpectrum::time_SA, "s from the first sample, first reached")
      .def("__repr__",
           [](const PySpectrum& s) { return "<njsdof.Spectrum " + ShapeText(s.SD) + ">"; });
}

// Also bound without a constructor. The repr reads SD_RotD50 because this type has no plain SD;
// any of its four grids would give the same shape.
void BindRotDType(py::module_& m) {
  py::class_<PyRotD>(m, "RotDSpectrum",
                     "RotD50 and RotD100 of two horizontal components: 2-D float64 arrays of "
                     "shape (len(dampings), len(periods)).")
      .def_readonly("periods", &PyRotD::periods, "1-D array: the periods T (s), as given")
      .def_readonly("dampings", &PyRotD::dampings, "1-D array: the damping ratios xi")
      .def_readonly("SD_RotD50", &PyRotD::SD_RotD50, "median over the angles of SD (A*s^2)")
      .def_readonly("SD_RotD100", &PyRotD::SD_RotD100, "largest over the angles of SD (A*s^2)")
      .def_readonly("PSA_RotD50", &PyRotD::PSA_RotD50, "w^2*SD_RotD50 (A)")
      .def_readonly("PSA_RotD100", &PyRotD::PSA_RotD100, "w^2*SD_RotD100 (A)")
      .def("__repr__",
           [](const PyRotD& s) { return "<njsdof.RotDSpectrum " + ShapeText(s.SD_RotD50) + ">"; });
}

// pybind11 pairs the py::arg entries with the parameters of SpectrumOf by position, so both lists
// must change together. Defaults take the same route as given values: "peer" is read by PeriodsOf.
void BindSpectrumFunction(py::module_& m) {
  m.def("spectrum", &SpectrumOf, py::arg("samples"), py::arg("dt"), py::arg("periods") = "peer",
        py::arg("dampings") = 0.05, py::arg("method") = "exact", py::arg("refine") = "auto",
        py::arg("threads") = 0,
        R"(Elastic response spectra of a ground-acceleration record.

spectrum(samples, dt, periods="peer", dampings=0.05, method="exact",
         refine="auto", threads=0) -> Spectrum

The very doubles nj-sdof-spectrum writes for the same samples and settings.

Definitions. The record a(t) is taken as linear between its samples (the first
at t = 0, the oscillator at rest there). For a period T, a damping ratio xi and
w = 2*pi/T, u'' + 2*xi*w*u' + w^2*u = -a(t), and in the record's unit A:
  SD  = max|u|           A*s^2   relative displacement
  SV  = max|u'|          A*s     relative velocity
  SA  = max|u'' + a|     A       absolute acceleration (a true peak)
  PSV = w*SD             A*s     pseudo-velocity
  PSA = w^2*SD           A       pseudo-acceleration (compare PEER's with this)
  time_SD, time_SV, time_SA      s from the first sample, first reached.
T = 0 gives SA = PSA = the peak ground acceleration and SD = SV = PSV = 0.

samples   1-D array-like of accelerations (any dtype and layout; converted to
          float64; NaN or infinite values refused).
dt        time step, s (> 0).
periods   "peer": PEER NGA-West2's 111 periods, 0.01 to 20 s;
          a sequence (list, array) of periods in s (>= 0), or one period;
          a tuple (from, to, n) with n an int: n periods spaced evenly in
          log T from `from` to `to`, both included.
dampings  a damping ratio (0 <= xi < 1) or a sequence of them.
method    "exact": the transition matrix and load terms of the exact solution
          at extended precision, the recurrence in float64, within 1e-9 of a
          34-digit reference; "classic": the window's own analysis (w =
          6.28318/T, 32-bit cosine and sine), SD, SV, SA exactly its PeakDisp,
          PeakVel, PeakAcc, never refined.
refine    "auto": a period T < 10*dt is computed on ns = ceil(10*dt/T)
          sub-steps of each step (10*dt/T rounded to 9 decimals first), the
          record interpolated linearly, peaks on that finer grid, as PEER
          computes its spectra; "off": peaks at the samples only. The classic
          method ignores it.
threads   0: one per core. Results are identical whatever the number.

Returns a Spectrum: periods, dampings (1-D) and SD, SV, SA, PSV, PSA, time_SD,
time_SV, time_SA, each of shape (len(dampings), len(periods)).
Raises ValueError for refused input, with the program's message.
The GIL is released while the engine computes; Ctrl+C stops it.)");
}

// The py::arg order must follow the parameters of RotDOf. The absence of method is deliberate in
// the signature: the options keep their default there.
void BindRotDFunction(py::module_& m) {
  m.def("rotd", &RotDOf, py::arg("samples1"), py::arg("samples2"), py::arg("dt"),
        py::arg("periods") = "peer", py::arg("dampings") = 0.05, py::arg("refine") = "auto",
        py::arg("threads") = 0,
        R"(RotD50 and RotD100 spectra of two horizontal components (NGA-West2).

rotd(samples1, samples2, dt, periods="peer", dampings=0.05, refine="auto",
     threads=0) -> RotDSpectrum

For each angle theta = 0, 1, ..., 179 degrees, the peak over the (refined)
samples of |u1(t)*cos(theta) + u2(t)*sin(theta)|, u1 and u2 the relative
displacements of the exact method; RotD100 is the largest of the 180 peaks,
RotD50 their median (the mean of the 90th and 91st in ascending order). The
very doubles nj-sdof-spectrum --rotd writes.

samples1, samples2  the two components, 1-D, same length, same dt.
dt, periods, dampings, refine, threads  as for spectrum().

Returns a RotDSpectrum: periods, dampings (1-D) and SD_RotD50, SD_RotD100
(A*s^2), PSA_RotD50, PSA_RotD100 (A, = w^2*SD), each of shape
(len(dampings), len(periods)).)");
}

}  // namespace

// The types come first because pybind11 writes each function's signature text when it is defined;
// a return type not yet registered would appear there under its C++ name.
void BindSpectra(py::module_& m) {
  BindSpectrumType(m);
  BindRotDType(m);
  BindSpectrumFunction(m);
  BindRotDFunction(m);
}

}  // namespace nj::python
