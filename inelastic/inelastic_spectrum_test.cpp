// Constant-ductility and constant-strength spectra: mu = 1, the largest of several strengths,
// the quantities against single runs, the same results on any number of threads, the work
// bound.
#include "inelastic/inelastic_spectrum.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "inelastic/inelastic_response.h"
#include "testing/test_support.h"

namespace nj {
namespace {

constexpr double kPi = 3.14159265358979323846;

using test::ExampleRecord;

InelasticSpectrumOptions Options(std::vector<double> periods) {
  InelasticSpectrumOptions o;
  o.dt = 0.02;
  o.periods = std::move(periods);
  o.dampings = {0.05};
  o.threads = 1;
  return o;
}

TEST(InelasticSpectrumTest, DuctilityOneIsStrengthOne) {
  const std::vector<double> record = ExampleRecord();
  const InelasticSpectrum s = ComputeDuctilitySpectrum(record, Options({0.05, 0.7}), {1});
  for (std::size_t p = 0; p < 2; ++p) {
    const InelasticValues& v = s.At(0, 0, p);
    EXPECT_EQ(v.fy_ratio, 1);
    EXPECT_EQ(v.ductility, 1);
    EXPECT_EQ(v.uy, s.linear_peaks[p]);
  }
}

// mu(fy_ratio) of this record at T = 2.5 s rises past 2, falls below it and rises again: three
// strengths give mu = 2, and the largest is the answer.
TEST(InelasticSpectrumTest, LargestOfSeveralStrengths) {
  const std::vector<double> record = ExampleRecord();
  const double period = 2.5, target = 2;
  const InelasticSpectrum s = ComputeDuctilitySpectrum(record, Options({period}), {target});
  const InelasticValues& v = s.At(0, 0, 0);
  const double u0 = s.linear_peaks[0];
  // The scan again, point by point, by single runs.
  std::vector<double> mu;
  for (int j = 0; j < ScanPoints(); ++j) {
    const double f = std::pow(10.0, -j / 50.0);
    mu.push_back(
        InelasticResponse(record, 0.02, {period, 0.05, 0}, f * u0, InelasticMethod::kExact, {})
            .peak /
        (f * u0));
  }
  int crossings = 0, first = -1;
  for (std::size_t j = 0; j + 1 < mu.size(); ++j)
    if ((mu[j] < target) != (mu[j + 1] < target)) {
      if (first < 0) first = static_cast<int>(j);
      ++crossings;
    }
  ASSERT_GE(crossings, 3);
  EXPECT_EQ(v.brackets, crossings);
  EXPECT_TRUE(v.found);
  // In the first bracket from the top, not in a later one.
  EXPECT_LE(v.fy_ratio, std::pow(10.0, -first / 50.0));
  EXPECT_GE(v.fy_ratio, std::pow(10.0, -(first + 1) / 50.0));
  // mu has just reached the target there.
  const double reached = InelasticResponse(record, 0.02, {period, 0.05, 0}, v.fy_ratio * u0,
                                           InelasticMethod::kExact, {})
                             .peak /
                         (v.fy_ratio * u0);
  EXPECT_GE(reached, target);
  EXPECT_NEAR(reached, target, 1e-3);
  EXPECT_EQ(v.ductility, target);
}

TEST(InelasticSpectrumTest, StrengthValuesAsDefined) {
  const std::vector<double> record = ExampleRecord();
  InelasticSpectrumOptions o = Options({0.3, 1.5});
  o.hardening = 0.1;
  o.gravity = 9.80665;  // m/s^2
  const InelasticSpectrum s = ComputeStrengthSpectrum(record, o, {0.4});
  for (std::size_t p = 0; p < 2; ++p) {
    const InelasticValues& v = s.At(0, 0, p);
    const double T = o.periods[p];
    const double u0 = LinearPeak(record, 0.02, T, 0.05, InelasticMethod::kExact);
    EXPECT_EQ(s.linear_peaks[p], u0);
    EXPECT_EQ(v.uy, 0.4 * u0);
    InelasticWants wants;
    wants.residual = true;
    const InelasticRun run =
        InelasticResponse(record, 0.02, {T, 0.05, 0.1}, 0.4 * u0, InelasticMethod::kExact, wants);
    EXPECT_EQ(v.peak, run.peak);
    EXPECT_EQ(v.residual, run.residual);
    EXPECT_EQ(v.ductility, run.peak / v.uy);
    const double w = 2 * kPi / T;
    EXPECT_NEAR(v.Ay, w * w * v.uy, 1e-15 * v.Ay);
    EXPECT_NEAR(v.Cy, v.Ay / 9.80665, 1e-15 * v.Cy);
  }
}

TEST(InelasticSpectrumTest, SameResultsOnAnyNumberOfThreads) {
  const std::vector<double> record = ExampleRecord();
  InelasticSpectrumOptions o = Options({0.02, 0.1, 0.45, 1, 3});
  o.dampings = {0.02, 0.05};
  o.energy = true;
  const InelasticSpectrum one = ComputeDuctilitySpectrum(record, o, {2, 6});
  o.threads = 4;
  const InelasticSpectrum four = ComputeDuctilitySpectrum(record, o, {2, 6});
  ASSERT_EQ(one.values.size(), four.values.size());
  for (std::size_t i = 0; i < one.values.size(); ++i) {
    const InelasticValues &a = one.values[i], &b = four.values[i];
    EXPECT_EQ(a.fy_ratio, b.fy_ratio);
    EXPECT_EQ(a.peak, b.peak);
    EXPECT_EQ(a.residual, b.residual);
    EXPECT_EQ(a.brackets, b.brackets);
    EXPECT_EQ(a.energies.input, b.energies.input);
    EXPECT_EQ(a.energies.hysteretic, b.energies.hysteretic);
  }
}

// 1000 steps, one period on the record's step, three targets: the scan's 151 runs and 3 * 18
// of the bisections and final runs.
TEST(InelasticSpectrumTest, WorkIsBoundedBeforeItStarts) {
  InelasticSpectrumOptions o = Options({1});
  o.dt = 0.01;
  EXPECT_EQ(EstimateInelasticSteps(1001, o, 3, true), 205000u);
  EXPECT_EQ(EstimateInelasticSteps(1001, o, 3, false), 3000u);
  const std::vector<double> record(5'000'001, 0.0);
  o.periods.assign(20, 1);
  EXPECT_ERROR_MESSAGE(ComputeDuctilitySpectrum(record, o, {2}),
                       "The constant-ductility spectrum needs 1.69e+10 oscillator steps, more "
                       "than the limit of 1e+10: fewer samples, periods, dampings or targets, or a "
                       "longer shortest period");
}

// The Newmark method's free vibration for the residual runs at the record's step for up to 50
// periods: at 1e6 s and 2e6 s with dt 0.01 s, 5e9 and 1e10 steps after a record of 999 steps
// (it ran for minutes before, outside the bound).
TEST(InelasticSpectrumTest, NewmarkFreeVibrationIsInTheBound) {
  InelasticSpectrumOptions o = Options({1e6, 2e6});
  o.dt = 0.01;
  o.method = InelasticMethod::kNewmark;
  EXPECT_EQ(EstimateInelasticSteps(1000, o, 1, false), 15'000'001'998u);
  const std::vector<double> record(1000, 0.01);
  EXPECT_ERROR_MESSAGE(ComputeStrengthSpectrum(record, o, {0.5}),
                       "The constant-strength spectrum needs 1.5e+10 oscillator steps, more "
                       "than the limit of 1e+10: fewer samples, periods, dampings or targets, or a "
                       "longer shortest period");
  o.periods = {1};
  EXPECT_EQ(EstimateInelasticSteps(1000, o, 1, false), 999u + 5000u);
}

// 1000 periods and 20000 strengths: two billion bytes of results, refused before any work.
TEST(InelasticSpectrumTest, MemoryIsBoundedBeforeItStarts) {
  InelasticSpectrumOptions o = Options(std::vector<double>(1000, 1.0));
  const std::string message = test::ErrorMessageOf([&] {
    ComputeStrengthSpectrum(std::vector<double>{0, 1}, o, std::vector<double>(20000, 0.5));
  });
  EXPECT_EQ(message.rfind("The constant-strength spectrum needs ", 0), 0u) << message;
  EXPECT_NE(message.find(" MiB of memory, more than the limit of 1024 MiB: fewer periods, "
                         "dampings or targets"),
            std::string::npos)
      << message;
}

TEST(InelasticSpectrumTest, CancelledWorkGivesNoResult) {
  const std::vector<double> record = ExampleRecord();
  const std::atomic<bool> cancel{true};
  InelasticSpectrumOptions o = Options({0.5, 1});
  o.cancel = &cancel;
  EXPECT_THROW(ComputeDuctilitySpectrum(record, o, {2}), WorkCancelled);
  o.method = InelasticMethod::kNewmark;
  EXPECT_THROW(ComputeStrengthSpectrum(record, o, {0.5}), WorkCancelled);
}

TEST(InelasticSpectrumTest, RefusesBadTargets) {
  const std::vector<double> record = ExampleRecord();
  EXPECT_ERROR_MESSAGE(ComputeDuctilitySpectrum(record, Options({1}), {0.9}),
                       "A target ductility must be a number of at least 1, not 0.9");
  EXPECT_ERROR_MESSAGE(ComputeStrengthSpectrum(record, Options({1}), {-1}),
                       "A strength ratio fy/f0 must be a positive number, not -1");
  const std::vector<double> still(100, 0.0);
  EXPECT_ERROR_MESSAGE(ComputeStrengthSpectrum(still, Options({1}), {0.5}),
                       "The record leaves the oscillator of period 1 s, damping 0.05 at rest (u0 "
                       "= 0): there is no strength to normalise with");
}

}  // namespace
}  // namespace nj
