// process, integrate and write_record: the processing engine (processing/) and the record
// writers (records/record_writer.h), the same as nj-sdof-process.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>

#include "measures/peak_motion.h"
#include "platform/float_text.h"
#include "processing/record_processing.h"
#include "python/bindings.h"
#include "python/numpy_arrays.h"
#include "python/python_errors.h"
#include "python/time_step.h"
#include "records/record_writer.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// Exposes record processing, integration from rest and record writing to Python. The three
// functions check and convert their arguments while holding the GIL, release it only around the
// engine call, and build Python objects once it is held again. PyProcessed carries the outcome of
// process: its arrays take over the engine's vectors, so nothing may read those vectors after they
// are moved. Process can be interrupted between steps through a checkpoint; the other two install
// none.
struct PyProcessed {
  py::object time, acceleration, velocity, displacement;
  double dt = 0;
  py::list notes;
};

// Raised by the checkpoint to stop the engine when Ctrl+C was pressed.
struct Interrupted {};

// Sorts the argument into a pad kind and writes `seconds` only when it is a number; for None,
// "auto" and "none" the caller's value stays as it was. Strings are settled first, so a text such
// as "2.5" is refused rather than read as a length.
processing::PadKind PadOf(py::handle pad, double& seconds) {
  if (pad.is_none()) return processing::PadKind::kNone;
  if (py::isinstance<py::str>(pad)) {
    const std::string text = pad.cast<std::string>();
    if (text == "auto") return processing::PadKind::kAuto;
    if (text == "none") return processing::PadKind::kNone;
    throw py::value_error("pad must be \"auto\", \"none\", None or a length in seconds, not \"" +
                          text + "\"");
  }
  // True and False are ints to Python, not lengths; a list or any other object is no number.
  bool number = !py::isinstance<py::bool_>(pad);
  if (number) {
    // The cast accepts ints, NumPy scalars and other objects that convert to float. A failed cast
    // becomes the same ValueError as a bool, showing the object's repr, instead of pybind11's own
    // cast error.
    try {
      seconds = pad.cast<double>();
    } catch (const py::cast_error&) {
      number = false;
    }
  }
  if (!number)
    throw py::value_error("pad must be \"auto\", \"none\", None or a length in seconds, not " +
                          py::repr(pad).cast<std::string>());
  // The sign and size of the length are not checked here; the value goes to the engine as given.
  return processing::PadKind::kSeconds;
}

PyProcessed Process(const InputArray& samples, double dt, std::optional<double> highpass,
                    std::optional<double> lowpass, int order, double taper, py::handle pad,
                    const std::optional<std::string>& baseline, bool strip_pads, bool demean,
                    std::optional<double> resample) {
  // The span points into `samples` without copying, so the array has to stay alive until the
  // engine returns; the reference held by the caller's argument sees to that.
  const std::span<const double> a = OneDimensional(samples, "samples");
  processing::ProcessingOptions o;
  o.highpass = highpass;
  o.lowpass = lowpass;
  o.order = order;
  o.taper = taper;
  o.pad = PadOf(pad, o.pad_seconds);
  // None leaves the option at its default, while a text that does not parse is refused with the
  // list of choices.
  if (baseline) {
    const std::optional<processing::Baseline> b = processing::ParseBaseline(*baseline);
    if (!b)
      throw py::value_error("baseline must be " + std::string(processing::kBaselineChoices) +
                            " or None, not \"" + *baseline + "\"");
    o.baseline = *b;
  }
  o.strip_pads = strip_pads;
  o.demean = demean;
  // Both time steps are checked before the engine starts, and the name passed lets the message say
  // which argument was wrong.
  CheckTimeStep(dt, "dt");
  if (resample) CheckTimeStep(*resample, "resample");
  o.resample_dt = resample;
  // Between the steps, on this thread, the GIL is taken back to see whether Ctrl+C was pressed.
  std::optional<py::error_already_set> interrupt;
  // The Python error is parked in `interrupt` and a plain C++ exception unwinds the engine,
  // because the engine runs without the GIL. PyErr_CheckSignals acts only on Python's main thread;
  // on another thread it returns 0 and the work goes on.
  o.checkpoint = [&] {
    py::gil_scoped_acquire hold;
    if (PyErr_CheckSignals() != 0) {
      interrupt.emplace();
      throw Interrupted{};
    }
  };
  processing::ProcessedRecord r;
  try {
    py::gil_scoped_release release;
    r = processing::ProcessRecord(a, dt, o);
  } catch (const Interrupted&) {
    // The release guard was destroyed while unwinding out of the try block, so the GIL is held
    // again when the KeyboardInterrupt is rethrown.
    throw *interrupt;
  }
  // Sized here because r.acceleration is moved away below and would then no longer give the sample
  // count.
  std::vector<double> time(r.acceleration.size());
  // Times count from the first original sample: with first_index -200 and dt 0.01, k = 0 gives -2
  // s and k = 200 gives 0. The index is widened before k is added, so a negative start does not
  // wrap in unsigned arithmetic, and the product is rounded to double once.
  for (std::size_t k = 0; k < time.size(); ++k)
    time[k] = static_cast<double>((static_cast<long double>(r.first_index) + k) *
                                  static_cast<long double>(r.dt));
  PyProcessed p;
  p.time = ToArray(std::move(time));
  p.acceleration = ToArray(std::move(r.acceleration));
  p.velocity = ToArray(std::move(r.velocity));
  p.displacement = ToArray(std::move(r.displacement));
  p.dt = r.dt;
  for (const std::string& note : r.notes) p.notes.append(note);
  return p;
}

