// measures and fourier: the ground-motion measures of nj-sdof-suite measures and the Fourier
// amplitude spectrum.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>

#include "measures/fourier_spectrum.h"
#include "measures/ground_motion_measures.h"
#include "python/bindings.h"
#include "python/numpy_arrays.h"
#include "python/python_errors.h"
#include "python/time_step.h"
#include "records/acceleration_unit.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// The size of a unit in m/s^2 (records/acceleration_unit.h's names); None unknown.
std::optional<double> UnitSize(const std::optional<std::string>& unit) {
  // No unit is allowed and stays empty, which is different from an unknown unit: that one raises
  // below.
  if (!unit) return std::nullopt;
  if (const std::optional<AccelerationUnit> u = ParseAccelerationUnit(*unit))
    return AccelerationConversion(*u, AccelerationUnit::kMetrePerSecondSquared);
  throw py::value_error(std::string("unit must be ") + kAccelerationUnitChoices +
                        " or None, not \"" + *unit + "\"");
}

// Turns a measure that could not be computed into None, so that a missing value can't be mistaken
// for 0.
py::object Value(const std::optional<double>& v) {
  return v ? py::object(py::float_(*v)) : py::object(py::none());
}

// Arguments are checked with the GIL held, the measures are computed without it, and the dict is
// built once it is held again. Unlike the spectrum functions, the computation isn't wrapped in
// ReleasedWork.
py::dict MeasuresOf(const InputArray& samples, double dt, const std::optional<std::string>& unit,
                    double bracket_threshold_g, int threads) {
  const std::span<const double> a = OneDimensional(samples, "samples");
  MeasureOptions o;
  CheckTimeStep(dt, "dt");
  o.dt = dt;
  o.unit_in_mps2 = UnitSize(unit);
  o.bracket_threshold_g = bracket_threshold_g;
  // Negative counts are refused first with a message that explains 0; CheckThreads then applies
  // its own test to what is left.
  if (threads < 0) throw py::value_error("threads must be 0 (one per core) or more");
  CheckThreads(threads);
  o.threads = threads;
  // Declared outside the released block so that the measures are still there when the dict is
  // filled.
  GroundMotionMeasures m;
  {
    py::gil_scoped_release release;
    m = ComputeGroundMotionMeasures(a, o);
  }
  py::dict d;
  // Entries assigned directly are plain numbers in every result, while those passed through Value
  // may be None. The keys are what callers look up, so they must match the list in the docstring.
  d["PGA"] = m.pga;
  d["time_PGA"] = m.time_pga;
  d["PGV"] = m.pgv;
  d["PGD"] = m.pgd;
  d["arias"] = Value(m.arias);
  d["D5_75"] = Value(m.d5_75);
  d["D5_95"] = Value(m.d5_95);
  d["bracketed"] = Value(m.bracketed);
  d["effective"] = m.effective;
  d["CAV"] = m.cav;
  d["CAV5"] = Value(m.cav5);
  d["SI"] = Value(m.si);
  d["ASI"] = Value(m.asi);
  return d;
}

// Two arrays of equal meaning by index: amplitude[k] belongs to frequency[k]. FourierOf fills the
// struct by position, so the order of the members matters.
struct PyFourier {
  py::object frequency, amplitude;
};

// The sample and time step checks may raise and come before the GIL is released; the transform
// itself touches no Python object.
PyFourier FourierOf(const InputArray& samples, double dt) {
  const std::span<const double> a = OneDimensional(samples, "samples");
  CheckTimeStep(dt, "dt");
  FourierAmplitudeSpectrum f;
  {
    py::gil_scoped_release release;
    f = ComputeFourierAmplitudeSpectrum(a, dt);
  }
  // The arrays are made after the GIL has been taken back, and the vectors of f are moved since f
  // isn't used again.
  return {ToArray(std::move(f.frequency)), ToArray(std::move(f.amplitude))};
}

}  // namespace

void BindMeasures(py::module_& m) {
  // The default threshold comes from the engine's constant, but the docstring spells it out as
  // 0.05, so the two must be changed together.
  m.def("measures", &MeasuresOf, py::arg("samples"), py::arg("dt"), py::arg("unit") = py::none(),
        py::arg("bracket_threshold_g") = kDefaultBracketThresholdG, py::arg("threads") = 0,
        R"(Ground-motion measures of a record, as nj-sdof-suite measures writes them.

measures(samples, dt, unit=None, bracket_threshold_g=0.05, threads=0) -> dict

The record a(t) is taken as linear between its samples (the first at t = 0);
every integral is exact for that piecewise-linear signal, at extended
precision. A is the samples' unit; unit ("g", "m/s2", "cm/s2" or "gal",
"mm/s2"; or None) gives its size, without which arias, bracketed and CAV5
are None.

  PGA        max|a| at the samples (A); time_PGA its first time (s)
  PGV, PGD   max|v|, max|d| (A*s, A*s^2), integrated from rest, no baseline
             correction
  arias      Arias intensity pi/(2g) * integral of a^2 dt (m/s)
  D5_75, D5_95  significant durations: times between 5 % and 75 % / 95 % of
             the Arias energy, interpolated (s); None for a record of zeros
  bracketed  first to last sample with |a| >= bracket_threshold_g (s)
  effective  the same with 10 % of PGA as the threshold (GB 50011) (s)
  CAV        integral of |a| dt (A*s); CAV5 where |a| >= 5 cm/s^2 (A*s)
  SI         Housner: integral of PSV dT over 0.1-2.5 s at 5 % (A*s^2)
  ASI        integral of PSA dT over 0.1-0.5 s at 5 % (A*s)

samples  1-D array-like (converted to float64; NaN or infinite refused);
dt       time step, s (> 0); threads for the spectrum of SI and ASI (0: one per
         core; the result does not depend on it).
Returns a dict of those keys; a value not available is None.)");

  // Registered before fourier so that the generated signature of that function can name the Python
  // type.
  py::class_<PyFourier>(m, "FourierSpectrum", "A one-sided Fourier amplitude spectrum.")
      .def_readonly("frequency", &PyFourier::frequency, "1-D array: f_k = k/(N*dt), Hz")
      .def_readonly("amplitude", &PyFourier::amplitude, "1-D array: |X(f_k)|*dt, A*s")
      .def("__repr__", [](const PyFourier& f) {
        // The count is read from the array's own shape: a record of 1000 samples shows 501
        // frequencies.
        return "<njsdof.FourierSpectrum " + std::to_string(f.frequency.cast<py::array>().shape(0)) +
               " frequencies>";
      });

  // The spacing of the frequencies depends only on the length of the record: 1000 samples at 0.01
  // s give steps of 0.1 Hz up to 50 Hz. A sine of amplitude 2 with whole cycles in that record
  // shows 2*1000*0.01/2 = 10 at its frequency.
  m.def("fourier", &FourierOf, py::arg("samples"), py::arg("dt"),
        R"(The one-sided Fourier amplitude spectrum of a record.

fourier(samples, dt) -> FourierSpectrum

amplitude[k] = |X_k| * dt at frequency[k] = k/(N*dt), k = 0 ... N//2, where
X_k = sum over n of a_n * exp(-2*pi*i*k*n/N) is the discrete Fourier transform
of the N samples (FFTW; no 1/N, no factor 2 for the folded half). A sine of
amplitude A with m whole cycles in the record gives A*N*dt/2 at k = m.

samples  1-D array-like (unit A; NaN or infinite refused); dt in s (> 0).
Returns a FourierSpectrum: frequency (Hz) and amplitude (A*s), 1-D float64
arrays of N//2 + 1 values.)");
}

}  // namespace nj::python
