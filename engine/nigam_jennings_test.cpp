#include "engine/nigam_jennings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/format_settings.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// The worked figures are quoted to seven significant digits. A decimal d.dddddd x 10^k is
// within 0.5 x 10^(k-6) of the value it stands for, which is at most 5e-7 of that value's
// magnitude (|value| >= 10^k).
constexpr double kSevenDigits = 5e-7;

// Whether `actual` is the value that the seven-digit `quoted` figure stands for.
bool MatchesSevenDigits(double actual, double quoted) {
  return std::fabs(actual - quoted) <= kSevenDigits * std::fabs(quoted);
}

// The starting texts of the period, damping and time step fields.
constexpr const char* kPeriod = "1.9264";
constexpr const char* kDamping = "0.05";
constexpr const char* kTimeStep = "0.02";

// A record as the import leaves it: GM sized to Nstep + 2, samples at 1 to Nstep.
void SetRecord(AnalysisState& state, const std::vector<double>& samples) {
  state.Nstep = static_cast<std::int32_t>(samples.size());
  state.GM.Resize(state.Nstep + 2);
  for (std::int32_t i = 1; i <= state.Nstep; ++i) state.GM[i] = samples[i - 1];
}

class NigamJenningsTest : public ::testing::Test {
 protected:
  test::ScopedDecimalSeparator separator_{"."};
  AnalysisState state_;
};

// --- The coefficients -----------------------------------------------------------------------

struct Quoted {
  const char* name;
  double AnalysisState::*field;
  double value;
};

TEST_F(NigamJenningsTest, CoefficientsOfTheStartingParameters) {
  SetRecord(state_, {0});
  RunAnalysis(state_, kPeriod, kDamping, kTimeStep);

  const Quoted table[] = {
      {"Omega", &AnalysisState::Omega, 3.261618},
      {"Omega2", &AnalysisState::Omega2, 10.63815},
      {"XiOmega", &AnalysisState::XiOmega, 0.1630809},
      {"OmegaD", &AnalysisState::OmegaD, 3.257538},
      {"OmegaDdt", &AnalysisState::OmegaDdt, 0.06515076},
      {"ExpTerm", &AnalysisState::ExpTerm, 0.9967437},
      {"A11", &AnalysisState::A11, 0.9978777},
      {"A12", &AnalysisState::A12, 0.01992077},
      {"A21", &AnalysisState::A21, -0.2119202},
      {"A22", &AnalysisState::A22, 0.9913803},
      {"SinBracket", &AnalysisState::SinBracket, -3.261244},
      {"CosBracket", &AnalysisState::CosBracket, 0.04934607},
      {"SinInt", &AnalysisState::SinInt, 6.498652e-4},
      {"CosInt", &AnalysisState::CosInt, 0.01995331},
      {"SinIntPrev", &AnalysisState::SinIntPrev, 8.661942e-6},
      {"CosIntPrev", &AnalysisState::CosIntPrev, 1.993533e-4},
      {"SinIntCur", &AnalysisState::SinIntCur, 4.335362e-6},
      {"CosIntCur", &AnalysisState::CosIntCur, 1.997129e-4},
      {"B11", &AnalysisState::B11, -1.329523e-4},
      {"B12", &AnalysisState::B12, -6.654354e-5},
      {"B21", &AnalysisState::B21, -9.945983e-3},
      {"B22", &AnalysisState::B22, -9.974791e-3},
  };
  for (const Quoted& q : table) {
    EXPECT_TRUE(MatchesSevenDigits(state_.*q.field, q.value))
        << q.name << " = " << state_.*q.field << ", expected " << q.value;
  }
  EXPECT_TRUE(MatchesSevenDigits(state_.CosTerm, 0.9978784)) << state_.CosTerm;
  EXPECT_TRUE(MatchesSevenDigits(state_.SinTerm, 0.06510468)) << state_.SinTerm;
  EXPECT_EQ(state_.Damping, 0.05);
  EXPECT_EQ(state_.dt, 0.02);
}

