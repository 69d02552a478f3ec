// inelastic_response, ductility_spectrum and strength_spectrum: the inelastic engine of
// nj-sdof-spectrum --ductility and --strength, its spectra as 3-D arrays.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "inelastic/inelastic_response.h"
#include "inelastic/inelastic_spectrum.h"
#include "python/bindings.h"
#include "python/numpy_arrays.h"
#include "python/released_work.h"
#include "python/spectrum_periods.h"
#include "records/acceleration_unit.h"
#include "spectra/column_plan.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// The match is exact and case-sensitive. Any other text becomes a Python ValueError, so this has
// to run while the GIL is still held, as it does in ResponseOf and SpectrumOptionsOf.
InelasticMethod MethodOf(const std::string& text) {
  if (text == "exact") return InelasticMethod::kExact;
  if (text == "newmark") return InelasticMethod::kNewmark;
  throw py::value_error("method must be \"exact\" or \"newmark\", not \"" + text + "\"");
}

// Works like MethodOf: an unknown word is refused instead of falling back to a default.
Refinement RefinementOf(const std::string& text) {
  if (text == "auto") return Refinement::kAuto;
  if (text == "off") return Refinement::kOff;
  throw py::value_error("refine must be \"auto\" or \"off\", not \"" + text + "\"");
}

// The standard gravity in the unit named as read_record names it (or as the programs take it:
// "g", "m/s2", "cm/s2", "gal", "mm/s2", ...); 0 for None.
double GravityOf(const py::object& unit) {
  // The 0 is a marker and not a gravity: SpectrumOf tests gravity > 0 to decide whether Cy gets
  // numbers or NaN.
  if (unit.is_none()) return 0;
  const std::string u = unit.cast<std::string>();
  const std::optional<AccelerationUnit> parsed = ParseAccelerationUnit(u);
  if (!parsed)
    throw py::value_error("unit must be one of " + std::string(kAccelerationUnitChoices) +
                          " or None, not \"" + u + "\"");
  // Expresses 1 g in the parsed unit, for example 9.80665 for metres per second squared. If the
  // conversion has no value the result is 0, which then acts like None.
  return AccelerationConversion(AccelerationUnit::kG, *parsed).value_or(0);
}

// The arrays are Python objects and need the GIL whenever they are assigned or released, while the
// plain doubles can be written without it. ResponseOf relies on this split: it fills the numbers
// during the computation and the arrays after it.
struct PyInelasticResponse {
  py::object time, displacement, velocity, acceleration, force;
  py::object event_times, event_kinds;
  double peak = 0, ductility = 0, uy = 0, fy_ratio = 0, u0 = 0;
};

// u_y and f_y/f_0 from the linear peak out.u0 and the strength given as f_y/m or as f_y/f_0.
void TakeStrength(PyInelasticResponse& out, const std::optional<double>& given_fy,
                  const std::optional<double>& given_ratio, double period) {
  // Exactly one of the two optionals must hold a value. The else branch reads given_ratio without
  // testing it, and ResponseOf has already refused calls with both or neither.
  if (given_fy) {
    // The yield deformation is (f_y/m)/w^2, worked out in long double and rounded once at the end.
    // As w is inversely proportional to the period, the same fy at 2 s gives four times the uy it
    // gives at 1 s.
    const long double w = kTwoPiExact / period;
    out.uy = static_cast<double>(*given_fy / (w * w));
    // A linear peak of 0, as from a record of zeros, leaves the ratio undefined, so it is reported
    // as NaN instead of being divided.
    out.fy_ratio = out.u0 > 0 ? out.uy / out.u0 : std::numeric_limits<double>::quiet_NaN();
  } else {
    // Here the ratio is the input and uy follows from it: a ratio of 0.5 with u0 = 4 gives uy = 2.
    out.fy_ratio = *given_ratio;
    out.uy = out.fy_ratio * out.u0;
  }
}

