// The time step of the module's functions: a record's, from records/time_step_range.h.
#pragma once

namespace nj::python {

// Raises ValueError "dt must be a time step from 1e-06 to 10 s, not 50" (`name` for dt) for a
// positive time step outside the range; 0, a negative one or NaN is left to the engines, which
// refuse it in their own words.
void CheckTimeStep(double dt, const char* name);

}  // namespace nj::python
