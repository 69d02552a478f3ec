#include "spectra/spectrum_work.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/error.h"
#include "spectra/rotd_spectrum.h"
#include "spectra/spectrum.h"

namespace nj {
namespace {

SpectrumOptions Peer(double dt, std::vector<double> dampings) {
  SpectrumOptions o;
  o.dt = dt;
  o.periods.assign(kPeerPeriods.begin(), kPeerPeriods.end());
  o.dampings = std::move(dampings);
  return o;
}

// PEER's periods at dt 0.02 s: the 38 periods up to 0.2 s take ceil(0.2 / T) sub-steps each
// (20 for 0.01 s, ..., 1 for 0.2 s), 206 in all, the other 73 one each: 244 a step. At 0.005 s,
// 131.
TEST(SpectrumWork, OscillatorStepsOfEachKindOfComputation) {
  const std::uint64_t steps = 7499;
  SpectrumOptions o = Peer(0.02, {0.02, 0.05});
  EXPECT_EQ(EstimateSpectrumWork(7500, o, SpectrumKind::kComponent).oscillator_steps,
            steps * 244 * 2);
  EXPECT_EQ(EstimateSpectrumWork(7500, o, SpectrumKind::kRotD).oscillator_steps,
            steps * 244 * 2 * 2);
  o.refinement = Refinement::kOff;
  EXPECT_EQ(EstimateSpectrumWork(7500, o, SpectrumKind::kComponent).oscillator_steps,
            steps * 111 * 2);
  o.refinement = Refinement::kAuto;
  o.method = SpectrumMethod::kClassic;  // never refined
  EXPECT_EQ(EstimateSpectrumWork(7500, o, SpectrumKind::kComponent).oscillator_steps,
            steps * 111 * 2);
  EXPECT_EQ(
      EstimateSpectrumWork(10'000'000, Peer(0.005, {0.05}), SpectrumKind::kRotD).oscillator_steps,
      9'999'999ull * 131 * 2);
  // No steps in a record of one sample; the results still take their room.
  const SpectrumWork one = EstimateSpectrumWork(1, o, SpectrumKind::kComponent);
  EXPECT_EQ(one.oscillator_steps, 0u);
  EXPECT_GE(one.result_bytes, 222 * sizeof(SpectrumValues));
  EXPECT_GE(EstimateSpectrumWork(1, o, SpectrumKind::kRotD).result_bytes, 222 * sizeof(RotDValues));
}

TEST(SpectrumWork, FiguresSaturateInsteadOfWrapping) {
  SpectrumOptions o = Peer(10, std::vector<double>(1000, 0.05));
  o.periods.assign(100000, 1e-5);  // kMostSubSteps + 1 sub-steps each
  const SpectrumWork w =
      EstimateSpectrumWork(std::numeric_limits<std::size_t>::max(), o, SpectrumKind::kRotD);
  EXPECT_EQ(w.oscillator_steps, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(SpectrumWorkExcess(w),
            "The spectrum needs 1.84e+19 oscillator steps, more than the limit of 1e+10: fewer "
            "samples, periods or dampings, or a longer shortest period");
}

// Too much work or memory is refused before it starts, by the estimate and by the computations
// themselves, with the figure.
TEST(SpectrumWork, RefusedBeyondTheLimits) {
  const std::vector<double> record(200'000, 0.1);
  SpectrumOptions short_period;
  short_period.dt = 0.01;
  short_period.periods = {0.0000011};  // 90,910 sub-steps a step
  short_period.dampings = {0.05};
  const std::string steps_message =
      "The spectrum needs 1.82e+10 oscillator steps, more than the limit of 1e+10: fewer "
      "samples, periods or dampings, or a longer shortest period";
  EXPECT_EQ(SpectrumWorkExcess(
                EstimateSpectrumWork(record.size(), short_period, SpectrumKind::kComponent)),
            steps_message);
  try {
    ComputeSpectrum(record, short_period);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), steps_message);
  }
  // A pair counts both components: half the record each is refused as a pair only.
  const std::vector<double> half(100'001, 0.1);
  EXPECT_NO_THROW(CheckSpectrumInput(half, short_period));
  try {
    ComputeRotDSpectrum(half, half, short_period);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), steps_message);
  }

  // A million periods at a hundred dampings: 1e8 results of 64 bytes each, past 1 GiB.
  SpectrumOptions many;
  many.dt = 0.02;
  many.periods = LogSpacedPeriods(0.1, 1, 1'000'000);
  many.dampings.assign(100, 0.05);
  const SpectrumWork w = EstimateSpectrumWork(3, many, SpectrumKind::kComponent);
  EXPECT_GE(w.Bytes(), 100'000'000 * sizeof(SpectrumValues));
  const std::string excess = SpectrumWorkExcess(w);
  EXPECT_EQ(excess.rfind("The spectrum needs ", 0), 0u) << excess;
  EXPECT_NE(excess.find(" MiB of memory, more than the limit of 1024 MiB: fewer periods or "
                        "dampings"),
            std::string::npos)
      << excess;
  EXPECT_THROW(ComputeSpectrum(std::vector<double>{1, 2, 3}, many), Error);
}

TEST(SpectrumWork, PeerSpectraOfLongRecordsAreWithinTheLimits) {
  EXPECT_EQ(SpectrumWorkExcess(EstimateSpectrumWork(1'000'000, Peer(0.02, {0.02, 0.05, 0.1}),
                                                    SpectrumKind::kComponent)),
            "");
  EXPECT_EQ(SpectrumWorkExcess(
                EstimateSpectrumWork(10'000'000, Peer(0.005, {0.05}), SpectrumKind::kRotD)),
            "");
}

// Never an infinite or NaN number in a result: a time step so long that a peak's time leaves
// the double range, or a projection of two huge components, is an error.
TEST(SpectrumResults, NeverInfiniteNorNaN) {
  SpectrumOptions o;
  o.dt = 1e308;
  o.dampings = {0.05};
  o.refinement = Refinement::kOff;
  for (double period : {0.0, 1.0}) {
    o.periods = {period};
    try {
      const Spectrum s = ComputeSpectrum(std::vector<double>{0, 0, 1, 0.5}, o);
      ADD_FAILURE() << "no error at " << period << ": time_SA " << s.values[0].time_SA;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("The time of a peak, ", 0), 0u) << e.what();
    }
  }
  try {
    SampleTime(3, 1e308, 1);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(),
                 "The time of a peak, 3 steps of 1e+308 s, is beyond the range of a double");
  }

  SpectrumOptions rigid;
  rigid.dt = 0.01;
  rigid.periods = {0};
  rigid.dampings = {0.05};
  const std::vector<double> huge = {0, 1.7e308};
  EXPECT_THROW(ComputeRotDSpectrum(huge, huge, rigid), Error);
  // Opposite signs: no projection is past the range (the largest, 1.2e308 * sqrt(2), at 135
  // degrees), but the two middle peaks add up beyond it.
  const RotDSpectrum r =
      ComputeRotDSpectrum(std::vector<double>{0, 1.2e308}, std::vector<double>{0, -1.2e308}, rigid);
  EXPECT_EQ(r.values[0].PSA_RotD50, 1.2e308);  // the peaks at 0 and 90 degrees
  EXPECT_GT(r.values[0].PSA_RotD100, 1.69e308);
}

}  // namespace
}  // namespace nj