// The run's peak, histories and events as the response's numbers and arrays.
void TakeRun(PyInelasticResponse& out, InelasticRun run) {
  out.peak = run.peak;
  // Needs out.uy, so TakeStrength must have run before this.
  out.ductility = run.peak / out.uy;
  // run was taken by value, so its history vectors can be moved out here. Each one is spent after
  // its move and must not be read again.
  out.displacement = ToArray(std::move(run.history.displacement));
  out.velocity = ToArray(std::move(run.history.velocity));
  out.acceleration = ToArray(std::move(run.history.acceleration));
  out.force = ToArray(std::move(run.history.force));
  // Events are split into two parallel sequences, and index i in both refers to the same event.
  // They must be appended together to stay aligned.
  std::vector<double> times;
  py::list kinds;
  for (const InelasticEvent& e : run.history.events) {
    times.push_back(e.time);
    // Every kind other than kYield is reported as "unload", so a new kind in the enum would need
    // its own case here.
    kinds.append(e.kind == InelasticEventKind::kYield ? "yield" : "unload");
  }
  out.event_times = ToArray(std::move(times));
  out.event_kinds = kinds;
}

// Everything that reads Python objects or may raise for a bad argument comes first, then the
// engine runs without the GIL, then the results become arrays. The linear peak has to precede the
// inelastic run because a strength given as fy_ratio only becomes a yield deformation through u0.
PyInelasticResponse ResponseOf(const InputArray& samples, double dt, double period, double damping,
                               py::object fy_ratio, py::object fy, double hardening,
                               const std::string& method, const std::string& refine) {
  const std::span<const double> a = OneDimensional(samples, "samples");
  // The two tests are equal both when neither strength is given and when both are, so this one
  // comparison refuses both cases.
  if (fy_ratio.is_none() == fy.is_none())
    throw py::value_error("give one of fy_ratio (fy/f0) and fy (the yield force per unit mass)");
  const InelasticMethod m = MethodOf(method);
  const Refinement r = RefinementOf(refine);
  const InelasticOscillator osc{period, damping, hardening};
  // Checked before anything is computed, since TakeStrength later divides by the period.
  CheckInelasticOscillator(osc);
  // The strengths are turned into plain doubles now because a py::object must not be touched once
  // the GIL is released.
  const std::optional<double> given_fy =
      fy.is_none() ? std::nullopt : std::optional<double>(fy.cast<double>());
  const std::optional<double> given_ratio =
      fy_ratio.is_none() ? std::nullopt : std::optional<double>(fy_ratio.cast<double>());
  PyInelasticResponse out;
  // Declared outside the released block so that the results outlive it and can be converted once
  // the GIL is held again.
  InelasticRun run;
  std::vector<double> time(a.size());
  {
    // Until the closing brace no Python object may be created, copied or destroyed. The code
    // inside works on spans, vectors and the plain doubles of out.
    py::gil_scoped_release release;
    // Uses the same method and refinement as the inelastic run below, so that u0 and the peak come
    // from the same numerical scheme and their ratio isn't blurred by a difference between
    // schemes.
    out.u0 = LinearPeak(a, dt, period, damping, m, r);
    TakeStrength(out, given_fy, given_ratio, period);
    InelasticWants wants;
    // Without this request the run isn't asked for the histories and events that TakeRun turns
    // into arrays.
    wants.history = true;
    run = InelasticResponse(a, dt, osc, out.uy, m, wants, r);
    // One time for each input sample, so the time array has the length of the record whatever
    // sub-steps the engine took.
    for (std::size_t i = 0; i < time.size(); ++i) time[i] = SampleTime(i, dt, 1);
  }
  out.time = ToArray(std::move(time));
  TakeRun(out, std::move(run));
  return out;
}

// Periods, dampings and targets are the axes, and the grids built by Grid, like brackets, have the
// shape (dampings, targets, periods). Targets holds ductilities or strength ratios, depending on
// which function was called.
struct PyInelasticSpectrum {
  py::object periods, dampings, targets, u0;
  py::object fy_ratio, ductility, SD, uy, Ay, Cy, R, residual, brackets;
  py::object E_input, E_damping, E_hysteretic, E_strain, E_kinetic;
};

