// The Python module njsdof.
#include <pybind11/pybind11.h>

#include "python/bindings.h"
#include "python/python_errors.h"

// Runs when Python imports njsdof: it sets the docstring options and the module's help text,
// registers the error translation, then passes the module object to the Bind functions that fill
// it. The errors go first, so that the exception type and its translator exist before a bound
// function can be called.
PYBIND11_MODULE(njsdof, m) {
  // Each function's docstring gives its own signature, as docs/python.md writes it.
  pybind11::options options;
  // pybind11 keeps this setting globally until `options` is destroyed at the end of the function,
  // so it must be in force before the Bind calls define theirs.
  options.disable_function_signatures();
  m.doc() =
      "NJ-SDOF's engines from Python: the record reader, response spectra by the\n"
      "Nigam-Jennings exact method (PEER-consistent refinement), RotD50/RotD100,\n"
      "response histories, design-code target spectra and record suites matched to\n"
      "them, ground-motion measures and Fourier amplitude spectra, inelastic (elastoplastic\n"
      "and bilinear) responses and constant-ductility and constant-strength spectra, with "
      "NumPy float64 arrays in and out.\n"
      "\n"
      "Arrays given are converted to float64 (any dtype, any layout); NaN and infinite\n"
      "values are refused. The engines run without holding the GIL. Bad input raises\n"
      "ValueError, a file that cannot be read OSError, a record file refused for its\n"
      "content RecordFileError (both an OSError and a ValueError), each with the message\n"
      "the programs print.";
  nj::python::RegisterErrors(m);
  nj::python::BindRecords(m);
  nj::python::BindSpectra(m);
  nj::python::BindResponse(m);
  nj::python::BindMeasures(m);
  nj::python::BindDesign(m);
  nj::python::BindSuite(m);
  nj::python::BindProcessing(m);
  nj::python::BindSynthesis(m);
  nj::python::BindInelastic(m);
}