// The frequency comes from the constant 6.28318, not from 2*pi: the 2*pi figure is far enough
// from the table's to be told apart at seven digits.
TEST_F(NigamJenningsTest, OmegaUsesTheConstantNotTwoPi) {
  SetRecord(state_, {0});
  RunAnalysis(state_, kPeriod, kDamping, kTimeStep);

  const double with_two_pi = std::numbers::pi_v<long double> * 2 / 1.9264L;
  ASSERT_TRUE(MatchesSevenDigits(with_two_pi, 3.261620));  // what 2*pi would read
  ASSERT_FALSE(MatchesSevenDigits(with_two_pi, 3.261618));
  EXPECT_TRUE(MatchesSevenDigits(state_.Omega, 3.261618));
  EXPECT_FALSE(MatchesSevenDigits(state_.Omega, with_two_pi));
  // 6.28318 / 2*pi - 1 = -8.4e-7.
  EXPECT_NEAR(state_.Omega / with_two_pi - 1, -8.4e-7, 0.05e-7);
}

// T is rounded to 64 bits before it divides the constant; for these texts dividing by the
// extended value read from the text would give another last bit.
TEST_F(NigamJenningsTest, PeriodIsRoundedBeforeDividing) {
  for (const char* text : {"1.9264", "0.1", "3.3", "0.05"}) {
    SCOPED_TRACE(text);
    SetRecord(state_, {0});
    RunAnalysis(state_, text, kDamping, kTimeStep);
    const long double read = std::strtold(text, nullptr);
    const long double rounded = static_cast<double>(read);
    EXPECT_EQ(state_.Omega, static_cast<double>(6.28318L / rounded));
    EXPECT_NE(state_.Omega, static_cast<double>(6.28318L / read));
  }
}

struct LoadCoefficients {
  double b11, b12, b21, b22;
};

// The load coefficients of steps 11 to 13 for the given omega, damping and dt, with the cosine
// and sine either rounded to single precision or kept in 64 bits. Carried at extended
// precision without intermediate rounding, which moves none of the seven digits.
LoadCoefficients ReferenceLoadCoefficients(long double omega, long double xi, long double dt,
                                           bool single_precision_trig) {
  const long double omega2 = omega * omega;
  const long double xi_omega = xi * omega;
  const long double omega_d = std::sqrt(1 - xi * xi) * omega;
  const long double omega_ddt = omega_d * dt;
  const long double e = std::exp(-xi_omega * dt);
  long double c = std::cos(omega_ddt), s = std::sin(omega_ddt);
  if (single_precision_trig) {
    c = static_cast<float>(c);
    s = static_cast<float>(s);
  } else {
    c = static_cast<double>(c);
    s = static_cast<double>(s);
  }
  const long double sin_bracket = -xi_omega * s - omega_d * c;
  const long double cos_bracket = -xi_omega * c + omega_d * s;
  const long double sin_int = (e * sin_bracket + omega_d) / omega2;
  const long double cos_int = (e * cos_bracket + xi_omega) / omega2;
  const long double sin_prev =
      (e * dt * sin_bracket + xi_omega * sin_int + omega_d * cos_int) / omega2;
  const long double cos_prev =
      (e * dt * cos_bracket + xi_omega * cos_int - omega_d * sin_int) / omega2;
  const long double sin_cur = dt * sin_int - sin_prev;
  const long double cos_cur = dt * cos_int - cos_prev;
  return {static_cast<double>(-sin_prev / omega_ddt), static_cast<double>(-sin_cur / omega_ddt),
          static_cast<double>((xi_omega * sin_prev - omega_d * cos_prev) / omega_ddt),
          static_cast<double>((xi_omega * sin_cur - omega_d * cos_cur) / omega_ddt)};
}

// The load coefficients need the cosine and sine at single precision: with 64-bit ones they
// would read -1.329512e-4, -6.654394e-5, -9.946019e-3 and -9.974755e-3.
TEST_F(NigamJenningsTest, LoadCoefficientsUseSinglePrecisionCosineAndSine) {
  SetRecord(state_, {0});
  RunAnalysis(state_, kPeriod, kDamping, kTimeStep);

  const long double omega = 6.28318L / 1.9264L;
  const LoadCoefficients wide = ReferenceLoadCoefficients(omega, 0.05L, 0.02L, false);
  const LoadCoefficients narrow = ReferenceLoadCoefficients(omega, 0.05L, 0.02L, true);
  const struct {
    const char* name;
    double solver, wide, narrow, quoted, quoted_if_wide;
  } rows[] = {
      {"B11", state_.B11, wide.b11, narrow.b11, -1.329523e-4, -1.329512e-4},
      {"B12", state_.B12, wide.b12, narrow.b12, -6.654354e-5, -6.654394e-5},
      {"B21", state_.B21, wide.b21, narrow.b21, -9.945983e-3, -9.946019e-3},
      {"B22", state_.B22, wide.b22, narrow.b22, -9.974791e-3, -9.974755e-3},
  };
  for (const auto& r : rows) {
    // The reference reproduces both figures, so the two are told apart at seven digits...
    EXPECT_TRUE(MatchesSevenDigits(r.wide, r.quoted_if_wide)) << r.name << " " << r.wide;
    EXPECT_FALSE(MatchesSevenDigits(r.wide, r.quoted)) << r.name;
    EXPECT_TRUE(MatchesSevenDigits(r.narrow, r.quoted)) << r.name << " " << r.narrow;
    // ...and the solver gives the single-precision one.
    EXPECT_TRUE(MatchesSevenDigits(r.solver, r.quoted)) << r.name << " " << r.solver;
    EXPECT_FALSE(MatchesSevenDigits(r.solver, r.wide)) << r.name;
  }
}