// One quantity as an array of shape (dampings, targets, periods); NaN where a target
// ductility is not found (and for C_y without a unit, energies not asked for).
template <class Field>
py::array_t<double> Grid(const InelasticSpectrum& s, Field field, bool present = true) {
  // NumPy's default layout is row-major, so copying by flat index needs s.values ordered with
  // dampings outermost and periods innermost. With 4 targets and 111 periods, damping 1, target 2,
  // period 5 sits at (1*4 + 2)*111 + 5 = 671.
  py::array_t<double> grid({s.dampings.size(), s.targets.size(), s.periods.size()});
  double* out = grid.mutable_data();
  // The condition groups as (present && found), and field is called only when it holds. Lambdas
  // passed in, such as the one dividing by fy_ratio, therefore never see an entry that wasn't
  // found.
  for (std::size_t i = 0; i < s.values.size(); ++i)
    out[i] = present && s.values[i].found ? field(s.values[i])
                                          : std::numeric_limits<double>::quiet_NaN();
  return grid;
}

InelasticSpectrumOptions SpectrumOptionsOf(double dt, py::object periods, py::object dampings,
                                           double hardening, const std::string& method,
                                           const std::string& refine, bool energy, py::object unit,
                                           int threads) {
  // Turns all the Python arguments except the samples and targets into plain values, so that the
  // computation that follows can read the options without the GIL. Bad words or numbers raise from
  // here, before any work has begun.
  InelasticSpectrumOptions o;
  o.dt = dt;
  o.periods = PeriodsOf(periods);
  o.dampings = NumbersOf(dampings, "dampings");
  o.hardening = hardening;
  o.method = MethodOf(method);
  o.refinement = RefinementOf(refine);
  o.energy = energy;
  o.gravity = GravityOf(unit);
  // Only negative counts are refused here; 0 is passed on to mean one thread per core.
  if (threads < 0) throw py::value_error("threads must be 0 (one per core) or more");
  o.threads = threads;
  return o;
}

// The spectra as arrays; Cy only with a unit (gravity > 0), the energies only when computed.
PyInelasticSpectrum ArraysOf(const InelasticSpectrum& s, bool with_gravity, bool energy) {
  PyInelasticSpectrum r;
  // s is const, so each axis is copied into a temporary vector for ToArray to take.
  r.periods = ToArray(std::vector<double>(s.periods));
  r.dampings = ToArray(std::vector<double>(s.dampings));
  r.targets = ToArray(std::vector<double>(s.targets));
  // The linear peak depends on damping and period but on no target, so u0 has two axes. To divide
  // a grid by it in NumPy, a target axis must be inserted: SD / u0[:, None, :].
  py::array_t<double> u0({s.dampings.size(), s.periods.size()});
  // Copies straight through, which needs linear_peaks to run over the periods within each damping
  // and to hold exactly one value for each pair.
  std::copy(s.linear_peaks.begin(), s.linear_peaks.end(), u0.mutable_data());
  r.u0 = u0;
  r.fy_ratio = Grid(s, [](const InelasticValues& v) { return v.fy_ratio; });
  r.ductility = Grid(s, [](const InelasticValues& v) { return v.ductility; });
  r.SD = Grid(s, [](const InelasticValues& v) { return v.peak; });
  r.uy = Grid(s, [](const InelasticValues& v) { return v.uy; });
  r.Ay = Grid(s, [](const InelasticValues& v) { return v.Ay; });
  // Without a usable unit the whole grid is NaN but keeps its shape, so callers can index Cy in
  // the same way in both cases.
  r.Cy = Grid(
      s, [](const InelasticValues& v) { return v.Cy; }, with_gravity);
  // Derived here from the strength ratio: an fy_ratio of 0.25 gives R = 4. Targets that weren't
  // found stay NaN through Grid.
  r.R = Grid(s, [](const InelasticValues& v) { return 1 / v.fy_ratio; });
  r.residual = Grid(s, [](const InelasticValues& v) { return v.residual; });
  // Filled apart from Grid because an integer array can't hold NaN, and because the count matters
  // for targets that weren't found too, where 0 says that the scan met no bracket.
  py::array_t<int> brackets({s.dampings.size(), s.targets.size(), s.periods.size()});
  for (std::size_t i = 0; i < s.values.size(); ++i)
    brackets.mutable_data()[i] = s.values[i].brackets;
  r.brackets = brackets;
  // When energies weren't requested, this grid and the four after it are full-size arrays of NaN,
  // not None.
  r.E_input = Grid(
      s, [](const InelasticValues& v) { return v.energies.input; }, energy);
  r.E_damping = Grid(
      s, [](const InelasticValues& v) { return v.energies.damping; }, energy);
  r.E_hysteretic = Grid(
      s, [](const InelasticValues& v) { return v.energies.hysteretic; }, energy);
  r.E_strain = Grid(
      s, [](const InelasticValues& v) { return v.energies.strain; }, energy);
  r.E_kinetic = Grid(
      s, [](const InelasticValues& v) { return v.energies.kinetic; }, energy);
  return r;
}