// Unlike Process, this checks the engine's output as well as its input, since finite samples can
// still overflow when summed.
py::tuple Integrate(const InputArray& samples, double dt) {
  const std::span<const double> a = OneDimensional(samples, "samples");
  CheckTimeStep(dt, "dt");
  GroundVelocityDisplacement m;
  {
    py::gil_scoped_release release;
    m = IntegrateFromRest(a, dt);
  }
  // Runs before the vectors are moved into arrays, so a caller gets either two finite histories or
  // a ValueError. Throwing a Python exception here is allowed because the GIL is already back.
  for (const std::vector<double>* values : {&m.velocity, &m.displacement})
    for (double v : *values)
      if (!std::isfinite(v))
        throw py::value_error(
            "The velocity or displacement is not a finite number: the samples are too large to "
            "integrate at dt " +
            ShortestFloatText(dt) + " s");
  return py::make_tuple(ToArray(std::move(m.velocity)), ToArray(std::move(m.displacement)));
}

// None maps to kUnknown, the "as they are" case. `name` goes into the message because the same
// check serves both `unit` and `record_unit`.
AccelerationUnit UnitOf(const std::optional<std::string>& text, const char* name) {
  if (!text) return AccelerationUnit::kUnknown;
  const std::optional<AccelerationUnit> unit = ParseAccelerationUnit(*text);
  if (!unit)
    throw py::value_error(std::string(name) + " must be " + kAccelerationUnitChoices +
                          " or None, not \"" + *text + "\"");
  return *unit;
}

// The path, samples, format, time step and both units are all checked before WriteRecordFile is
// called, so a refused argument leaves the disk untouched.
py::list WriteRecord(py::handle path_like, const InputArray& samples, double dt,
                     const std::string& format, const std::optional<std::string>& unit,
                     const std::optional<std::string>& record_unit) {
  const std::string path = FilePathOf(path_like, "path");
  const std::span<const double> a = OneDimensional(samples, "samples");
  const std::optional<RecordFileFormat> f = ParseRecordFileFormat(format);
  if (!f)
    throw py::value_error("format must be " + std::string(kRecordFileFormatChoices) + ", not \"" +
                          format + "\"");
  RecordSeries s;
  s.acceleration = a;
  CheckTimeStep(dt, "dt");
  s.dt = dt;
  s.unit = UnitOf(record_unit, "record_unit");
  s.name = path;
  // `record_unit` describes the samples and went into the series above; `unit` is the one to write
  // and goes into the options. Swapping them would invert the conversion.
  const RecordWriteOptions o{*f, UnitOf(unit, "unit"), RecordQuantity::kAcceleration};
  std::vector<std::string> written;
  {
    py::gil_scoped_release release;
    written = WriteRecordFile(path, s, o);
  }
  py::list paths;
  // Reverses the os.fsencode done in FilePathOf, so a file name that is not valid UTF-8 comes back
  // as a str that Python can open again.
  const py::object decode = py::module_::import("os").attr("fsdecode");
  for (const std::string& w : written) paths.append(decode(py::bytes(w)));
  return paths;
}

}  // namespace

