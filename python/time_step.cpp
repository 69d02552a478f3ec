// The range of a dt argument, as the programs check --dt (cli/option_values.h).
#include "python/time_step.h"

#include <pybind11/pybind11.h>

#include <charconv>
#include <string>

#include "records/time_step_range.h"

namespace nj::python {

void CheckTimeStep(double dt, const char* name) {
  if (dt > 0 && !(dt >= record::kShortestTimeStep && dt <= record::kLongestTimeStep)) {
    char shown[32];  // the shortest text that reads back as dt, as the engines show numbers
    const std::to_chars_result end = std::to_chars(shown, shown + sizeof shown, dt);
    throw pybind11::value_error(std::string(name) +
                                " must be a time step from 1e-06 to 10 s, not " +
                                std::string(shown, end.ptr));
  }
}

}  // namespace nj::python