// Shared by both spectrum functions. The ductility flag picks the argument name used in error
// messages and the engine function, and the rest of the path is the same: check, compute, convert.
PyInelasticSpectrum SpectrumOf(const InputArray& samples, double dt, py::object periods,
                               py::object dampings, py::object targets, double hardening,
                               const std::string& method, const std::string& refine, bool energy,
                               py::object unit, int threads, bool ductility) {
  const std::span<const double> a = OneDimensional(samples, "samples");
  InelasticSpectrumOptions o =
      SpectrumOptionsOf(dt, periods, dampings, hardening, method, refine, energy, unit, threads);
  // Converted before the computation starts, since targets is still a Python object here. The name
  // passed along is the one the caller typed.
  const std::vector<double> t = NumbersOf(targets, ductility ? "ductilities" : "fy_ratios");
  // The lambda may run without the GIL, so it uses only a, o, t and the flag. It captures o by
  // reference, which means that anything set in o before the lambda is called is seen by the
  // engine.
  const InelasticSpectrum s = ReleasedWork(o, [&] {
    return ductility ? ComputeDuctilitySpectrum(a, o, t) : ComputeStrengthSpectrum(a, o, t);
  });
  // Runs after ReleasedWork has returned, because building the arrays needs the GIL. Gravity is
  // positive only when a unit was given and could be converted.
  return ArraysOf(s, o.gravity > 0, energy);
}

// Appended to the docstrings of both spectrum functions, so its wording has to hold for
// ductilities and for strength ratios alike. The newline at its start ends the line that describes
// the targets.
constexpr const char* kSpectrumArguments = R"(
samples     1-D array-like of accelerations in the record's unit A.
dt          time step, s (> 0).
periods     "peer" (PEER's 111 periods), a sequence of periods (s, > 0), one
            period, or (from, to, n): n periods spaced evenly in log T.
dampings    a damping ratio (0 <= xi < 1) or a sequence of them.
hardening   alpha, the post-yield stiffness ratio (0 <= alpha < 1; 0:
            elastoplastic); kinematic hardening.
method      "exact": each step split at its yield and unloading events, the
            elastic engine's refinement (ns = ceil(10*dt/T)), peaks at the
            samples, the events and the sub-steps, u0 the elastic spectrum's
            SD; "newmark": average acceleration with Newton iteration at the
            record's step, peaks at the samples, u0 its own linear response.
refine      "auto" or "off", as for spectrum() (the exact method only).
energy      also compute the energies at the end of the record.
unit        the record's unit ("g", "cm/s^2", "m/s^2", "mm/s^2" as read_record
            gives it, or "gal", "cm/s2", ...) for Cy; None: Cy NaN.
threads     0: one per core. Results are identical whatever the number.

Returns an InelasticSpectrum: periods, dampings, targets (1-D), u0 (dampings,
periods), and fy_ratio, R (= 1/fy_ratio), ductility, SD (u_m), uy, Ay, Cy,
residual, brackets, E_input, E_damping, E_hysteretic, E_strain, E_kinetic,
each of shape (len(dampings), len(targets), len(periods)). The very doubles
nj-sdof-spectrum writes. Raises ValueError for refused input; the GIL is
released while the engine computes; Ctrl+C stops it.)";

