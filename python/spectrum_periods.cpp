// Reading the periods argument.
#include "python/spectrum_periods.h"

#include <string>

#include "python/numpy_arrays.h"
#include "spectra/spectrum.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// Thrown only for a string other than "peer"; input of another form that can't be read is left to
// the functions called below.
constexpr const char* kPeriodsUsage =
    "periods must be \"peer\", a sequence of periods in seconds, a single period, or a tuple "
    "(from, to, n) with n an int";

}  // namespace

// A tuple that doesn't fit (from, to, n) falls through to be read as plain periods: (0.1, 0.5,
// 2.0) is three periods, while (0.1, 2.0, 50) is a range of 50.
std::vector<double> PeriodsOf(py::handle value) {
  if (py::isinstance<py::str>(value)) {
    if (value.cast<std::string>() != "peer") throw py::value_error(kPeriodsUsage);
    return std::vector<double>(kPeerPeriods.begin(), kPeerPeriods.end());
  }
  if (py::isinstance<py::tuple>(value)) {
    const auto t = value.cast<py::tuple>();
    // Python's bool is a subclass of int, so without the last test True would pass as n = 1.
    if (t.size() == 3 && py::isinstance<py::int_>(t[2]) && !py::isinstance<py::bool_>(t[2]))
      return LogSpacedPeriods(t[0].cast<double>(), t[1].cast<double>(), t[2].cast<int>());
  }
  return NumbersOf(value, "periods");
}

}  // namespace nj::python
