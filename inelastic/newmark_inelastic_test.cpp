// The Newmark method against an independent evaluation written here in Chopra's incremental
// form (Dynamics of Structures, Table 5.7.2: effective load, Newton-Raphson on the total
// residual, the force clipped to the bounds of the bilinear law), and the exact method against
// Newmark on a ten times finer step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "inelastic/inelastic_response.h"
#include "testing/test_support.h"

namespace nj {
namespace {

constexpr double kPi = 3.14159265358979323846;

using test::ExampleRecord;

struct Reference {
  double peak = 0, last = 0;
};

// m = 1, gamma = 1/2, beta = 1/4; bounds alpha*k*u +- (1-alpha)*k*uy on the force.
Reference ChopraNewmark(const std::vector<double>& ag, double dt, double period, double xi,
                        double alpha, double uy) {
  const double w = 2 * kPi / period, k = w * w, c = 2 * xi * w;
  const double beta = 0.25, gamma = 0.5;
  const double a1 = 1 / (beta * dt * dt) + gamma * c / (beta * dt);
  const double a2 = 1 / (beta * dt) + (gamma / beta - 1) * c;
  const double a3 = (1 / (2 * beta) - 1) + dt * (gamma / (2 * beta) - 1) * c;
  double u = 0, v = 0, a = -ag[0], fs = 0;
  Reference r;
  for (std::size_t i = 1; i < ag.size(); ++i) {
    const double p_hat = -ag[i] + a1 * u + a2 * v + a3 * a;
    double uj = u, fj = fs, kj = k;
    for (int it = 0; it < 200; ++it) {
      const double residual = p_hat - fj - a1 * uj;
      const double du = residual / (kj + a1);
      uj += du;
      // The force from the converged state at i, clipped to the bounds.
      const double trial = fs + k * (uj - u);
      const double upper = alpha * k * uj + (1 - alpha) * k * uy;
      const double lower = alpha * k * uj - (1 - alpha) * k * uy;
      fj = std::clamp(trial, lower, upper);
      kj = trial > upper || trial < lower ? alpha * k : k;
      if (std::fabs(du) < 1e-15) break;
    }
    const double vn =
        gamma / (beta * dt) * (uj - u) + (1 - gamma / beta) * v + dt * (1 - gamma / (2 * beta)) * a;
    const double an = (uj - u) / (beta * dt * dt) - v / (beta * dt) - (1 / (2 * beta) - 1) * a;
    u = uj, v = vn, a = an, fs = fj;
    r.peak = std::max(r.peak, std::fabs(u));
  }
  r.last = u;
  return r;
}

TEST(NewmarkInelasticTest, AgreesWithChoprasIncrementalForm) {
  const std::vector<double> record = ExampleRecord();
  for (double alpha : {0.0, 0.1}) {
    for (double period : {0.2, 1.0}) {
      SCOPED_TRACE(testing::Message() << alpha << " " << period);
      const double u0 = LinearPeak(record, 0.02, period, 0.05, InelasticMethod::kNewmark);
      const double uy = 0.25 * u0;
      InelasticWants wants;
      wants.history = true;
      const InelasticRun run = InelasticResponse(record, 0.02, {period, 0.05, alpha}, uy,
                                                 InelasticMethod::kNewmark, wants);
      const Reference ref = ChopraNewmark(record, 0.02, period, 0.05, alpha, uy);
      EXPECT_GT(run.yield_events, 2u);
      EXPECT_NEAR(run.peak, ref.peak, 1e-10 * ref.peak);
      EXPECT_NEAR(run.history.displacement.back(), ref.last, 1e-10 * ref.peak);
    }
  }
  const Reference linear = ChopraNewmark(record, 0.02, 0.7, 0.02, 0, 1e300);
  EXPECT_NEAR(LinearPeak(record, 0.02, 0.7, 0.02, InelasticMethod::kNewmark), linear.peak,
              1e-12 * linear.peak);
}

// The record at a step n times finer, linear between the original samples: the exact
// method's own reading of it.
std::vector<double> Finer(const std::vector<double>& a, int n) {
  std::vector<double> fine;
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    for (int k = 0; k < n; ++k) fine.push_back(a[i] + (a[i + 1] - a[i]) * k / n);
  fine.push_back(a.back());
  return fine;
}

TEST(NewmarkInelasticTest, ExactAgreesWithNewmarkOnTenSubSteps) {
  const std::vector<double> record = ExampleRecord();
  const std::vector<double> fine = Finer(record, 10), finest = Finer(record, 100);
  for (double alpha : {0.0, 0.05}) {
    for (double period : {0.05, 0.1, 0.5, 1.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << alpha << " " << period);
      const InelasticOscillator osc{period, 0.05, alpha};
      const double uy = 0.3 * LinearPeak(record, 0.02, period, 0.05, InelasticMethod::kExact);
      const double exact =
          InelasticResponse(record, 0.02, osc, uy, InelasticMethod::kExact, {}).peak;
      const double coarse =
          InelasticResponse(record, 0.02, osc, uy, InelasticMethod::kNewmark, {}).peak;
      const double newmark =
          InelasticResponse(fine, 0.002, osc, uy, InelasticMethod::kNewmark, {}).peak;
      const double newmark100 =
          InelasticResponse(finest, 0.0002, osc, uy, InelasticMethod::kNewmark, {}).peak;
      // Four to five digits at dt/10, where the record's step is off by a few tenths of a per
      // cent, and Newmark's second order on towards the exact value at dt/100.
      // Below 10*dt a tenth of the record's step is still long for Newmark (w*dt/10 up to
      // 0.3), and the exact method's peaks are those of its refined sub-steps: there only
      // dt/100 is compared, more loosely.
      const bool refined = period < 10 * 0.02;
      if (!refined) {
        EXPECT_LT(std::fabs(newmark / exact - 1), 2e-4);
        EXPECT_LT(std::fabs(newmark / exact - 1), std::fabs(coarse / exact - 1) / 20);
      }
      EXPECT_LT(std::fabs(newmark100 / exact - 1), refined ? 3e-5 : 3e-6);
      // The exact method reads the finer record as the same motion.
      const double exact_fine =
          InelasticResponse(fine, 0.002, osc, uy, InelasticMethod::kExact, {}).peak;
      EXPECT_NEAR(exact_fine, exact, 1e-11 * exact);
    }
  }
}

}  // namespace
}  // namespace nj