// --- The response ---------------------------------------------------------------------------

TEST_F(NigamJenningsTest, FourSampleRecord) {
  SetRecord(state_, {100, 200, -50, 0});
  const PeakTexts peaks = RunAnalysis(state_, kPeriod, kDamping, kTimeStep);

  const struct {
    double time, disp, vel, acc;
  } expected[] = {
      {0, 0, -2, 0.6523235},
      {0.04, -0.02660394, -2.989556, 1.258096},
      {0.06, -0.1093650, -4.448607, 2.614407},
      {0.08, -0.1911050, -3.889785, 3.301703},
  };
  for (std::int32_t i = 1; i <= 4; ++i) {
    const auto& e = expected[i - 1];
    EXPECT_TRUE(MatchesSevenDigits(state_.Time[i], e.time)) << i << " " << state_.Time[i];
    EXPECT_TRUE(MatchesSevenDigits(state_.Disp[i], e.disp)) << i << " " << state_.Disp[i];
    EXPECT_TRUE(MatchesSevenDigits(state_.Vel[i], e.vel)) << i << " " << state_.Vel[i];
    EXPECT_TRUE(MatchesSevenDigits(state_.Acc[i], e.acc)) << i << " " << state_.Acc[i];
  }
  EXPECT_EQ(state_.Time[1], 0.0);  // never assigned
  EXPECT_EQ(state_.Disp[1], 0.0);
  EXPECT_EQ(peaks.Edit5, "0.191");
  EXPECT_EQ(peaks.Edit11, "4.449");
  EXPECT_EQ(peaks.Edit6, "3.302");
  EXPECT_EQ(state_.PeakDisp, -state_.Disp[4]);
  EXPECT_EQ(state_.PeakVel, -state_.Vel[3]);
  EXPECT_EQ(state_.PeakAcc, state_.Acc[4]);
  for (Series* s : {&state_.Disp, &state_.Vel, &state_.Acc, &state_.Time}) {
    EXPECT_EQ(s->Length(), 6);
    EXPECT_EQ((*s)[0], 0.0);
    EXPECT_EQ((*s)[5], 0.0);
  }
}

TEST_F(NigamJenningsTest, ReadsAndWritesWithTheDecimalSeparator) {
  SetDecimalSeparator(",");
  SetRecord(state_, {100, 200, -50, 0});
  const PeakTexts peaks = RunAnalysis(state_, "1,9264", "0,05", "0,02");
  EXPECT_EQ(peaks.Edit5, "0,191");
  EXPECT_EQ(peaks.Edit11, "4,449");
  EXPECT_EQ(peaks.Edit6, "3,302");
  EXPECT_THROW(RunAnalysis(state_, kPeriod, "0,05", "0,02"), Error);
}

// Time[i] is i * dt rounded once; Time[1] is never assigned.
TEST_F(NigamJenningsTest, TimeIsStepIndexTimesDt) {
  state_.Time.Resize(3);
  SetRecord(state_, std::vector<double>(300, 1.0));
  RunAnalysis(state_, kPeriod, kDamping, "0.013");
  EXPECT_EQ(state_.Time[1], 0.0);
  const long double dt = 0.013;
  for (std::int32_t i = 2; i <= 300; ++i)
    ASSERT_EQ(state_.Time[i], static_cast<double>(i * dt)) << i;
}

