// The compound intensity envelope (trapezoid-like build-up, plateau, exponential decay).
#include "synthesis/intensity_envelope.h"

#include <cmath>
#include <string>

#include "platform/error.h"
#include "platform/shortest_number.h"

namespace nj {

// Shapes a record's intensity over time with a squared rise, a plateau at 1 and an exponential
// decay. At divides by t1 and relies on t1 < t2, which CheckEnvelope enforces.
double IntensityEnvelope::At(double t) const {
  if (t < t1) {
    const double r = t / t1;
    return r * r;
  }
  if (t <= t2) return 1;
  return static_cast<double>(std::exp(-static_cast<long double>(c) * (t - t2)));
}

IntensityEnvelope DefaultEnvelope(double duration) {
  // The decay exponent at the end is 9 * 17/30 = 5.1 for any duration, leaving about 0.6 % of the
  // plateau.
  return {duration / 6, 13 * duration / 30, 9 / duration};
}

void CheckEnvelope(const IntensityEnvelope& e, double duration) {
  const bool finite = std::isfinite(e.t1) && std::isfinite(e.t2) && std::isfinite(e.c);
  // A NaN duration fails the t2 comparison.
  if (!finite || !(e.t1 > 0) || !(e.t1 < e.t2) || !(e.t2 < duration) || !(e.c > 0))
    throw Error("The envelope needs 0 < t1 < t2 < the duration and c > 0: t1 " +
                ShortestNumberText(e.t1) + " s, t2 " + ShortestNumberText(e.t2) + " s, c " +
                ShortestNumberText(e.c) + " 1/s for a duration of " + ShortestNumberText(duration) +
                " s");
}

}  // namespace nj