// No constructor is bound, so Python code gets this type only as a result. def_readonly stops an
// attribute from being rebound; it says nothing about the elements of the array it refers to.
void BindResponseType(py::module_& m) {
  py::class_<PyInelasticResponse>(
      m, "InelasticResponse",
      "The response of an elastoplastic or bilinear oscillator: histories at the samples "
      "(1-D float64), the events and the peak.")
      .def_readonly("time", &PyInelasticResponse::time, "s from the first sample")
      .def_readonly("displacement", &PyInelasticResponse::displacement, "u (A*s^2)")
      .def_readonly("velocity", &PyInelasticResponse::velocity, "u' (A*s)")
      .def_readonly("acceleration", &PyInelasticResponse::acceleration, "u'' + a, absolute (A)")
      .def_readonly("force", &PyInelasticResponse::force, "f_s/m, restoring force per mass (A)")
      .def_readonly("event_times", &PyInelasticResponse::event_times,
                    "times of the yield and unloading events (s)")
      .def_readonly("event_kinds", &PyInelasticResponse::event_kinds,
                    "\"yield\" or \"unload\" for each event")
      .def_readonly("peak", &PyInelasticResponse::peak,
                    "u_m = max|u| over the samples, events and sub-steps (A*s^2)")
      .def_readonly("ductility", &PyInelasticResponse::ductility, "u_m / u_y")
      .def_readonly("uy", &PyInelasticResponse::uy, "yield deformation f_y/k (A*s^2)")
      .def_readonly("fy_ratio", &PyInelasticResponse::fy_ratio, "f_y/f_0 = u_y/u_0")
      .def_readonly("u0", &PyInelasticResponse::u0, "peak of the linear oscillator (A*s^2)");
}

// Like the response type it has no constructor. The attribute names are public interface: renaming
// one here breaks scripts even if the C++ member keeps its name.
void BindSpectrumType(py::module_& m) {
  py::class_<PyInelasticSpectrum>(m, "InelasticSpectrum",
                                  "Constant-ductility or constant-strength spectra: arrays of "
                                  "shape (len(dampings), len(targets), len(periods)).")
      .def_readonly("periods", &PyInelasticSpectrum::periods)
      .def_readonly("dampings", &PyInelasticSpectrum::dampings)
      .def_readonly("targets", &PyInelasticSpectrum::targets,
                    "the ductilities or fy_ratios asked for")
      .def_readonly("u0", &PyInelasticSpectrum::u0, "(dampings, periods): linear peak (A*s^2)")
      .def_readonly("fy_ratio", &PyInelasticSpectrum::fy_ratio, "f_y/f_0")
      .def_readonly("R", &PyInelasticSpectrum::R, "R_y = 1/fy_ratio")
      .def_readonly("ductility", &PyInelasticSpectrum::ductility, "mu = u_m/u_y")
      .def_readonly("SD", &PyInelasticSpectrum::SD, "u_m, peak deformation (A*s^2)")
      .def_readonly("uy", &PyInelasticSpectrum::uy, "yield deformation (A*s^2)")
      .def_readonly("Ay", &PyInelasticSpectrum::Ay, "f_y/m = w^2*u_y (A)")
      .def_readonly("Cy", &PyInelasticSpectrum::Cy, "A_y/g (NaN without a unit)")
      .def_readonly("residual", &PyInelasticSpectrum::residual,
                    "deformation after free vibration (A*s^2)")
      .def_readonly("brackets", &PyInelasticSpectrum::brackets,
                    "constant ductility: brackets of the scan (0: not found)")
      .def_readonly("E_input", &PyInelasticSpectrum::E_input, "-integral a*u' dt (A^2*s^2)")
      .def_readonly("E_damping", &PyInelasticSpectrum::E_damping)
      .def_readonly("E_hysteretic", &PyInelasticSpectrum::E_hysteretic)
      .def_readonly("E_strain", &PyInelasticSpectrum::E_strain)
      .def_readonly("E_kinetic", &PyInelasticSpectrum::E_kinetic);
}

// Both strengths default to None so that either can be given by keyword. Leaving both out gets
// past the binding and is refused in ResponseOf with a ValueError.
void BindResponseFunction(py::module_& m) {
  m.def("inelastic_response", &ResponseOf, py::arg("samples"), py::arg("dt"), py::arg("period"),
        py::arg("damping"), py::arg("fy_ratio") = py::none(), py::arg("fy") = py::none(),
        py::arg("hardening") = 0.0, py::arg("method") = "exact", py::arg("refine") = "auto",
        R"(The response of an elastoplastic or bilinear oscillator to a record.

inelastic_response(samples, dt, period, damping, fy_ratio=None, fy=None,
                   hardening=0.0, method="exact", refine="auto") -> InelasticResponse

u'' + 2*xi*w*u' + f_s(u)/m = -a(t), from rest, the record linear between its
samples; f_s bilinear with kinematic hardening, initial stiffness m*w^2, post-
yield alpha*m*w^2. Give the strength as fy_ratio = f_y/f_0 (f_0 = k*u_0, u_0
the linear peak) or as fy = f_y/m in the record's unit A.
Returns the histories at the samples (time, displacement, velocity, absolute
acceleration, force per unit mass), the events (event_times, event_kinds), and
peak, ductility, uy, fy_ratio, u0.)");
}

