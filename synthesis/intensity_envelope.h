// The compound intensity envelope of artificial records (Gasparini & Vanmarcke, 1976, in the
// form of Chinese practice): a build-up, a stationary part and an exponential decay,
//     I(t) = (t/t1)^2            0 <= t < t1
//            1                   t1 <= t <= t2
//            exp(-c (t - t2))    t > t2
// t1, t2 in s, c in 1/s. The default for a record of D seconds is t1 = D/6, t2 = 13 D/30,
// c = 9/D (5 s, 13 s and 0.3 for 30 s, the usual setting for GB 50011 records).
#pragma once

namespace nj {

struct IntensityEnvelope {
  double t1 = 5, t2 = 13, c = 0.3;
  double At(double t) const;
};

IntensityEnvelope DefaultEnvelope(double duration);

// Raises an Error (platform/error.h) unless 0 < t1 < t2 < duration and c > 0, all finite.
void CheckEnvelope(const IntensityEnvelope& envelope, double duration);

}  // namespace nj