// The exact response of the oscillator from rest to a ground acceleration g(t) = a + b*t:
//   x(t) = c0 + c1*t + e^(-xi*w*t) (C cos(wd*t) + D sin(wd*t)),
//   c1 = -b/w^2, c0 = -a/w^2 + 2*xi*b/w^3, C = -c0, D = (xi*w*C - c1)/wd,
// reported as displacement, velocity and absolute acceleration -2*xi*w*x' - w^2*x.
struct Response {
  long double disp, vel, acc;
};

Response ExactLinearLoadResponse(long double omega, long double xi, long double a, long double b,
                                 long double t) {
  const long double xw = xi * omega;
  const long double wd = omega * std::sqrt(1 - xi * xi);
  const long double c1 = -b / (omega * omega);
  const long double c0 = -a / (omega * omega) + 2 * xi * b / (omega * omega * omega);
  const long double cc = -c0;
  const long double dd = (xw * cc - c1) / wd;
  const long double e = std::exp(-xw * t), c = std::cos(wd * t), s = std::sin(wd * t);
  const long double disp = c0 + c1 * t + e * (cc * c + dd * s);
  const long double vel = c1 + e * ((-xw * cc + wd * dd) * c + (-xw * dd - wd * cc) * s);
  return {disp, vel, -2 * xw * vel - omega * omega * disp};
}

// The recurrence is exact for a load linear within each step, so for a load linear over the
// whole record it reproduces the closed form above, sample i standing at t = (i - 1) * dt (the
// first pass starts from rest at sample 1). The closed form uses the same w = 6.28318 / T.
// What differs is the single-precision cosine and sine: each is off by at most half an ulp of
// a float below 1, 2^-25, so every step's transition is off by at most 2^-24 (6e-8) of the
// response, and that drift adds up at most linearly over the steps. The tolerance is this
// bound, relative to the largest value of each history; the cases stay 8 to 100 times inside
// it, while the 2*pi constant or a wrong load term would leave it.
constexpr long double kPerStepDrift = 0x1p-24L;

TEST_F(NigamJenningsTest, SolvesTheEquationOfMotionForLinearLoads) {
  const struct {
    const char *period, *damping, *dt;
    double a, b;  // g(t) = a + b*t
    int steps;
  } cases[] = {
      {"1.9264", "0.05", "0.02", 100, 0, 200},     // constant load
      {"1.9264", "0.05", "0.02", 100, -250, 200},  // ramp through zero
      {"0.5", "0", "0.01", -30, 40, 300},          // undamped
      {"3", "0.7", "0.05", 10, 5, 100},            // heavily damped
      {"1", "-0.02", "0.01", 5, 0, 150},           // slightly negative damping
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("T=") + c.period + " damping=" + c.damping + " dt=" + c.dt);
    const long double period = std::stold(c.period), xi = std::stold(c.damping);
    const long double dt = static_cast<double>(std::stold(c.dt));
    std::vector<double> record(c.steps);
    for (int k = 0; k < c.steps; ++k) record[k] = c.a + c.b * (k * dt);
    SetRecord(state_, record);
    RunAnalysis(state_, c.period, c.damping, c.dt);

    const long double omega = 6.28318L / static_cast<double>(period);
    std::vector<Response> exact(c.steps + 1);
    long double max_disp = 0, max_vel = 0, max_acc = 0;
    for (int i = 2; i <= c.steps; ++i) {
      // The load the recurrence sees is the stored samples, linear between them.
      exact[i] = ExactLinearLoadResponse(omega, xi, record[0], c.b, (i - 1) * dt);
      max_disp = std::max(max_disp, std::fabs(exact[i].disp));
      max_vel = std::max(max_vel, std::fabs(exact[i].vel));
      max_acc = std::max(max_acc, std::fabs(exact[i].acc));
    }
    const long double bound = kPerStepDrift * c.steps;
    for (int i = 2; i <= c.steps; ++i) {
      ASSERT_NEAR(state_.Disp[i], exact[i].disp, bound * max_disp) << i;
      ASSERT_NEAR(state_.Vel[i], exact[i].vel, bound * max_vel) << i;
      ASSERT_NEAR(state_.Acc[i], exact[i].acc, bound * max_acc) << i;
    }
  }
}

