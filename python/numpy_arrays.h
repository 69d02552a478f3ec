// NumPy arrays in and out of the module. In: any array-like of numbers, converted to a
// C-contiguous float64 array (a copy only when the input is of another type or layout). Out:
// float64 arrays that own the engines' vectors without copying them.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <span>
#include <vector>

namespace nj::python {

using InputArray = pybind11::array_t<double, pybind11::array::c_style | pybind11::array::forcecast>;

// The samples of a 1-D array; ValueError naming the argument for any other shape. Non-finite
// values are left to the engines, which refuse them.
std::span<const double> OneDimensional(const InputArray& array, const char* name);

// A scalar or a sequence of numbers as a vector (a scalar gives one element).
std::vector<double> NumbersOf(pybind11::handle value, const char* name);

pybind11::array_t<double> ToArray(std::vector<double>&& values);

}  // namespace nj::python