// The joined docstring is a temporary, alive until m.def returns, and pybind11 keeps its own copy
// of the text. The defaults are also written out by hand in the signature line of the docstring,
// so a change to one must be made in both.
void BindDuctilitySpectrum(py::module_& m) {
  m.def(
      "ductility_spectrum",
      [](const InputArray& samples, double dt, py::object periods, py::object dampings,
         py::object ductilities, double hardening, const std::string& method,
         const std::string& refine, bool energy, py::object unit, int threads) {
        // The final true selects the constant-ductility engine, and the messages about bad targets
        // then speak of ductilities.
        return SpectrumOf(samples, dt, periods, dampings, ductilities, hardening, method, refine,
                          energy, unit, threads, true);
      },
      py::arg("samples"), py::arg("dt"), py::arg("periods") = "peer", py::arg("dampings") = 0.05,
      py::arg("ductilities") = py::make_tuple(1, 2, 4, 8), py::arg("hardening") = 0.0,
      py::arg("method") = "exact", py::arg("refine") = "auto", py::arg("energy") = false,
      py::arg("unit") = py::none(), py::arg("threads") = 0,
      (std::string(R"(Constant-ductility spectra: the largest strength giving each ductility.

ductility_spectrum(samples, dt, periods="peer", dampings=0.05,
                   ductilities=(1, 2, 4, 8), hardening=0.0, method="exact",
                   refine="auto", energy=False, unit=None, threads=0) -> InelasticSpectrum

For each period, damping and target mu >= 1: fy_ratio scanned from 1 down to
0.001 on 50 points a decade, every change of sign of mu - target counted
(brackets), the bracket of the largest strength bisected to 1e-6; mu = 1 gives
fy_ratio = 1. A target not reached leaves NaN and brackets 0.
ductilities  target ductilities (each >= 1).)") +
       kSpectrumArguments)
          .c_str());
}

// Differs from the ductility binding in the name, the defaults and the final flag. The default
// ratios 1, 0.5, 0.25 and 0.125 correspond to R = 1, 2, 4 and 8.
void BindStrengthSpectrum(py::module_& m) {
  m.def(
      "strength_spectrum",
      [](const InputArray& samples, double dt, py::object periods, py::object dampings,
         py::object fy_ratios, double hardening, const std::string& method,
         const std::string& refine, bool energy, py::object unit, int threads) {
        // The final false selects the constant-strength engine, with fy_ratios as the targets.
        return SpectrumOf(samples, dt, periods, dampings, fy_ratios, hardening, method, refine,
                          energy, unit, threads, false);
      },
      py::arg("samples"), py::arg("dt"), py::arg("periods") = "peer", py::arg("dampings") = 0.05,
      py::arg("fy_ratios") = py::make_tuple(1, 0.5, 0.25, 0.125), py::arg("hardening") = 0.0,
      py::arg("method") = "exact", py::arg("refine") = "auto", py::arg("energy") = false,
      py::arg("unit") = py::none(), py::arg("threads") = 0,
      (std::string(
           R"(Constant-strength spectra: the ductility, peak and residual for given strengths.

strength_spectrum(samples, dt, periods="peer", dampings=0.05,
                  fy_ratios=(1, 0.5, 0.25, 0.125), hardening=0.0, method="exact",
                  refine="auto", energy=False, unit=None, threads=0) -> InelasticSpectrum

fy_ratios  normalised strengths f_y/f_0 (each > 0).)") +
       kSpectrumArguments)
          .c_str());
}

}  // namespace

// The two result types are registered before the functions that return them, because pybind11
// writes each signature at registration and shows a raw C++ type name for a type it doesn't know
// yet.
void BindInelastic(py::module_& m) {
  BindResponseType(m);
  BindSpectrumType(m);
  BindResponseFunction(m);
  BindDuctilitySpectrum(m);
  BindStrengthSpectrum(m);
}

}  // namespace nj::python