// Positive ground acceleration drives negative relative displacement; at rest under a
// constant load the absolute acceleration of the mass equals the load.
TEST_F(NigamJenningsTest, SignConventionUnderAConstantLoad) {
  SetRecord(state_, std::vector<double>(5000, 9.81));
  RunAnalysis(state_, "0.5", "0.2", "0.01");
  const long double omega = 6.28318L / 0.5L;
  EXPECT_LT(state_.Disp[2], 0);
  EXPECT_NEAR(state_.Disp[5000], -9.81L / (omega * omega), 1e-12);
  EXPECT_NEAR(state_.Acc[5000], 9.81, 1e-9);
}

TEST_F(NigamJenningsTest, PeaksCoverTheStepsFromTwoOnly) {
  SetRecord(state_, {1000, 1, 1, 1});
  RunAnalysis(state_, kPeriod, kDamping, kTimeStep);
  EXPECT_EQ(state_.Vel[1], -20);
  double peak_vel = 0, peak_acc = 0, peak_disp = 0;
  for (std::int32_t i = 2; i <= 4; ++i) {
    peak_vel = std::max(peak_vel, std::fabs(state_.Vel[i]));
    peak_acc = std::max(peak_acc, std::fabs(state_.Acc[i]));
    peak_disp = std::max(peak_disp, std::fabs(state_.Disp[i]));
  }
  EXPECT_EQ(state_.PeakVel, peak_vel);
  EXPECT_EQ(state_.PeakAcc, peak_acc);
  EXPECT_EQ(state_.PeakDisp, peak_disp);
  EXPECT_LT(state_.PeakVel, 20);
}

// Without a pass the index-1 values are still written, and the peaks reset to 0.
TEST_F(NigamJenningsTest, RecordsTooShortForAPass) {
  const struct {
    std::vector<double> gm;  // GM as the import left it, element 0 first
    std::int32_t nstep;
    double vel1;
  } cases[] = {
      {{0, 100, 0}, 1, -2},  // one sample
      {{0, 7}, 0, -0.14},    // an empty record after one whose first sample was 7
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nstep);
    AnalysisState state;
    state.PeakAcc = state.PeakVel = state.PeakDisp = 5;
    state.Nstep = c.nstep;
    state.GM.Resize(static_cast<std::int32_t>(c.gm.size()));
    for (std::size_t i = 0; i < c.gm.size(); ++i) state.GM[static_cast<std::int32_t>(i)] = c.gm[i];
    const PeakTexts peaks = RunAnalysis(state, kPeriod, kDamping, kTimeStep);
    for (Series* s : {&state.Disp, &state.Vel, &state.Acc, &state.Time})
      EXPECT_EQ(s->Length(), c.nstep + 2);
    EXPECT_EQ(state.Disp[1], 0);
    EXPECT_EQ(state.Vel[1], c.vel1);
    EXPECT_EQ(state.Acc[1], static_cast<double>(2 * static_cast<long double>(state.XiOmega) *
                                                state.GM[1] * state.dt));
    EXPECT_EQ(state.Time[1], 0);
    EXPECT_EQ(state.PeakAcc, 0);
    EXPECT_EQ(state.PeakVel, 0);
    EXPECT_EQ(state.PeakDisp, 0);
    EXPECT_EQ(peaks.Edit5, "0.000");
    EXPECT_EQ(peaks.Edit11, "0.000");
    EXPECT_EQ(peaks.Edit6, "0.000");
  }
}

bool SameBits(const Series& a, const Series& b) {
  if (a.Length() != b.Length()) return false;
  return std::equal(a.Data(), a.Data() + a.Length(), b.Data(),
                    [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; });
}

// Every analysis restarts from rest and recomputes its coefficients: an earlier analysis with
// other inputs leaves no trace, and a repeated one gives the same bits.
TEST_F(NigamJenningsTest, AnalysesAreRepeatable) {
  std::vector<double> record(1000);
  for (int k = 0; k < 1000; ++k) record[k] = 100 * std::sin(0.05 * k) + (k % 7) - 3;
  AnalysisState fresh;
  SetRecord(fresh, record);
  const PeakTexts expected = RunAnalysis(fresh, kPeriod, kDamping, kTimeStep);

  SetRecord(state_, record);
  RunAnalysis(state_, "0.3", "0.2", "0.01");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const PeakTexts peaks = RunAnalysis(state_, kPeriod, kDamping, kTimeStep);
    EXPECT_EQ(peaks.Edit5, expected.Edit5);
    EXPECT_EQ(peaks.Edit11, expected.Edit11);
    EXPECT_EQ(peaks.Edit6, expected.Edit6);
    EXPECT_TRUE(SameBits(state_.Disp, fresh.Disp));
    EXPECT_TRUE(SameBits(state_.Vel, fresh.Vel));
    EXPECT_TRUE(SameBits(state_.Acc, fresh.Acc));
    EXPECT_TRUE(SameBits(state_.Time, fresh.Time));
    EXPECT_EQ(state_.PeakDisp, fresh.PeakDisp);
    EXPECT_EQ(state_.PeakVel, fresh.PeakVel);
    EXPECT_EQ(state_.PeakAcc, fresh.PeakAcc);
  }
}

