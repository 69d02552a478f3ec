// Where the spectrum chart's axes carry ticks and labels.
//
// Logarithmic axes are labelled at 1, 2 and 5 times the powers of ten while the view spans
// three decades or fewer (an engineer reads 0.2 s and 0.5 s off a period axis), at the powers
// of ten alone up to eight decades, and at every second power beyond; the unlabelled integers
// 2…9 times the powers of ten are the minor ticks. Linear axes step by 1, 2 or 5 times a power
// of ten, the smallest such step that gives at most `most_ticks` intervals.
#pragma once

#include <vector>

namespace nj {

struct LogTicks {
  std::vector<double> major;  // labelled
  std::vector<double> minor;  // not labelled
};

// Ticks inside [lower, upper] (0 < lower < upper), ascending.
LogTicks LogAxisTicks(double lower, double upper);

// The step of a linear axis of the given span (> 0).
double LinearTickStep(double span, int most_ticks);

}  // namespace nj
