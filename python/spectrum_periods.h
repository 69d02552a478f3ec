// The periods argument of the module's functions: "peer" (PEER NGA-West2's 111 periods), a
// tuple (from, to, n) with n an int (n periods spaced evenly in log T, both ends included), or
// one period or a sequence of periods in seconds.
#pragma once

#include <pybind11/pybind11.h>

#include <vector>

namespace nj::python {

std::vector<double> PeriodsOf(pybind11::handle value);

}  // namespace nj::python