// --- Failures -------------------------------------------------------------------------------

// The fields the analysis assigns before the recurrence, in the order it assigns them.
struct FieldRef {
  const char* name;
  double AnalysisState::*wide;
  float AnalysisState::*narrow;
};

const FieldRef kAssignmentOrder[] = {
    {"Omega", &AnalysisState::Omega, nullptr},
    {"Damping", &AnalysisState::Damping, nullptr},
    {"dt", &AnalysisState::dt, nullptr},
    {"Omega2", &AnalysisState::Omega2, nullptr},
    {"XiOmega", &AnalysisState::XiOmega, nullptr},
    {"OmegaD", &AnalysisState::OmegaD, nullptr},
    {"OmegaDdt", &AnalysisState::OmegaDdt, nullptr},
    {"ExpTerm", &AnalysisState::ExpTerm, nullptr},
    {"CosTerm", nullptr, &AnalysisState::CosTerm},
    {"SinTerm", nullptr, &AnalysisState::SinTerm},
    {"A11", &AnalysisState::A11, nullptr},
    {"A12", &AnalysisState::A12, nullptr},
    {"A21", &AnalysisState::A21, nullptr},
    {"A22", &AnalysisState::A22, nullptr},
    {"SinBracket", &AnalysisState::SinBracket, nullptr},
    {"CosBracket", &AnalysisState::CosBracket, nullptr},
    {"SinInt", &AnalysisState::SinInt, nullptr},
    {"CosInt", &AnalysisState::CosInt, nullptr},
    {"SinIntPrev", &AnalysisState::SinIntPrev, nullptr},
    {"CosIntPrev", &AnalysisState::CosIntPrev, nullptr},
    {"SinIntCur", &AnalysisState::SinIntCur, nullptr},
    {"CosIntCur", &AnalysisState::CosIntCur, nullptr},
    {"B11", &AnalysisState::B11, nullptr},
    {"B12", &AnalysisState::B12, nullptr},
    {"B21", &AnalysisState::B21, nullptr},
    {"B22", &AnalysisState::B22, nullptr},
};
constexpr int kCoefficientCount = static_cast<int>(std::size(kAssignmentOrder));

// The running values and peaks that only the recurrence assigns.
double AnalysisState::*const kRunningFields[] = {&AnalysisState::CurDisp, &AnalysisState::CurVel,
                                                 &AnalysisState::CurAcc,  &AnalysisState::PrevDisp,
                                                 &AnalysisState::PrevVel, &AnalysisState::GMCur,
                                                 &AnalysisState::GMPrev,  &AnalysisState::PeakAcc,
                                                 &AnalysisState::PeakVel, &AnalysisState::PeakDisp};

// A value no analysis of these tests assigns.
constexpr double kUntouched = 123456.789;

void MarkUntouched(AnalysisState& state) {
  for (const FieldRef& f : kAssignmentOrder) {
    if (f.wide) state.*f.wide = kUntouched;
    if (f.narrow) state.*f.narrow = static_cast<float>(kUntouched);
  }
  for (auto field : kRunningFields) state.*field = kUntouched;
  // Earlier response series of another length, holding the marker.
  for (Series* s : {&state.Disp, &state.Vel, &state.Acc, &state.Time}) {
    s->Resize(3);
    for (std::int32_t i = 0; i < 3; ++i) (*s)[i] = kUntouched;
  }
}

bool IsUntouched(const AnalysisState& state, const FieldRef& f) {
  return f.wide ? state.*f.wide == kUntouched : state.*f.narrow == static_cast<float>(kUntouched);
}

std::string FailureOf(AnalysisState& state, const char* t, const char* damping, const char* dt) {
  return test::ErrorMessageOf([&] { RunAnalysis(state, t, damping, dt); });
}

