// The range of a dt argument, as the programs check --dt (cli/option_values.h).
#include "python/time_step.h"

#include <pybind11/pybind11.h>

#include <string>

#include "platform/shortest_number.h"
#include "records/time_step_range.h"

namespace nj::python {

void CheckTimeStep(double dt, const char* name) {
  if (dt > 0 && !(dt >= record::kShortestTimeStep && dt <= record::kLongestTimeStep)) {
    throw pybind11::value_error(std::string(name) +
                                " must be a time step from 1e-06 to 10 s, not " +
                                ShortestNumberText(dt));
  }
}

}  // namespace nj::python
