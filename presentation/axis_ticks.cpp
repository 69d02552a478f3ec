// Tick positions of the spectrum chart's axes.
#include "presentation/axis_ticks.h"

#include <cmath>

namespace nj {

LogTicks LogAxisTicks(double lower, double upper) {
  LogTicks ticks;
  if (!(lower > 0) || !(upper > lower)) return ticks;
  const double decades = std::log10(upper / lower);
  const int first = static_cast<int>(std::floor(std::log10(lower)));
  const int last = static_cast<int>(std::ceil(std::log10(upper)));
  const int power_step = decades > 8 ? 2 : 1;
  for (int power = first; power <= last; ++power) {
    // 10^power written as a decimal literal would round alike; pow is exact for these.
    const double base = std::pow(10.0, power);
    for (int digit = 1; digit <= 9; ++digit) {
      const double value = digit * base;
      // A relative tolerance of a few units in the last place keeps the ends of the view.
      if (value < lower * (1 - 1e-12) || value > upper * (1 + 1e-12)) continue;
      const bool labelled = decades <= 3 ? (digit == 1 || digit == 2 || digit == 5)
                                         : (digit == 1 && power % power_step == 0);
      (labelled ? ticks.major : ticks.minor).push_back(value);
    }
  }
  return ticks;
}

double LinearTickStep(double span, int most_ticks) {
  if (!(span > 0) || most_ticks < 1) return 1;
  const double rough = span / most_ticks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double mantissa : {1.0, 2.0, 5.0, 10.0})
    if (mantissa * power >= rough * (1 - 1e-12)) return mantissa * power;
  return 10 * power;
}

}  // namespace nj