// Each failure ends the analysis at its step: the series are resized, the fields before the
// failing assignment are replaced, the failing one and all after it keep what they held, and
// no peak texts come back.
TEST_F(NigamJenningsTest, FailuresEndTheAnalysisAtTheirStep) {
  const struct {
    const char *t, *damping, *dt;
    const char* message;
    int replaced;  // how many fields of kAssignmentOrder are replaced
  } cases[] = {
      {"abc", kDamping, kTimeStep, "'abc' is not a valid floating point value", 0},
      {"0", kDamping, kTimeStep, "Floating point division by zero", 0},
      {"1e400", kDamping, kTimeStep, "Floating point overflow", 0},  // T beyond 64 bits
      {kPeriod, " x ", kTimeStep, "' x ' is not a valid floating point value", 1},
      {kPeriod, kDamping, "", "'' is not a valid floating point value", 2},
      {"1e-200", kDamping, kTimeStep, "Floating point overflow", 3},        // Omega2
      {kPeriod, "1.2", kTimeStep, "Invalid floating point operation", 5},   // square root
      {kPeriod, "-1.2", kTimeStep, "Invalid floating point operation", 5},  // square root
      {kPeriod, "1", kTimeStep, "Invalid floating point operation", 10},    // A11 = 0/0
      {kPeriod, "-1", kTimeStep, "Invalid floating point operation", 10},   // A11 = 0/0
      {kPeriod, kDamping, "0", "Invalid floating point operation", 22},     // B11 = 0/0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("T='") + c.t + "' damping='" + c.damping + "' dt='" + c.dt + "'");
    AnalysisState state;
    SetRecord(state, {100, 200, -50, 0});
    MarkUntouched(state);
    EXPECT_EQ(FailureOf(state, c.t, c.damping, c.dt), c.message);

    for (Series* s : {&state.Disp, &state.Vel, &state.Acc, &state.Time}) {
      ASSERT_EQ(s->Length(), 6);
      for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ((*s)[i], kUntouched) << i;
      for (std::int32_t i = 3; i < 6; ++i) EXPECT_EQ((*s)[i], 0.0) << i;
    }
    for (int k = 0; k < kCoefficientCount; ++k) {
      const FieldRef& f = kAssignmentOrder[k];
      EXPECT_EQ(IsUntouched(state, f), k >= c.replaced) << f.name;
      EXPECT_TRUE(f.wide ? std::isfinite(state.*f.wide) : std::isfinite(state.*f.narrow)) << f.name;
    }
    for (auto field : kRunningFields) EXPECT_EQ(state.*field, kUntouched);
  }
}

// An analysis needs a record. Without one it stops once the coefficients are computed, before
// anything of the response changes and without reading beyond GM.
TEST_F(NigamJenningsTest, RefusesWithoutACompleteRecord) {
  const struct {
    std::int32_t gm_length, nstep;
    const char* message;
  } cases[] = {
      {0, 0, kNoRecordMessage},  // before any import
      {1, 0, kNoRecordMessage},
      {3, 5, kIncompleteRecordMessage},  // a failed import counted 5 lines, GM still holds 1
      {5, 5, kIncompleteRecordMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gm_length);
    AnalysisState state;
    MarkUntouched(state);
    state.GM.Resize(c.gm_length);
    state.Nstep = c.nstep;
    EXPECT_EQ(FailureOf(state, kPeriod, kDamping, kTimeStep), c.message);
    for (Series* s : {&state.Disp, &state.Vel, &state.Acc, &state.Time}) {
      ASSERT_EQ(s->Length(), c.nstep + 2);
      for (std::int32_t i = 0; i < std::min(3, s->Length()); ++i) EXPECT_EQ((*s)[i], kUntouched);
    }
    for (const FieldRef& f : kAssignmentOrder) EXPECT_FALSE(IsUntouched(state, f)) << f.name;
    for (auto field : kRunningFields) EXPECT_EQ(state.*field, kUntouched);
  }
  // GM of Nstep + 1 elements is enough: GM[Nstep + 1] is never read.
  AnalysisState state;
  state.GM.Resize(5);
  state.Nstep = 4;
  EXPECT_NO_THROW(RunAnalysis(state, kPeriod, kDamping, kTimeStep));
}

