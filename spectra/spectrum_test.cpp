#include "spectra/spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "engine/nigam_jennings.h"
#include "platform/error.h"
#include "spectra/oscillator_step.h"
#include "spectra/quad_reference_test.h"
#include "spectra/rotd_spectrum.h"
#include "testing/test_support.h"

namespace nj {
namespace {

std::string Shortest(double v) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// A record of our own: a few sines under a build-up and decay envelope, 0.02 s apart.
std::vector<double> SyntheticRecord(std::size_t n, double dt) {
  std::vector<double> a(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * dt;
    const double envelope = t < 2 ? t / 2 : std::exp(-0.15 * (t - 2));
    a[i] = envelope * (1.7 * std::sin(2.1 * t) + 0.9 * std::sin(7.3 * t + 0.4) +
                       0.5 * std::sin(19.0 * t + 1.1) + 0.2 * std::sin(53.0 * t + 2.0));
  }
  return a;
}

TEST(SubStepCount, TenTimesDtOverTRoundedToNineDecimalsThenCeiling) {
  struct Case {
    double period, dt;
    int expected;
  } cases[] = {
      {0.2, 0.02, 1},  // 10 * 0.02 / 0.2 = 1.0000000000000000555: counts as 1
      {0.1, 0.02, 2},   {0.01, 0.02, 20},  {0.03, 0.02, 7}, {0.067, 0.02, 3},
      {0.19, 0.02, 2},  {0.21, 0.02, 1},   {20, 0.02, 1},   {0.05, 0.005, 1},
      {0.04, 0.005, 2}, {0.003, 0.01, 34}, {0, 0.02, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SubStepCount(c.period, c.dt, Refinement::kAuto), c.expected)
        << c.period << " " << c.dt;
  EXPECT_EQ(SubStepCount(0.01, 0.02, Refinement::kOff), 1);
}

// Sample times are the decimals of the time step times the count, correctly rounded.
TEST(SampleTime, DecimalTimesOfTheShortestTimeStepText) {
  struct Case {
    std::uint64_t at;
    double dt;
    int ns;
    double expected;  // the double nearest to at * dt / ns with dt as its decimal text
  } cases[] = {
      {201, 0.02, 1, 4.02},  // not 4.0200000000000005, the product of the two doubles
      {402, 0.02, 2, 4.02}, {7, 0.02, 3, 0.04666666666666667},
      {3, 0.1, 1, 0.3},     {123456789, 0.005, 7, 88183.42071428572},
      {5, 1e-05, 1, 5e-05}, {3, 25, 2, 37.5},
      {0, 0.02, 4, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SampleTime(c.at, c.dt, c.ns), c.expected) << c.at;
}

// The classic method's peaks are the very doubles that the window's analysis stores.
TEST(ClassicSpectrum, PeaksAreTheAnalysisPeaksBitForBit) {
  const double dt = 0.02;
  const std::vector<double> record = SyntheticRecord(1500, dt);
  SpectrumOptions o;
  o.dt = dt;
  o.periods = {0.01, 0.05, 0.133, 0.5, 1.9264, 7.5};
  o.dampings = {0.05, 0, 0.3};
  o.method = SpectrumMethod::kClassic;
  const Spectrum s = ComputeSpectrum(record, o);
  for (std::size_t d = 0; d < o.dampings.size(); ++d)
    for (std::size_t p = 0; p < o.periods.size(); ++p) {
      AnalysisState state;
      state.Nstep = static_cast<std::int32_t>(record.size());
      state.GM.Resize(state.Nstep + 2);
      for (std::size_t i = 0; i < record.size(); ++i)
        state.GM[static_cast<std::int32_t>(i + 1)] = record[i];
      RunAnalysis(state, Shortest(o.periods[p]), Shortest(o.dampings[d]), Shortest(dt));
      const SpectrumValues& v = s.At(d, p);
      SCOPED_TRACE(Shortest(o.periods[p]) + " " + Shortest(o.dampings[d]));
      EXPECT_EQ(v.SD, state.PeakDisp);
      EXPECT_EQ(v.SV, state.PeakVel);
      EXPECT_EQ(v.SA, state.PeakAcc);
      EXPECT_EQ(v.PSV, static_cast<double>(static_cast<long double>(state.Omega) * v.SD));
      EXPECT_EQ(v.PSA, static_cast<double>(static_cast<long double>(state.Omega2) * v.SD));
    }
}

// With a decimal comma the window's arithmetic reads "0,133": the columns' field texts carry
// the comma, and the peaks are those of the analysis run on the texts a user would type.
TEST(ClassicSpectrum, FieldTextsTakeTheDecimalSeparator) {
  const test::ScopedDecimalSeparator comma(",");
  const double dt = 0.02;
  const std::vector<double> record = SyntheticRecord(800, dt);
  SpectrumOptions o;
  o.dt = dt;
  o.periods = {0.133, 1.9264};
  o.dampings = {0.05};
  o.method = SpectrumMethod::kClassic;
  const Spectrum s = ComputeSpectrum(record, o);
  const char* typed[] = {"0,133", "1,9264"};
  for (std::size_t p = 0; p < 2; ++p) {
    AnalysisState state;
    state.Nstep = static_cast<std::int32_t>(record.size());
    state.GM.Resize(state.Nstep + 2);
    for (std::size_t i = 0; i < record.size(); ++i)
      state.GM[static_cast<std::int32_t>(i + 1)] = record[i];
    RunAnalysis(state, typed[p], "0,05", "0,02");
    EXPECT_EQ(s.At(0, p).SD, state.PeakDisp) << typed[p];
    EXPECT_EQ(s.At(0, p).SA, state.PeakAcc) << typed[p];
  }
}

constexpr double kTwoPi = 6.283185307179586;

SpectrumOptions Options(double dt, std::vector<double> periods, std::vector<double> dampings,
                        Refinement refinement = Refinement::kAuto) {
  SpectrumOptions o;
  o.dt = dt;
  o.periods = std::move(periods);
  o.dampings = std::move(dampings);
  o.refinement = refinement;
  return o;
}

double Relative(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

// Closed forms of the response from rest. The sample (or sub-sample) at which each peak falls
// is chosen on the grid, so the peaks are the closed form's extremes. The only error is the
// rounding of the step maps and the recurrence: kClosedFormTolerance.
constexpr double kClosedFormTolerance = 1e-12;

// A constant record a0 from t = 0 (a suddenly applied load), no damping:
//   u = -(a0/w^2)(1 - cos wt), u' = -(a0/w) sin wt, u'' + a = a0 (1 - cos wt).
// (The time of SV is not checked: |u'| is as large at 3T/4 as at T/4, and rounding decides.)
TEST(ExactSpectrum, SuddenConstantLoadUndamped) {
  struct Case {
    double period, dt;
  } cases[] = {{1, 0.01}, {0.4, 0.005}, {0.01, 0.02} /* 20 sub-steps of 0.001 s */};
  for (const Case& c : cases) {
    const double a0 = 3.5;
    const std::vector<double> record(static_cast<std::size_t>(1.2 * c.period / c.dt) + 2, a0);
    const Spectrum s = ComputeSpectrum(record, Options(c.dt, {c.period}, {0}));
    const double w = kTwoPi / c.period;
    const SpectrumValues& v = s.At(0, 0);
    SCOPED_TRACE(c.period);
    EXPECT_LT(Relative(v.SD, 2 * a0 / (w * w)), kClosedFormTolerance);
    // u' peaks at T/4, on the grid except for the refined case (T/4 = 2.5 sub-steps).
    if (c.period > 0.01) EXPECT_LT(Relative(v.SV, a0 / w), kClosedFormTolerance);
    EXPECT_LT(Relative(v.SA, 2 * a0), kClosedFormTolerance);
    EXPECT_LT(Relative(v.PSA, 2 * a0), kClosedFormTolerance);
    EXPECT_LT(Relative(v.PSV, 2 * a0 / w), kClosedFormTolerance);
    EXPECT_DOUBLE_EQ(v.time_SD, c.period / 2);
    EXPECT_DOUBLE_EQ(v.time_SA, c.period / 2);
  }
}

// Without refinement the 0.01 s oscillator is seen only every 0.02 s, when it is back at rest:
// the peaks that refinement finds are missed.
TEST(ExactSpectrum, WithoutRefinementPeaksBetweenSamplesAreMissed) {
  const std::vector<double> record(10, 1.0);
  const Spectrum s = ComputeSpectrum(record, Options(0.02, {0.01}, {0}, Refinement::kOff));
  EXPECT_LT(s.At(0, 0).SD, 1e-12 * 2 / std::pow(kTwoPi / 0.01, 2));
}

// The same load with damping: the first peak of the displacement is at t = pi/wd, where
// u = -(a0/w^2)(1 + exp(-pi xi / sqrt(1 - xi^2))). With xi = 0.6 and T = 1.6 s that is 1 s.
TEST(ExactSpectrum, SuddenConstantLoadDampedFirstOvershoot) {
  const double a0 = -2, period = 1.6, xi = 0.6, dt = 0.01;
  const std::vector<double> record(400, a0);
  const Spectrum s = ComputeSpectrum(record, Options(dt, {period}, {xi}));
  const double w = kTwoPi / period;
  EXPECT_LT(Relative(s.At(0, 0).SD, -a0 / (w * w) * (1 + std::exp(-kTwoPi / 2 * 0.75))),
            kClosedFormTolerance);
  EXPECT_DOUBLE_EQ(s.At(0, 0).time_SD, 1.0);
}

// A ramp a = r t, no damping: u = -(r/w^2)(t - sin(wt)/w), whose size only grows, so SD and
// SA are at the last sample; u' = -(r/w^2)(1 - cos wt) peaks at t = T/2.
TEST(ExactSpectrum, RampLoadUndamped) {
  const double r = 0.75, period = 0.5, dt = 0.01;
  std::vector<double> record(137);
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = r * static_cast<double>(i) * dt;
  const Spectrum s = ComputeSpectrum(record, Options(dt, {period}, {0}));
  const double w = kTwoPi / period;
  const double end = 136 * dt;
  const SpectrumValues& v = s.At(0, 0);
  EXPECT_LT(Relative(v.SD, r / (w * w) * (end - std::sin(w * end) / w)), kClosedFormTolerance);
  EXPECT_LT(Relative(v.SA, r * (end - std::sin(w * end) / w)), kClosedFormTolerance);
  EXPECT_LT(Relative(v.SV, 2 * r / (w * w)), kClosedFormTolerance);
  EXPECT_DOUBLE_EQ(v.time_SD, end);
  EXPECT_DOUBLE_EQ(v.time_SV, period / 2);
}

TEST(ExactSpectrum, ZeroPeriodIsThePeakGroundAcceleration) {
  const std::vector<double> record = {0.1, -0.3, 0.25, 0.3, -0.05};
  const Spectrum s = ComputeSpectrum(record, Options(0.02, {0, 0.5}, {0.05}));
  const SpectrumValues& v = s.At(0, 0);
  EXPECT_EQ(v.SA, 0.3);
  EXPECT_EQ(v.PSA, 0.3);
  EXPECT_EQ(v.SD, 0);
  EXPECT_EQ(v.SV, 0);
  EXPECT_EQ(v.PSV, 0);
  EXPECT_EQ(v.time_SA, 0.02);  // the first of the two samples of size 0.3
}

using test::ExampleRecord;

// The exact solution on the (refined) grid, stepped at quadruple precision with the
// augmented system's matrix exponential; peaks of |u|, |u'| and |u'' + a|.
struct QuadPeaks {
  long double sd = 0, sv = 0, sa = 0;
};
QuadPeaks QuadReference(const std::vector<double>& a, double dt, double period, double xi) {
  using test::Quad;
  const int ns = SubStepCount(period, dt, Refinement::kAuto);
  const Quad pi2 = static_cast<Quad>(3.141592653589793238462643383279502884L) * 2;
  const Quad w = pi2 / static_cast<Quad>(period);
  const Quad h = static_cast<Quad>(dt) / ns;
  const test::Mat4 e = test::AugmentedExponential(w, xi, h);
  Quad x = 0, v = 0;
  QuadPeaks p;
  for (std::size_t n = 0; n + 1 < a.size(); ++n) {
    const Quad slope = (static_cast<Quad>(a[n + 1]) - a[n]) / static_cast<Quad>(dt);
    for (int k = 0; k < ns; ++k) {
      const Quad ak = a[n] + slope * (h * k);
      const Quad nx = e.m[0][0] * x + e.m[0][1] * v + e.m[0][2] * ak + e.m[0][3] * slope;
      const Quad nv = e.m[1][0] * x + e.m[1][1] * v + e.m[1][2] * ak + e.m[1][3] * slope;
      x = nx, v = nv;
      const Quad acc = -2 * xi * w * v - w * w * x;
      p.sd = std::max(p.sd, std::fabs(static_cast<long double>(x)));
      p.sv = std::max(p.sv, std::fabs(static_cast<long double>(v)));
      p.sa = std::max(p.sa, std::fabs(static_cast<long double>(acc)));
    }
  }
  return p;
}

// The accuracy: within 1e-9 of the exact solution (the reference above) on a real-like
// record, at every period, refined as PEER refines.
constexpr double kExactTolerance = 1e-9;

TEST(ExactSpectrum, WithinOnePartInABillionOfTheQuadrupleReference) {
  const std::vector<double> record = ExampleRecord();
  ASSERT_EQ(record.size(), 2000u);
  const std::vector<double> periods = {0.01, 0.029, 0.1, 0.133, 0.5, 1.9264, 5, 20};
  const Spectrum s = ComputeSpectrum(record, Options(0.02, periods, {0.05, 0}));
  for (std::size_t d = 0; d < 2; ++d)
    for (std::size_t p = 0; p < periods.size(); ++p) {
      const QuadPeaks q = QuadReference(record, 0.02, periods[p], s.dampings[d]);
      const SpectrumValues& v = s.At(d, p);
      SCOPED_TRACE(Shortest(periods[p]) + " " + Shortest(s.dampings[d]));
      EXPECT_LT(Relative(v.SD, q.sd), kExactTolerance);
      EXPECT_LT(Relative(v.SV, q.sv), kExactTolerance);
      EXPECT_LT(Relative(v.SA, q.sa), kExactTolerance);
    }
}

// A brute-force integration: the classical Runge-Kutta method at extended precision with 400
// steps per sample (the record linear between samples), the peaks at the samples. Its own error
// is O((w h)^4) per unit time; with w h <= 0.0016 here it stays below kBruteForceTolerance.
constexpr double kBruteForceTolerance = 1e-8;

TEST(ExactSpectrum, AgreesWithFineStepRungeKutta) {
  const double dt = 0.02;
  std::vector<double> record = ExampleRecord();
  record.resize(600);
  const std::vector<double> periods = {0.2, 0.75, 3};
  const Spectrum s = ComputeSpectrum(record, Options(dt, periods, {0.05}, Refinement::kOff));
  for (std::size_t p = 0; p < periods.size(); ++p) {
    const long double w = 2 * 3.141592653589793238L / periods[p], xi = 0.05L;
    const int m = 400;
    const long double h = static_cast<long double>(dt) / m;
    long double x = 0, v = 0, sd = 0, sv = 0, sa = 0;
    for (std::size_t n = 0; n + 1 < record.size(); ++n) {
      const long double a0 = record[n], slope = (record[n + 1] - a0) / dt;
      auto f = [&](long double t, long double xx, long double vv, long double& dx,
                   long double& dv) {
        dx = vv;
        dv = -w * w * xx - 2 * xi * w * vv - (a0 + slope * t);
      };
      for (int k = 0; k < m; ++k) {
        const long double t = h * k;
        long double k1x, k1v, k2x, k2v, k3x, k3v, k4x, k4v;
        f(t, x, v, k1x, k1v);
        f(t + h / 2, x + h / 2 * k1x, v + h / 2 * k1v, k2x, k2v);
        f(t + h / 2, x + h / 2 * k2x, v + h / 2 * k2v, k3x, k3v);
        f(t + h, x + h * k3x, v + h * k3v, k4x, k4v);
        x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
        v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
      }
      sd = std::max(sd, std::fabs(x));
      sv = std::max(sv, std::fabs(v));
      sa = std::max(sa, std::fabs(-2 * xi * w * v - w * w * x));
    }
    SCOPED_TRACE(periods[p]);
    EXPECT_LT(Relative(s.At(0, p).SD, sd), kBruteForceTolerance);
    EXPECT_LT(Relative(s.At(0, p).SV, sv), kBruteForceTolerance);
    EXPECT_LT(Relative(s.At(0, p).SA, sa), kBruteForceTolerance);
  }
}

std::vector<double> PeerPeriods() { return {kPeerPeriods.begin(), kPeerPeriods.end()}; }

void ExpectSameBits(const Spectrum& a, std::size_t ad, std::size_t ap, const Spectrum& b,
                    std::size_t bd, std::size_t bp) {
  const SpectrumValues &x = a.At(ad, ap), &y = b.At(bd, bp);
  EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << a.periods[ap] << " " << a.dampings[ad];
}

TEST(ExactSpectrum, SameBitsWhateverTheThreadsAndTheLanes) {
  const std::vector<double> record = ExampleRecord();
  SpectrumOptions o = Options(0.02, PeerPeriods(), {0.05, 0.02, 0.1});
  o.threads = 1;
  const Spectrum one = ComputeSpectrum(record, o);
  for (int threads : {2, 3, 7}) {
    o.threads = threads;
    const Spectrum many = ComputeSpectrum(record, o);
    for (std::size_t d = 0; d < 3; ++d)
      for (std::size_t p = 0; p < kPeerPeriods.size(); ++p) ExpectSameBits(one, d, p, many, d, p);
  }
  // Every fifth period alone, in reverse: other neighbours in the vector lanes.
  SpectrumOptions few = Options(0.02, {}, {0.1});
  for (std::size_t p = kPeerPeriods.size(); p-- > 0;)
    if (p % 5 == 0) few.periods.push_back(kPeerPeriods[p]);
  const Spectrum sparse = ComputeSpectrum(record, few);
  for (std::size_t i = 0; i < few.periods.size(); ++i)
    ExpectSameBits(sparse, 0, i, one, 2,
                   static_cast<std::size_t>(
                       std::find(kPeerPeriods.begin(), kPeerPeriods.end(), few.periods[i]) -
                       kPeerPeriods.begin()));
}

// The vector lanes give the very doubles of a plain scalar evaluation of the same recurrence:
// each (sub-)sample u = (m11*u0 + m12*v0) + (px*a0 + qx*a1), u' likewise, u'' + a =
// (-2*xi*w)*u' + (-w^2)*u, the maps rounded to double; a peak replaced only when exceeded.
TEST(ExactSpectrum, LanesGiveThePlainScalarEvaluationBitForBit) {
  const std::vector<double> record = ExampleRecord();
  const double dt = 0.02, xi = 0.05;
  const std::vector<double> periods = {0.01, 0.05, 0.3, 3};
  const Spectrum s = ComputeSpectrum(record, Options(dt, periods, {xi}));
  for (std::size_t p = 0; p < periods.size(); ++p) {
    const int ns = SubStepCount(periods[p], dt, Refinement::kAuto);
    const long double w = 6.283185307179586476925286766559005768L / periods[p];
    std::vector<std::array<double, 8>> maps;
    for (int k = 1; k <= ns; ++k) {
      const StepMap m =
          ExactStepMap(w, xi, k == ns ? dt : static_cast<long double>(dt) * k / ns, dt);
      maps.push_back({double(m.m11), double(m.m12), double(m.m21), double(m.m22), double(m.px),
                      double(m.qx), double(m.pv), double(m.qv)});
    }
    const double m2s = static_cast<double>(-2 * xi * w), mw2 = static_cast<double>(-(w * w));
    double x = 0, v = 0, sd = 0, sv = 0, sa = 0;
    long at_sd = 0;
    for (std::size_t n = 0; n + 1 < record.size(); ++n) {
      double xk = 0, vk = 0;
      for (int k = 0; k < ns; ++k) {
        const auto& c = maps[static_cast<std::size_t>(k)];
        xk = (c[0] * x + c[1] * v) + (c[4] * record[n] + c[5] * record[n + 1]);
        vk = (c[2] * x + c[3] * v) + (c[6] * record[n] + c[7] * record[n + 1]);
        const double ak = m2s * vk + mw2 * xk;
        if (std::fabs(xk) > sd) sd = std::fabs(xk), at_sd = static_cast<long>(n) * ns + k + 1;
        sv = std::max(sv, std::fabs(vk));
        sa = std::max(sa, std::fabs(ak));
      }
      x = xk, v = vk;
    }
    SCOPED_TRACE(periods[p]);
    EXPECT_EQ(s.At(0, p).SD, sd);
    EXPECT_EQ(s.At(0, p).SV, sv);
    EXPECT_EQ(s.At(0, p).SA, sa);
    EXPECT_EQ(s.At(0, p).time_SD, SampleTime(static_cast<std::uint64_t>(at_sd), dt, ns));
  }
}

// The two methods differ by the window's constant 6.28318 (w 8.4e-7 low) and above all by its
// 32-bit cosine and sine, whose rounding the load coefficients amplify when w*dt is small. On
// the example record, unrefined, at PEER's 111 periods the largest relative difference of SD,
// SV, SA or PSA found is 1.4e-5 at 5 % damping (SV at 0.022 s), 2.0e-5 at 2 % (SV at 0.48 s)
// and 2.9e-5 at 20 % (SD at 13 s). kMethodsAgree bounds them. (Without damping, at T = 0.01 s
// = dt/2 the exact oscillator is back at rest at every sample and the classic one, with its
// constant, is not: the two are not comparable there.)
constexpr double kMethodsAgree = 3.5e-5;

TEST(ExactSpectrum, AgreesWithTheClassicMethodToAFewPartsInAMillion) {
  const std::vector<double> record = ExampleRecord();
  SpectrumOptions o = Options(0.02, PeerPeriods(), {0.05, 0.02, 0.2}, Refinement::kOff);
  const Spectrum exact = ComputeSpectrum(record, o);
  o.method = SpectrumMethod::kClassic;
  const Spectrum classic = ComputeSpectrum(record, o);
  double worst = 0;
  for (std::size_t i = 0; i < exact.values.size(); ++i) {
    const SpectrumValues &e = exact.values[i], &c = classic.values[i];
    for (auto [x, y] : {std::pair{e.SD, c.SD}, {e.SV, c.SV}, {e.SA, c.SA}, {e.PSA, c.PSA}})
      worst = std::max(worst, Relative(x, y));
  }
  EXPECT_LT(worst, kMethodsAgree);
  EXPECT_GT(worst, 1e-7);  // they are different methods
}

TEST(Spectrum, RefusesInputsOutsideTheDefinitions) {
  const std::vector<double> record = {1, 2, 3};
  struct Case {
    std::vector<double> samples;
    SpectrumOptions options;
    const char* message;
  } cases[] = {
      {{}, Options(0.02, {1}, {0.05}), "The record has no samples"},
      {record, Options(0, {1}, {0.05}),
       "The time step must be a positive number of seconds, not 0"},
      {record, Options(-0.01, {1}, {0.05}),
       "The time step must be a positive number of seconds, not -0.01"},
      {record, Options(0.02, {1, -0.5}, {0.05}),
       "A period must be zero or a positive number of seconds, not -0.5"},
      {record, Options(0.02, {1}, {1}), "A damping ratio must be at least 0 and below 1, not 1"},
      {record, Options(0.02, {1}, {-0.01}),
       "A damping ratio must be at least 0 and below 1, not -0.01"},
      {{1, NAN},
       Options(0.02, {1}, {0.05}),
       "The record holds a sample that is not a finite number"},
      {record, Options(0.02, {1e-9}, {0.05}),
       "The period 1e-09 s is too short for time step 0.02 s: refinement would need more than "
       "100000 sub-steps"},
      {record, Options(0.02, {1e-160}, {0.05}, Refinement::kOff),
       "The period 1e-160 s is too short: (2*pi/T)^2 exceeds the range of a double"},
  };
  for (const Case& c : cases) {
    try {
      ComputeSpectrum(c.samples, c.options);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// A response beyond the double range is an error, never an infinite or NaN peak.
TEST(Spectrum, ResponseBeyondTheDoubleRangeIsAnOverflow) {
  const std::vector<double> record(2000, 1e308);
  for (SpectrumMethod method : {SpectrumMethod::kExact, SpectrumMethod::kClassic}) {
    SpectrumOptions o = Options(0.02, {1000}, {0.05});
    o.method = method;
    try {
      ComputeSpectrum(record, o);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
  }
  EXPECT_THROW(ComputeRotDSpectrum(record, record, Options(0.02, {1000}, {0.05})), Error);
}

TEST(Spectrum, ProgressReachesOneAndCancellationStops) {
  std::vector<double> record = ExampleRecord();
  for (int i = 0; i < 6; ++i) record.insert(record.end(), record.begin(), record.end());
  SpectrumOptions o = Options(0.02, PeerPeriods(), {0.05});
  std::vector<double> fractions;
  o.progress = [&](double f) { fractions.push_back(f); };
  ComputeSpectrum(record, o);
  ASSERT_FALSE(fractions.empty());
  EXPECT_EQ(fractions.back(), 1.0);
  EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));

  std::atomic<bool> cancel{false};
  o.cancel = &cancel;
  o.progress = [&](double) { cancel = true; };
  EXPECT_THROW(ComputeSpectrum(record, o), SpectrumCancelled);
  cancel = true;
  o.progress = nullptr;
  EXPECT_THROW(ComputeSpectrum(record, o), SpectrumCancelled);

  // A progress report that throws ends the computation with its exception, whichever thread
  // is working at the time.
  cancel = false;
  o.threads = 2;
  o.progress = [](double) { throw std::runtime_error("stop"); };
  EXPECT_THROW(ComputeSpectrum(record, o), std::runtime_error);
}

TEST(LogSpacedPeriods, EndsExactAndEvenRatios) {
  const std::vector<double> p = LogSpacedPeriods(0.01, 10, 4);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0], 0.01);
  EXPECT_EQ(p[3], 10);
  EXPECT_DOUBLE_EQ(p[1], 0.1);
  EXPECT_DOUBLE_EQ(p[2], 1);
  EXPECT_EQ(LogSpacedPeriods(2, 2, 1), std::vector<double>{2});
  EXPECT_THROW(LogSpacedPeriods(0, 1, 3), Error);
  EXPECT_THROW(LogSpacedPeriods(2, 1, 3), Error);
  EXPECT_THROW(LogSpacedPeriods(1, 2, 1), Error);
  EXPECT_THROW(LogSpacedPeriods(1, 2, 0), Error);
}

// RotD of identical components: every direction sees u*(cos t + sin t) = sqrt(2) u sin(t + 45),
// so RotD100 = sqrt(2) SD (at 45 degrees) and RotD50 = SD times the median of
// |cos t + sin t| over the 180 directions.
double MedianOf(std::vector<long double> v) {
  std::sort(v.begin(), v.end());
  return static_cast<double>((v[89] + v[90]) / 2);
}

TEST(RotDSpectrum, IdenticalAndOrthogonalComponents) {
  const std::vector<double> record = ExampleRecord();
  const std::vector<double> zero(record.size(), 0.0);
  const SpectrumOptions o = Options(0.02, {0, 0.05, 0.3, 1, 4}, {0.05});
  const Spectrum single = ComputeSpectrum(record, o);
  const RotDSpectrum same = ComputeRotDSpectrum(record, record, o);
  const RotDSpectrum orthogonal = ComputeRotDSpectrum(zero, record, o);
  std::vector<long double> sum_factor, cos_factor;
  for (int deg = 0; deg < 180; ++deg) {
    const long double r = deg * 3.141592653589793238L / 180;
    sum_factor.push_back(std::fabs(cosl(r) + sinl(r)));
    cos_factor.push_back(std::fabs(sinl(r)));
  }
  for (std::size_t p = 0; p < o.periods.size(); ++p) {
    const double sd = p == 0 ? single.At(0, p).SA : single.At(0, p).SD;
    const RotDValues& s = same.At(0, p);
    const RotDValues& q = orthogonal.At(0, p);
    const double s50 = p == 0 ? s.PSA_RotD50 : s.SD_RotD50;
    const double s100 = p == 0 ? s.PSA_RotD100 : s.SD_RotD100;
    const double q50 = p == 0 ? q.PSA_RotD50 : q.SD_RotD50;
    const double q100 = p == 0 ? q.PSA_RotD100 : q.SD_RotD100;
    SCOPED_TRACE(o.periods[p]);
    EXPECT_LT(Relative(s100, std::sqrt(2.0) * sd), 1e-15);
    EXPECT_LT(Relative(s50, MedianOf(sum_factor) * sd), 1e-15);
    // At 90 degrees the projection is the second component exactly.
    EXPECT_EQ(q100, sd);
    EXPECT_LT(Relative(q50, MedianOf(cos_factor) * sd), 1e-15);
    if (p > 0) {
      const double w = kTwoPi / o.periods[p];
      EXPECT_LT(Relative(s.PSA_RotD100, w * w * s.SD_RotD100), 1e-15);
      EXPECT_EQ(q.SD_RotD100, single.At(0, p).SD);
    } else {
      EXPECT_EQ(s.SD_RotD50, 0);
    }
  }
}

TEST(RotDSpectrum, SameBitsWhateverTheThreadsAndRefusals) {
  const std::vector<double> a = ExampleRecord();
  std::vector<double> b(a.rbegin(), a.rend());
  SpectrumOptions o = Options(0.02, PeerPeriods(), {0.05});
  o.threads = 1;
  const RotDSpectrum one = ComputeRotDSpectrum(a, b, o);
  o.threads = 3;
  const RotDSpectrum three = ComputeRotDSpectrum(a, b, o);
  EXPECT_EQ(
      std::memcmp(one.values.data(), three.values.data(), one.values.size() * sizeof(RotDValues)),
      0);
  b.pop_back();
  EXPECT_THROW(ComputeRotDSpectrum(a, b, o), Error);
  o.method = SpectrumMethod::kClassic;
  EXPECT_THROW(ComputeRotDSpectrum(a, a, o), Error);
}

}  // namespace
}  // namespace nj
