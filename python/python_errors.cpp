// Translation of the engines' exceptions into Python's.
#include "python/python_errors.h"

#include "platform/error.h"
#include "records/record.h"

namespace py = pybind11;

namespace nj::python {
namespace {

PyObject* record_file_error = nullptr;

// The message as a Python str: any bytes that are not UTF-8 (a path's) are kept as \xHH escapes
// rather than losing the whole message.
py::str MessageText(const std::string& message) {
  const std::string shown = DisplayMessage(message);
  PyObject* text =
      PyUnicode_DecodeUTF8(shown.data(), static_cast<Py_ssize_t>(shown.size()), "backslashreplace");
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

}  // namespace

void RaiseOSError(const std::string& message) {
  PyErr_SetObject(PyExc_OSError, MessageText(message).ptr());
  throw py::error_already_set();
}

void CheckThreads(int threads) {
  if (threads > 9999)
    throw py::value_error("threads takes 0 (one per core) to 9999, not " + std::to_string(threads));
}

std::string FilePathOf(py::handle path_like, const char* argument) {
  const std::string path =
      py::module_::import("os").attr("fsencode")(path_like).cast<std::string>();
  if (path.find('\0') != std::string::npos)
    throw py::value_error(std::string(argument) + " holds a NUL character, which no file name has");
  return path;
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
      py::object error =
          py::reinterpret_borrow<py::object>(record_file_error)(MessageText(e.what()));
      error.attr("path") = py::module_::import("os").attr("fsdecode")(py::bytes(e.path()));
      PyErr_SetObject(record_file_error, error.ptr());
    } catch (const Error& e) {
      PyErr_SetObject(PyExc_ValueError, MessageText(e.what()).ptr());
    }
  });
}

}  // namespace nj::python
