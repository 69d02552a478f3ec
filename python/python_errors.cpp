// Translation of the engines' exceptions into Python's.
#include "python/python_errors.h"

#include "platform/error.h"
#include "records/record.h"

namespace py = pybind11;

namespace nj::python {
namespace {

PyObject* record_file_error = nullptr;

}  // namespace

void RaiseOSError(const std::string& message) {
  PyErr_SetString(PyExc_OSError, DisplayMessage(message).c_str());
  throw py::error_already_set();
}

void RegisterErrors(py::module_& m) {
  // Both an OSError (a file could not be used) and a ValueError (its content is bad input), as
  // io.UnsupportedOperation is.
  py::object bases = py::make_tuple(py::handle(PyExc_OSError), py::handle(PyExc_ValueError));
  py::dict attributes;
  attributes["__doc__"] = py::str(
      "A record file refused for its content: not a record, or contradicting itself. The\n"
      "message names the file (and the line, where it helps), as the programs print it;\n"
      ".path is the file's name as given. Caught by `except OSError` and by\n"
      "`except ValueError` alike.");
  attributes["__module__"] = py::str("njsdof");
  py::object type = py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&PyType_Type))(
      "RecordFileError", bases, attributes);
  m.attr("RecordFileError") = type;
  record_file_error = type.release().ptr();  // lives as long as the interpreter

  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const RecordFileError& e) {
      py::object error = py::reinterpret_borrow<py::object>(record_file_error)(
          DisplayMessage(std::string(e.what())));
      error.attr("path") = e.path();
      PyErr_SetObject(record_file_error, error.ptr());
    } catch (const Error& e) {
      PyErr_SetString(PyExc_ValueError, DisplayMessage(std::string(e.what())).c_str());
    }
  });
}

}  // namespace nj::python
