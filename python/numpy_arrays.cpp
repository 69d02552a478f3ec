// Conversions between NumPy arrays and the engines' vectors.
#include "python/numpy_arrays.h"

#include <string>

namespace py = pybind11;

namespace nj::python {

// Returns a view, not a copy: the array must outlive the span. A scalar arrives as a 0-D array and
// is refused like a 2-D one.
std::span<const double> OneDimensional(const InputArray& array, const char* name) {
  if (array.ndim() != 1)
    throw py::value_error(std::string(name) + " must be a 1-D array, not " +
                          std::to_string(array.ndim()) + "-D");
  // Pointer and length are enough because InputArray is C-contiguous, with no strides to follow.
  return {array.data(), static_cast<std::size_t>(array.shape(0))};
}

std::vector<double> NumbersOf(py::handle value, const char* name) {
  // Text is refused first because NumPy can parse a string such as "0.05" into a float, which
  // would let it through as a number.
  if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value))
    throw py::type_error(std::string(name) + " must be a number or a sequence of numbers");
  const InputArray array = InputArray::ensure(value);
  // ensure clears NumPy's own error and returns an empty handle when the conversion fails, so a
  // TypeError naming the argument is raised instead.
  if (!array)
    throw py::type_error(std::string(name) + " must be a number or a sequence of numbers");
  if (array.ndim() > 1)
    throw py::value_error(std::string(name) + " must be a number or a 1-D sequence, not " +
                          std::to_string(array.ndim()) + "-D");
  // A 0-D array has size 1, so the scalar 0.05 gives {0.05}; an empty sequence gives an empty
  // vector.
  return std::vector<double>(array.data(), array.data() + array.size());
}

// Must be called with the GIL held, since it creates Python objects.
py::array_t<double> ToArray(std::vector<double>&& values) {
  auto* owned = new std::vector<double>(std::move(values));
  py::capsule owner(owned, [](void* p) { delete static_cast<std::vector<double>*>(p); });
  // Given a base object, pybind11 refers to the memory instead of copying it. The array keeps the
  // capsule alive, and the capsule deletes the vector when the last reference goes.
  return py::array_t<double>({owned->size()}, {sizeof(double)}, owned->data(), owner);
}

}  // namespace nj::python
