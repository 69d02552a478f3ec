// Reading a plotted spectrum between its periods: the value of the polyline as it is drawn,
// for the mouse read-out.
#pragma once

#include <optional>
#include <vector>

namespace nj {

// The value at `period` of the polyline through (periods[i], values[i]) (periods ascending),
// interpolated as the plot draws it: straight in log T on a logarithmic period axis, in log
// value on a logarithmic value axis (points of 0 or less then have no place on it). No value
// outside the periods, or between points that the plot cannot draw.
std::optional<double> CurveValueAt(const std::vector<double>& periods,
                                   const std::vector<double>& values, double period,
                                   bool log_period, bool log_value);

}  // namespace nj
