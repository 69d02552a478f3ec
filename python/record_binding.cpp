// read_record: the record reader, its samples scaled as the programs scale them.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/sample_scale.h"
#include "presentation/suite_inputs.h"
#include "python/bindings.h"
#include "python/numpy_arrays.h"
#include "python/python_errors.h"
#include "records/record_reader.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// Reads a record file into a Python Record. The path and options are checked with the GIL held,
// reading and scaling run without it, and the Python fields are filled after it is retaken.
// Failures part on the way: a file that cannot be read becomes an OSError raised here, while
// refused content and failed scaling leave as C++ exceptions for the registered translator. The
// samples handed out are the scaled ones; the reader's own are dropped with the local record.
struct PyRecord {
  py::object path;  // a str, with the surrogate escapes of os.fsdecode for bytes not UTF-8
  py::object samples, dt, unit;
  std::string format, event, station, component, start_time;
  std::vector<std::string> notes;
  std::string origin;  // "recorded", "artificial" or "adjusted"
};

// An unknown unit becomes an empty optional, which ReadRecord turns into None, so Python never
// sees a placeholder text.
std::optional<std::string> UnitName(AccelerationUnit unit) {
  if (unit == AccelerationUnit::kUnknown) return std::nullopt;
  return std::string(UnitCsvText(unit));
}

PyRecord ReadRecord(py::object path_like, std::optional<int> column, double scale) {
  // The path's own bytes (os.fsencode), so that any name the file system holds can be read.
  const std::string path = FilePathOf(path_like, "path");
  RecordReadOptions options;
  // Without a column the reader's default choice stands. The count starts at 1, so 0 and negative
  // numbers are refused before the file is opened.
  if (column) {
    if (*column < 1) throw py::value_error("column counts from 1, not " + std::to_string(*column));
    options.column = *column;
  }
  // Only NaN and infinities are refused; zero and negative factors pass, the latter flipping the
  // record's sign.
  if (!std::isfinite(scale)) throw py::value_error("scale must be a finite number");
  Record record;
  std::vector<double> scaled;
  {
    // Carries the read failure's message out of the block below, because RaiseOSError creates
    // Python objects and may run only after the GIL is retaken.
    std::optional<std::string> cannot_read;
    {
      py::gil_scoped_release release;
      // The record-input service's reader, as the programs read a record; a file that cannot be
      // opened or read is an OSError, a content refused a RecordFileError.
      try {
        // The handler for RecordFileError comes first and rethrows, so that refused content keeps
        // its type and path; caught as a plain Error it would end up as an OSError.
        record = ReadInputRecord(path, options);
      } catch (const RecordFileError&) {
        throw;
      } catch (const Error& e) {
        cannot_read = e.what();
      }
      // Skipped when the read failed, as there are no samples to scale. A scaling failure is
      // thrown as an Error and so reaches Python as a ValueError, not as an OSError: the file was
      // readable, but the numbers with this factor were not usable.
      if (!cannot_read) {
        try {
          scaled = ScaleSamples(record.samples, scale);
        } catch (const Error& e) {
          // Named after the record, as nj-sdof-spectrum names it.
          throw Error("Record file \"" + path + "\": " + e.what());
        }
      }
    }
    // Named after the record, as nj-sdof-spectrum names it.
    if (cannot_read) RaiseOSError("Record file \"" + path + "\": " + *cannot_read);
  }
  PyRecord r;
  // Decodes the argument itself rather than `path`, so a path-like object or bytes also ends up as
  // a str.
  r.path = py::module_::import("os").attr("fsdecode")(path_like);
  r.samples = ToArray(std::move(scaled));
  // Both branches are wrapped in py::object because a conditional expression needs one common
  // type, and float and None have different ones.
  r.dt = record.dt ? py::object(py::float_(*record.dt)) : py::object(py::none());
  const auto unit = UnitName(record.unit);
  r.unit = unit ? py::object(py::str(*unit)) : py::object(py::none());
  r.format = record.format;
  r.event = record.event;
  r.station = record.station;
  r.component = record.component;
  r.start_time = record.start_time;
  r.notes = record.notes;
  // Any origin other than artificial or adjusted is reported as "recorded", so a new RecordOrigin
  // value would need its own branch here.
  r.origin = record.origin == RecordOrigin::kArtificial ? "artificial"
             : record.origin == RecordOrigin::kAdjusted ? "adjusted"
                                                        : "recorded";
  return r;
}

}  // namespace