// Negative damping makes the response grow by e^(0.9 * w * dt) per step until it leaves the
// 64-bit range: the analysis ends with an overflow at the first assignment too large, the
// earlier steps written and nothing infinite stored.
TEST_F(NigamJenningsTest, GrowingResponseOverflows) {
  constexpr std::int32_t kSteps = 3000;
  std::vector<double> record(kSteps, 0.0);
  record[0] = 1;
  SetRecord(state_, record);
  EXPECT_EQ(FailureOf(state_, "0.1", "-0.9", "0.02"), "Floating point overflow");

  // k: the failing step, the last one whose time was written.
  std::int32_t k = kSteps;
  while (k > 1 && state_.Time[k] == 0) --k;
  ASSERT_GT(k, 100);
  ASSERT_LT(k, kSteps);
  for (Series* s : {&state_.Disp, &state_.Vel, &state_.Acc, &state_.Time}) {
    for (std::int32_t i = 0; i < s->Length(); ++i) ASSERT_TRUE(std::isfinite((*s)[i])) << i;
  }
  for (std::int32_t i = 2; i < k; ++i) ASSERT_NE(state_.Disp[i], 0) << i;
  EXPECT_EQ(state_.Disp[k], 0);
  EXPECT_EQ(state_.Vel[k], 0);
  EXPECT_EQ(state_.Acc[k], 0);
  EXPECT_EQ(state_.Disp[k + 1], 0);

  // The copies of step k were made; the peaks are those of steps 2 to k - 1.
  EXPECT_EQ(state_.PrevDisp, state_.Disp[k - 1]);
  EXPECT_EQ(state_.PrevVel, state_.Vel[k - 1]);
  EXPECT_EQ(state_.GMCur, 0.0);
  double peak_acc = 0, peak_vel = 0, peak_disp = 0;
  for (std::int32_t i = 2; i < k; ++i) {
    peak_acc = std::max(peak_acc, std::fabs(state_.Acc[i]));
    peak_vel = std::max(peak_vel, std::fabs(state_.Vel[i]));
    peak_disp = std::max(peak_disp, std::fabs(state_.Disp[i]));
  }
  EXPECT_EQ(state_.PeakAcc, peak_acc);
  EXPECT_EQ(state_.PeakVel, peak_vel);
  EXPECT_EQ(state_.PeakDisp, peak_disp);

  // Which assignment of step k failed: each field before it holds its new value, the failing
  // one still holds the value of step k - 1.
  const long double prev_disp = state_.PrevDisp, prev_vel = state_.PrevVel;
  const long double disp = (state_.A12 * prev_vel + state_.A11 * prev_disp);
  const long double vel = (state_.A22 * prev_vel + state_.A21 * prev_disp);
  const bool disp_fits = std::fabs(disp) <= DBL_MAX;
  if (!disp_fits) {
    EXPECT_EQ(state_.CurDisp, state_.Disp[k - 1]);
    EXPECT_EQ(state_.CurVel, state_.Vel[k - 1]);
  } else {
    EXPECT_EQ(state_.CurDisp, static_cast<double>(disp));
    if (std::fabs(vel) > DBL_MAX) {
      EXPECT_EQ(state_.CurVel, state_.Vel[k - 1]);
    } else {
      EXPECT_EQ(state_.CurVel, static_cast<double>(vel));
    }
  }
  EXPECT_EQ(state_.CurAcc, state_.Acc[k - 1]);
  for (auto field : kRunningFields) {
    EXPECT_TRUE(std::isfinite(state_.*field));
  }
}

// The analysis asks whether to go on between blocks of 262,144 steps (for Ctrl+C in the Python
// module): a no stops it; always yes gives the histories of an analysis never asked.
TEST_F(NigamJenningsTest, KeepGoingIsAskedBetweenBlocksAndCanStop) {
  std::vector<double> samples(600000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(0.01 * i);
  SetRecord(state_, samples);
  RunAnalysis(state_, kPeriod, kDamping, kTimeStep);
  const double peak = state_.PeakDisp, last = state_.Disp[state_.Nstep];
  int asked = 0;
  RunAnalysis(state_, kPeriod, kDamping, kTimeStep, [&] { return ++asked > 0; });
  EXPECT_EQ(asked, 2);  // steps 2 to 600000: three blocks
  EXPECT_EQ(state_.PeakDisp, peak);
  EXPECT_EQ(state_.Disp[state_.Nstep], last);
  asked = 0;
  EXPECT_THROW(RunAnalysis(state_, kPeriod, kDamping, kTimeStep, [&] { return ++asked < 1; }),
               AnalysisStopped);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace nj
