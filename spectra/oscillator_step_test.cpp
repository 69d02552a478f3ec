#include "spectra/oscillator_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "spectra/quad_reference_test.h"

namespace nj {
namespace {

using test::AugmentedExponential;
using test::Mat4;
using test::Quad;

// Each coefficient must be within kMapTolerance of the reference, relative to its natural size
// (the size it has for short steps, or for long ones where the response has settled): far
// below the half unit in the last place (1.1e-16) that storing it as a double costs.
constexpr double kMapTolerance = 1e-17;

TEST(ExactStepMap, MatchesTheAugmentedMatrixExponential) {
  const double xis[] = {0, 0.02, 0.05, 0.2, 0.7, 0.99};
  // w*t from far below to far above 1, where the series gives way to the closed forms.
  const double wts[] = {1e-5, 1e-3, 0.05, 0.3, 0.999, 1.0, 1.001, 1.7, 6.3, 40, 300};
  for (double xi : xis)
    for (double wt : wts)
      for (double fraction : {1.0, 0.35}) {  // the end of the step, and inside it
        const long double omega = 2.5L;
        const long double dt = wt / omega;
        const long double t = dt * fraction;
        const StepMap m = ExactStepMap(omega, xi, t, dt);
        const Mat4 e = AugmentedExponential(omega, xi, t);
        const Quad qdt = dt;
        const Quad ref[8] = {e.m[0][0],
                             e.m[0][1],
                             e.m[1][0],
                             e.m[1][1],
                             e.m[0][2] - e.m[0][3] / qdt,
                             e.m[0][3] / qdt,
                             e.m[1][2] - e.m[1][3] / qdt,
                             e.m[1][3] / qdt};
        const long double got[8] = {m.m11, m.m12, m.m21, m.m22, m.px, m.qx, m.pv, m.qv};
        const long double w = omega;
        const long double tt = std::min<long double>(t, 1 / w);
        const long double size[8] = {1, tt, w * w * tt, 1, tt * tt, tt * tt, tt, tt};
        for (int i = 0; i < 8; ++i) {
          const long double err = std::fabs(got[i] - static_cast<long double>(ref[i]));
          EXPECT_LE(err, kMapTolerance * size[i])
              << "coefficient " << i << " xi " << xi << " w*t " << wt << " fraction " << fraction;
        }
      }
}

}  // namespace
}  // namespace nj