// The attributes are read-only in that they cannot be reassigned. `samples` returns the same array
// object at each access, so a change to its elements shows in the Record.
void BindRecords(py::module_& m) {
  py::class_<PyRecord>(m, "Record",
                       "A ground-acceleration record as read_record hands it on, whatever its "
                       "file's format.")
      .def_readonly("path", &PyRecord::path, "The file's name as given (str)")
      .def_readonly("samples", &PyRecord::samples,
                    "1-D float64 array: the acceleration samples in time order, the first at "
                    "t = 0, in the record's unit times the scale")
      .def_readonly("dt", &PyRecord::dt,
                    "The time step in seconds when the file states it (or its time column "
                    "gives it), else None")
      .def_readonly("unit", &PyRecord::unit,
                    "\"g\", \"cm/s^2\" or \"m/s^2\" as the file states it, else None")
      .def_readonly("format", &PyRecord::format,
                    "The format recognised, e.g. \"PEER NGA-West2 (.AT2)\", \"Plain text\"")
      .def_readonly("event", &PyRecord::event, "The event as the file names it (\"\" if not)")
      .def_readonly("station", &PyRecord::station, "The station as the file names it")
      .def_readonly("component", &PyRecord::component, "The direction or channel")
      .def_readonly("start_time", &PyRecord::start_time, "The first sample's time as written")
      .def_readonly("origin", &PyRecord::origin,
                    "\"recorded\", or \"artificial\" or \"adjusted\" as the file says")
      .def_readonly("notes", &PyRecord::notes,
                    "What the reader did that changes the numbers or picks among several, "
                    "in plain words (list of str)")
      .def("__repr__", [](const PyRecord& r) {
        // Shows the format and the sample count only, so printing a long record stays cheap.
        return "<njsdof.Record " + r.format + ", " +
               std::to_string(r.samples.cast<py::array>().shape(0)) + " samples>";
      });

  // With the default scale of 1.0 the samples still go through ScaleSamples, so there is one path
  // for scaled and unscaled reads.
  m.def("read_record", &ReadRecord, py::arg("path"), py::arg("column") = py::none(),
        py::arg("scale") = 1.0,
        R"(Read a ground-acceleration record file of any format the reader knows.

read_record(path, column=None, scale=1.0) -> Record

The format is recognised from the content: PEER .AT2 (all three generations),
K-NET/KiK-net ASCII (whole-record mean removed, said in notes), ESM/AFAD ASCII,
COSMOS V1/V2, CGS V2, and plain text (one value a line, several a line in row
order, or columns with time first). Nothing is guessed silently: a file that
contradicts itself is refused.

path    str or path-like; messages name it as given.
column  in a plain file of several columns, the column holding the acceleration,
        counted from 1; None takes the usual one (the second when the first is
        time, else every value in row order).
scale   factor applied to every sample as the programs' --scale does: the value
        read is multiplied at extended precision and rounded once to float64.

Returns a Record: path (as given), samples (1-D float64 array, in the record's unit times scale),
dt (s, or None), unit ("g", "cm/s^2", "m/s^2" or None), format, event, station,
component, start_time, notes.

Raises OSError when the file cannot be opened or read ('Record file "x.AT2":
Cannot open file "/abs/x.AT2". No such file or directory.'), RecordFileError
(an OSError and a ValueError) when its content is refused, ValueError for a
bad column or scale: the messages nj-sdof-spectrum prints.)");
}

}  // namespace nj::python
