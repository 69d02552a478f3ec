// Reading the periods argument.
#include "python/spectrum_periods.h"

#include <string>

#include "python/numpy_arrays.h"
#include "spectra/period_limits.h"
#include "spectra/spectrum.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// Thrown only for a string other than "peer"; input of another form that can't be read is left to
// the functions called below.
constexpr const char* kPeriodsUsage =
    "periods must be \"peer\", a sequence of periods in seconds, a single period, or a tuple "
    "(from, to, n) with n an int";

// The programs' limit (spectra/period_limits.h): a positive period below 1e-10 s is refused
// here, as --periods refuses it.
std::vector<double> Kept(std::vector<double> periods) {
  for (double t : periods)
    if (!IsShortestPeriodKept(t))
      throw py::value_error("periods: a period must be 0 or at least 1e-10 s, not " +
                            py::repr(py::float_(t)).cast<std::string>());
  return periods;
}

}  // namespace

std::vector<double> PeriodsOf(py::handle value) {
  if (py::isinstance<py::str>(value)) {
    if (value.cast<std::string>() != "peer") throw py::value_error(kPeriodsUsage);
    return std::vector<double>(kPeerPeriods.begin(), kPeerPeriods.end());
  }
  if (py::isinstance<py::tuple>(value)) {
    const auto t = value.cast<py::tuple>();
    if (t.size() == 3 && py::isinstance<py::int_>(t[2]) && !py::isinstance<py::bool_>(t[2])) {
      // At most six digits, as the programs' --periods FROM:TO:N (a count beyond an int
      // could not be cast).
      const long long count = PyLong_AsLongLong(t[2].ptr());
      if (PyErr_Occurred() != nullptr) PyErr_Clear();
      if (count < 1 || count > kMostLogSpacedPeriods)
        throw py::value_error("periods (from, to, n) takes n from 1 to 999999, not " +
                              py::str(t[2]).cast<std::string>());
      const std::vector<double> ends = Kept(NumbersOf(py::make_tuple(t[0], t[1]), "periods"));
      return LogSpacedPeriods(ends[0], ends[1], static_cast<int>(count));
    }
  }
  return Kept(NumbersOf(value, "periods"));
}

}  // namespace nj::python
