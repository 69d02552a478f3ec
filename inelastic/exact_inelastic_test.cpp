// The exact method against known answers: the elastic engine when the oscillator never yields,
// undamped elastoplastic and bilinear oscillators under a step and a ramp solved by hand, and
// the energy balance.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "inelastic/inelastic_response.h"
#include "platform/error.h"
#include "spectra/exact_response.h"
#include "spectra/spectrum.h"
#include "testing/test_support.h"

namespace nj {
namespace {

constexpr double kPi = 3.14159265358979323846;

using test::ExampleRecord;

TEST(ExactInelasticTest, NeverYieldingIsTheElasticEngineBitForBit) {
  const std::vector<double> record = ExampleRecord();
  ASSERT_EQ(record.size(), 2000u);
  const double dt = 0.02;
  // Periods on the record's step and on refined sub-steps.
  for (double period : {0.05, 0.13, 0.5, 2.0}) {
    SCOPED_TRACE(period);
    SpectrumOptions o;
    o.dt = dt;
    o.periods = {period};
    o.dampings = {0.05};
    const double sd = ComputeSpectrum(record, o).values[0].SD;
    const InelasticOscillator osc{period, 0.05, 0.0};
    // Strong enough never to yield, close enough for the near-bound checks to act.
    const InelasticRun run =
        InelasticResponse(record, dt, osc, 1.05 * sd, InelasticMethod::kExact, {});
    EXPECT_EQ(run.yield_events, 0u);
    EXPECT_EQ(run.peak, sd);
    if (period >= 10 * dt) {
      InelasticWants wants;
      wants.history = true;
      const InelasticRun h =
          InelasticResponse(record, dt, osc, 1.05 * sd, InelasticMethod::kExact, wants);
      const ResponseHistory e = ExactResponse(record, dt, period, 0.05);
      EXPECT_EQ(h.history.displacement, e.displacement);
      EXPECT_EQ(h.history.velocity, e.velocity);
      EXPECT_EQ(h.history.acceleration, e.acceleration);
    }
  }
}

// A run without histories takes whole steps in tight loops; with them, step by step: the same
// operations, the same peak and residual.
TEST(ExactInelasticTest, HistoriesDoNotChangeTheResults) {
  const std::vector<double> record = ExampleRecord();
  for (double alpha : {0.0, 0.1}) {
    for (double period : {0.1, 0.6, 3.0}) {
      SCOPED_TRACE(testing::Message() << alpha << " " << period);
      const double uy = 0.1 * LinearPeak(record, 0.02, period, 0.05, InelasticMethod::kExact);
      InelasticWants plain, with_history;
      plain.residual = with_history.residual = true;
      with_history.history = true;
      const InelasticOscillator osc{period, 0.05, alpha};
      const InelasticRun a =
          InelasticResponse(record, 0.02, osc, uy, InelasticMethod::kExact, plain);
      const InelasticRun b =
          InelasticResponse(record, 0.02, osc, uy, InelasticMethod::kExact, with_history);
      EXPECT_GT(a.yield_events, 5u);
      EXPECT_EQ(a.yield_events, b.yield_events);
      EXPECT_EQ(a.peak, b.peak);
      EXPECT_EQ(a.residual, b.residual);
    }
  }
}

// Short periods three ways: on refined sub-steps by the maps, on the record's long steps all
// in pieces (w*dt up to 2.5), and the events the same; the states at the samples agree to
// rounding.
TEST(ExactInelasticTest, RefinedAndUnrefinedStepsAgreeAtTheSamples) {
  const std::vector<double> record = ExampleRecord();
  for (double alpha : {0.0, 0.05}) {
    for (double period : {0.05, 0.1}) {
      SCOPED_TRACE(testing::Message() << alpha << " " << period);
      const double uy = 0.3 * LinearPeak(record, 0.02, period, 0.05, InelasticMethod::kExact);
      InelasticWants wants;
      wants.history = true;
      const InelasticOscillator osc{period, 0.05, alpha};
      const InelasticRun refined = InelasticResponse(record, 0.02, osc, uy, InelasticMethod::kExact,
                                                     wants, Refinement::kAuto);
      const InelasticRun pieced = InelasticResponse(record, 0.02, osc, uy, InelasticMethod::kExact,
                                                    wants, Refinement::kOff);
      ASSERT_GT(refined.history.events.size(), 50u);
      ASSERT_EQ(refined.history.events.size(), pieced.history.events.size());
      for (std::size_t i = 0; i < record.size(); ++i)
        ASSERT_NEAR(refined.history.displacement[i], pieced.history.displacement[i],
                    1e-12 * refined.peak);
      for (std::size_t e = 0; e < refined.history.events.size(); ++e)
        ASSERT_NEAR(refined.history.events[e].time, pieced.history.events[e].time, 1e-12);
    }
  }
}

// A run told to stop above a peak stops once past it, and one whose bound is never passed is
// the whole run.
TEST(ExactInelasticTest, StopsOncePastTheBound) {
  const std::vector<double> record = ExampleRecord();
  for (InelasticMethod method : {InelasticMethod::kExact, InelasticMethod::kNewmark}) {
    for (double period : {0.05, 0.8}) {
      SCOPED_TRACE(period);
      const double uy = 0.05 * LinearPeak(record, 0.02, period, 0.05, method);
      const InelasticOscillator osc{period, 0.05, 0};
      const InelasticRun whole = InelasticResponse(record, 0.02, osc, uy, method, {});
      InelasticWants wants;
      wants.stop_above = 0.5 * whole.peak;
      const InelasticRun part = InelasticResponse(record, 0.02, osc, uy, method, wants);
      EXPECT_TRUE(part.stopped);
      EXPECT_GT(part.peak, wants.stop_above);
      EXPECT_LE(part.peak, whole.peak);
      EXPECT_LT(part.yield_events, whole.yield_events);
      wants.stop_above = whole.peak;
      const InelasticRun all = InelasticResponse(record, 0.02, osc, uy, method, wants);
      EXPECT_FALSE(all.stopped);
      EXPECT_EQ(all.peak, whole.peak);
      EXPECT_EQ(all.yield_events, whole.yield_events);
    }
  }
}

TEST(ExactInelasticTest, LinearPeakIsTheElasticSpectrum) {
  const std::vector<double> record = ExampleRecord();
  SpectrumOptions o;
  o.dt = 0.02;
  o.periods = {0.07};
  o.dampings = {0.02};
  EXPECT_EQ(LinearPeak(record, 0.02, 0.07, 0.02, InelasticMethod::kExact),
            ComputeSpectrum(record, o).values[0].SD);
}

// A constant acceleration -A from t = 0 (a step load m*A) on an undamped oscillator with
// u_st = A/w^2 < u_y < 2*u_st: elastic until u = u_y at t1 (cos w t1 = 1 - u_y/u_st), with
// speed v1, v1^2 = w^2*u_y*(2*u_st - u_y); then on the yield branch
//   u'' + alpha w^2 u = A - (1 - alpha) w^2 u_y,
// harmonic about u* = (A - (1-alpha) w^2 u_y)/(alpha w^2) at w_a = sqrt(alpha) w, or for
// alpha = 0 uniformly decelerated by w^2 (u_y - u_st). The peak is where it unloads.
struct StepCase {
  double alpha, uy_over_ust;
};

class StepLoadTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepLoadTest, PeakAndEventsAsByHand) {
  const StepCase c = GetParam();
  const double period = 1.0, dt = 0.01, amplitude = 2.0;
  const double w = 2 * kPi / period;
  const double ust = amplitude / (w * w), uy = c.uy_over_ust * ust;
  const std::vector<double> record(301, -amplitude);
  const double t1 = std::acos(1 - uy / ust) / w;
  const double v1 = std::sqrt(w * w * uy * (2 * ust - uy));
  double um, t2;
  if (c.alpha == 0) {
    const double decel = w * w * (uy - ust);
    t2 = t1 + v1 / decel;
    um = uy + v1 * v1 / (2 * decel);
  } else {
    const double wa = std::sqrt(c.alpha) * w;
    const double star = (amplitude - (1 - c.alpha) * w * w * uy) / (c.alpha * w * w);
    const double a = uy - star, b = v1 / wa;
    um = star + std::hypot(a, b);
    t2 = t1 + std::atan2(b, a) / wa;
  }
  InelasticWants wants;
  wants.history = true;
  const InelasticRun run =
      InelasticResponse(record, dt, {period, 0.0, c.alpha}, uy, InelasticMethod::kExact, wants);
  ASSERT_GE(run.history.events.size(), 2u);
  EXPECT_EQ(run.history.events[0].kind, InelasticEventKind::kYield);
  EXPECT_NEAR(run.history.events[0].time, t1, 1e-13);
  EXPECT_EQ(run.history.events[1].kind, InelasticEventKind::kUnload);
  EXPECT_NEAR(run.history.events[1].time, t2, 1e-12);
  EXPECT_NEAR(run.history.events[1].deformation, um, 1e-13 * um);
  EXPECT_NEAR(run.peak, um, 1e-13 * um);
  if (c.alpha == 0) {
    EXPECT_NEAR(run.peak / uy, 1 / (2 * (1 - 1 / c.uy_over_ust)), 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StepLoadTest,
                         ::testing::Values(StepCase{0, 1.2}, StepCase{0, 1.7}, StepCase{0.1, 1.3},
                                           StepCase{0.3, 1.05}));

// A ramp a = -r*t on an undamped elastoplastic oscillator: elastic u = (r/w^2)(t - sin(wt)/w)
// until u_y at t1, then u'' = r*t - w^2*u_y for ever (the load grows past the strength).
TEST(ExactInelasticTest, RampAsByHand) {
  const double period = 0.5, dt = 0.005, r = 3.0;
  const double w = 2 * kPi / period;
  std::vector<double> record(401);
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = -r * dt * static_cast<double>(i);
  const double uy = (r / (w * w)) * (0.9 - std::sin(w * 0.9) / w);  // so that t1 = 0.9 s
  InelasticWants wants;
  wants.history = true;
  const InelasticRun run =
      InelasticResponse(record, dt, {period, 0.0, 0.0}, uy, InelasticMethod::kExact, wants);
  ASSERT_EQ(run.history.events.size(), 1u);
  EXPECT_NEAR(run.history.events[0].time, 0.9, 1e-13);
  const double t1 = 0.9, v1 = (r / (w * w)) * (1 - std::cos(w * t1));
  const double t = dt * 400, tau = t - t1;
  const double u = uy + v1 * tau + (r / 2) * ((t * t * t - t1 * t1 * t1) / 3 - t1 * t1 * tau) -
                   w * w * uy * tau * tau / 2;
  EXPECT_NEAR(run.history.displacement.back(), u, 1e-12 * u);
  EXPECT_NEAR(run.peak, u, 1e-12 * u);
}

TEST(ExactInelasticTest, EnergyBalanceToRounding) {
  const std::vector<double> record = ExampleRecord();
  for (double alpha : {0.0, 0.05}) {
    for (double period : {0.1, 1.0}) {
      SCOPED_TRACE(testing::Message() << alpha << " " << period);
      const double u0 = LinearPeak(record, 0.02, period, 0.05, InelasticMethod::kExact);
      InelasticWants wants;
      wants.energy = true;
      const InelasticRun run = InelasticResponse(record, 0.02, {period, 0.05, alpha}, 0.2 * u0,
                                                 InelasticMethod::kExact, wants);
      const InelasticEnergies& e = run.energies;
      EXPECT_GT(e.hysteretic, 0.1 * e.input);
      EXPECT_GT(e.damping, 0.01 * e.input);
      EXPECT_NEAR(e.damping + e.hysteretic + e.strain + e.kinetic, e.input, 1e-12 * e.input);
    }
  }
}

// Undamped and elastic from an initial state, free vibration never dies out: the residual is u
// after 50 periods, on the rest point plus the oscillation; an elastoplastic oscillator pushed
// past yield by a pulse comes to rest at u_p.
TEST(ExactInelasticTest, ResidualAfterFreeVibration) {
  // A half-sine pulse of 0.5 s on a damped elastoplastic oscillator of T = 0.5 s.
  const double dt = 0.01;
  std::vector<double> record(200, 0.0);
  for (int i = 0; i <= 50; ++i) record[static_cast<std::size_t>(i)] = -5 * std::sin(kPi * i / 50);
  InelasticWants wants;
  wants.residual = true;
  wants.history = true;
  const InelasticOscillator osc{0.5, 0.05, 0.0};
  const double u0 = LinearPeak(record, dt, 0.5, 0.05, InelasticMethod::kExact);
  const InelasticRun run =
      InelasticResponse(record, dt, osc, 0.3 * u0, InelasticMethod::kExact, wants);
  ASSERT_GE(run.history.events.size(), 2u);
  // The rest point is the plastic deformation of the last excursion, if no later yield.
  const InelasticEvent& last = run.history.events.back();
  ASSERT_EQ(last.kind, InelasticEventKind::kUnload);
  const double up = last.deformation - (last.deformation > 0 ? 0.3 * u0 : -0.3 * u0);
  EXPECT_NEAR(run.residual, up, 1e-5 * run.peak);
  // The record's last sample is not at rest yet: the residual is not the last value.
  EXPECT_GT(std::fabs(run.history.displacement.back() - run.residual), 1e-3 * run.peak);
}

TEST(ExactInelasticTest, RefusesBadInput) {
  const std::vector<double> record = {0.0, 1.0, 0.0};
  const auto run = [&](double dt, InelasticOscillator o, double uy) {
    InelasticResponse(record, dt, o, uy, InelasticMethod::kExact, {});
  };
  EXPECT_ERROR_MESSAGE(run(0.01, {0, 0.05, 0}, 1),
                       "An inelastic oscillator needs a positive period, not 0");
  EXPECT_ERROR_MESSAGE(run(0.01, {1, 0.05, 1}, 1),
                       "The hardening ratio must be at least 0 and below 1, not 1");
  EXPECT_ERROR_MESSAGE(run(0.01, {1, 1, 0}, 1),
                       "A damping ratio must be at least 0 and below 1, not 1");
  EXPECT_ERROR_MESSAGE(run(0.01, {1, 0.05, 0}, 0),
                       "The yield deformation must be a positive number, not 0");
  EXPECT_ERROR_MESSAGE(run(0, {1, 0.05, 0}, 1),
                       "The time step must be a positive number of seconds, not 0");
}

}  // namespace
}  // namespace nj
