// The parts of the module njsdof, each adding its functions and result types.
#pragma once

#include <pybind11/pybind11.h>

namespace nj::python {

void BindRecords(pybind11::module_& module);   // read_record, Record
void BindSpectra(pybind11::module_& module);   // spectrum, rotd and their results
void BindResponse(pybind11::module_& module);  // response, response_classic
void BindMeasures(pybind11::module_& module);  // measures, fourier
void BindDesign(pybind11::module_& module);    // target
void BindSuite(pybind11::module_& module);     // match
// process, integrate, write_record
void BindProcessing(pybind11::module_& module);
// generate, adjust
void BindSynthesis(pybind11::module_& module);
// inelastic_response, ductility_spectrum, strength_spectrum
void BindInelastic(pybind11::module_& module);

}  // namespace nj::python