void BindProcessing(py::module_& m) {
  py::class_<PyProcessed>(m, "ProcessedRecord", "A record as processed by njsdof.process.")
      .def_readonly("time", &PyProcessed::time,
                    "1-D array: s; the first original sample at 0, a leading pad before it")
      .def_readonly("acceleration", &PyProcessed::acceleration, "1-D array: A")
      .def_readonly("velocity", &PyProcessed::velocity, "1-D array: A*s, from rest")
      .def_readonly("displacement", &PyProcessed::displacement, "1-D array: A*s^2, from rest")
      .def_readonly("dt", &PyProcessed::dt, "the time step, s")
      .def_readonly("notes", &PyProcessed::notes, "the steps applied, with their parameters")
      .def("__repr__", [](const PyProcessed& p) {
        // Reads the length from the array's first dimension; ToArray has set all three histories
        // by the time Python sees the object.
        return "<njsdof.ProcessedRecord " +
               std::to_string(p.acceleration.cast<py::array>().shape(0)) + " samples>";
      });

  // Leaving `pad` out means "auto", whereas passing None means no pad, so the two calls differ.
  // For the other options, None is the default and switches the step off.
  m.def("process", &Process, py::arg("samples"), py::arg("dt"), py::arg("highpass") = py::none(),
        py::arg("lowpass") = py::none(), py::arg("order") = 4, py::arg("taper") = 0.0,
        py::arg("pad") = "auto", py::arg("baseline") = py::none(), py::arg("strip_pads") = false,
        py::arg("demean") = false, py::arg("resample") = py::none(),
        R"(A record processed as nj-sdof-process does it.

process(samples, dt, highpass=None, lowpass=None, order=4, taper=0, pad="auto",
        baseline=None, strip_pads=False, demean=False, resample=None)
    -> ProcessedRecord

Steps, in this order, each optional: the mean removed (demean); a cosine taper
of `taper` s at both ends; zero pads (pad "auto": 1.5*order/fc in total, fc the
high-pass corner, else the low-pass one; "none" or None; or a total length in
s), half before and half after, kept unless strip_pads; a Butterworth filter
of the order given (highpass and/or lowpass corners in Hz; both: band-pass),
causal, bilinear with pre-warped corners, run forward then backward from rest:
zero phase, |H| = 1/(1 + (fc/f)^(2n)), gain 1/2 at fc (SciPy's sosfilt forward
and backward on the padded record, not sosfiltfilt); resample to a time step
by linear interpolation; a baseline ("mean", "poly:D" for D 0 to 3, "disp6",
"disp6-rest": t^2..t^6 fitted to the displacement, ending at rest); and the
velocity and displacement integrated from rest, exact for the record linear
between samples.

Returns a ProcessedRecord: time, acceleration, velocity, displacement (1-D
float64 arrays), dt and notes. Bad input raises ValueError with the figures.
The GIL is released; Ctrl+C stops the work between its steps.)");

  m.def("integrate", &Integrate, py::arg("samples"), py::arg("dt"),
        R"(Velocity and displacement of a record from rest.

integrate(samples, dt) -> (velocity, displacement)

Exact for the record taken as linear between its samples: over a step h,
v += h*(a0 + a1)/2 and d += h*v0 + h^2*(2*a0 + a1)/6, accumulated at extended
precision. No baseline correction. With samples in g times a g of 980.5 cm/s^2
(multiply first) this is PEER's velocity file from its acceleration file.)");

  m.def("write_record", &WriteRecord, py::arg("path"), py::arg("samples"), py::arg("dt"),
        py::arg("format") = "plain", py::arg("unit") = py::none(),
        py::arg("record_unit") = py::none(),
        R"(Writes a record for an analysis program, as nj-sdof-process writes it.

write_record(path, samples, dt, format="plain", unit=None, record_unit=None)
    -> list of the paths written

format: plain, csv, peer, pkpm, sap2000, midas or opensees (with PATH.tcl
beside it); record_unit the samples' unit and unit the one written ("g",
"m/s2", "cm/s2" or "gal", "mm/s2"; None: as they are), converted with the
standard gravity 9.80665 m/s^2. The file is written whole or not at all.)");
}

}  // namespace nj::python
