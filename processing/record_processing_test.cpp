#include "processing/record_processing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "measures/peak_motion.h"
#include "processing/scipy_reference_test.h"
#include "testing/test_support.h"

namespace nj::processing {
namespace {

using namespace test_reference;

bool Mentions(const std::vector<std::string>& notes, const std::string& words) {
  for (const std::string& n : notes)
    if (n.find(words) != std::string::npos) return true;
  return false;
}

// auto pads: 1.5·n/fc in total, half each side rounded half up (n = 4, fc = 0.1 Hz: 30 s each);
// a given total split the same way.
TEST(RecordProcessing, PadLengths) {
  ProcessingOptions o;
  o.highpass = 0.1;
  EXPECT_EQ(PadSamples(o, 0.01), (std::pair<std::size_t, std::size_t>{3000, 3000}));
  o.highpass.reset();
  o.lowpass = 20;
  o.order = 2;  // 0.15 s in total, 0.075 s each: 7.5 samples at 0.01 s, rounded up to 8
  EXPECT_EQ(PadSamples(o, 0.01), (std::pair<std::size_t, std::size_t>{8, 8}));
  o.pad = PadKind::kSeconds;
  o.pad_seconds = 0.75;  // 0.375 s each: 1.5 samples of 0.25 s, halves up
  EXPECT_EQ(PadSamples(o, 0.25), (std::pair<std::size_t, std::size_t>{2, 2}));
  o.pad_seconds = 0.625;  // 1.25 samples
  EXPECT_EQ(PadSamples(o, 0.25), (std::pair<std::size_t, std::size_t>{1, 1}));
  o.pad = PadKind::kNone;
  EXPECT_EQ(PadSamples(o, 0.25), (std::pair<std::size_t, std::size_t>{0, 0}));
}

// The whole chain of a raw record: demean, taper, auto pads kept, high-pass, disp6-rest, against
// SciPy's filter over the same padded, tapered record; velocity and displacement from rest.
TEST(RecordProcessing, HighPassWithPadsKeptAgreesWithScipy) {
  test::ScopedTempDir dir;
  const double dt = 0.01;
  const std::vector<double> raw = Synthetic(3000, dt);
  ProcessingOptions o;
  o.demean = true;
  o.taper = 1;
  o.highpass = 0.2;
  o.order = 4;
  const ProcessedRecord r = ProcessRecord(raw, dt, o);
  EXPECT_EQ(r.pad_before, 1500u);
  EXPECT_EQ(r.first_index, -1500);
  ASSERT_EQ(r.acceleration.size(), 3000u + 3000u);
  // The same steps by hand: the mean, then the taper ½(1 − cos(πi/m)) over m = 100 samples.
  long double sum = 0;
  for (double x : raw) sum += x;
  std::vector<double> tapered(raw);
  for (double& x : tapered) x -= static_cast<double>(sum / raw.size());
  for (std::size_t i = 0; i < 100; ++i) {
    const double w = 0.5 * (1 - std::cos(3.14159265358979323846 * i / 100));
    tapered[i] *= w;
    tapered[tapered.size() - 1 - i] *= w;
  }
  WriteValues(dir.File("in.txt"), tapered);
  ASSERT_TRUE(RunReference(dir, "filter highpass 4 0.2 0 0.01 1500 1500 " + dir.File("in.txt") +
                                    " " + dir.File("out.txt") + "\n" + "integrate 0.01 " +
                                    dir.File("out.txt") + " " + dir.File("motion.txt") + "\n"));
  const std::vector<double> expected = ReadValues(dir.File("out.txt"));
  ASSERT_EQ(expected.size(), r.acceleration.size());
  double worst = 0;
  for (std::size_t i = 0; i < expected.size(); ++i)
    worst = std::fmax(worst, std::fabs(expected[i] - r.acceleration[i]));
  EXPECT_LE(worst, 1e-10 * Peak(raw));
  // Integration: NumPy's cumulative sums of the same step formulas, on SciPy's output.
  const std::vector<double> motion = ReadValues(dir.File("motion.txt"));
  ASSERT_EQ(motion.size(), 2 * expected.size());
  double worst_v = 0, worst_d = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    worst_v = std::fmax(worst_v, std::fabs(motion[2 * i] - r.velocity[i]));
    worst_d = std::fmax(worst_d, std::fabs(motion[2 * i + 1] - r.displacement[i]));
  }
  EXPECT_LE(worst_v, 1e-9 * Peak(r.velocity));
  EXPECT_LE(worst_d, 1e-9 * Peak(r.displacement));
  EXPECT_TRUE(Mentions(r.notes, "Mean removed"));
  EXPECT_TRUE(Mentions(r.notes, "Cosine taper: 1 s (100 samples) at each end"));
  EXPECT_TRUE(Mentions(r.notes, "Zero pads: 1500 samples (15 s) before and 1500 after"));
  EXPECT_TRUE(Mentions(r.notes, "Butterworth high-pass 0.2 Hz, order 4"));
}

// The integration from rest is exact for a record linear between samples: a = 1 gives v = t and
// d = t²/2; a ramp a = t gives v = t²/2, d = t³/6 at the samples.
TEST(RecordProcessing, IntegrationIsExactForPiecewiseLinearRecords) {
  const double dt = 0.25;
  std::vector<double> one(9, 1.0), ramp(9);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = i * dt;
  ProcessingOptions none;
  none.pad = PadKind::kNone;
  const ProcessedRecord a = ProcessRecord(one, dt, none), b = ProcessRecord(ramp, dt, none);
  for (std::size_t i = 0; i < 9; ++i) {
    const double t = i * dt;
    EXPECT_EQ(a.velocity[i], t);
    EXPECT_EQ(a.displacement[i], t * t / 2);
    EXPECT_DOUBLE_EQ(b.velocity[i], t * t / 2);
    EXPECT_DOUBLE_EQ(b.displacement[i], t * t * t / 6);
  }
}

// With disp6-rest after a high-pass the processed record ends at rest.
TEST(RecordProcessing, Disp6RestAfterTheFilterEndsAtRest) {
  ProcessingOptions o;
  o.highpass = 0.1;
  o.baseline = {BaselineKind::kDisp6Rest};
  const ProcessedRecord r = ProcessRecord(Synthetic(5000, 0.01), 0.01, o);
  EXPECT_LE(std::fabs(r.velocity.back()), 1e-10 * Peak(r.velocity));
  EXPECT_LE(std::fabs(r.displacement.back()), 1e-10 * Peak(r.displacement));
}

TEST(RecordProcessing, StrippedPadsAndTheirNote) {
  ProcessingOptions o;
  o.highpass = 0.5;
  o.strip_pads = true;
  const std::vector<double> raw = Synthetic(1000, 0.01);
  const ProcessedRecord r = ProcessRecord(raw, 0.01, o);
  EXPECT_EQ(r.acceleration.size(), raw.size());
  EXPECT_EQ(r.first_index, 0);
  EXPECT_EQ(r.pad_before, 0u);
  EXPECT_TRUE(Mentions(r.notes, "Zero pads stripped after the filter (600 samples before"));
  EXPECT_TRUE(Mentions(r.notes, "multiply their drift"));
  // The figures: the filtered record's PGD with and without its pads, integrated here.
  ProcessingOptions kept = o;
  kept.strip_pads = false;
  const ProcessedRecord padded = ProcessRecord(raw, 0.01, kept);
  char figures[120];
  std::snprintf(figures, sizeof figures,
                "the filtered record's PGD without them is %.6g times that with them",
                Peak(r.displacement) / Peak(padded.displacement));
  EXPECT_TRUE(Mentions(r.notes, figures)) << r.notes[1];
  EXPECT_EQ(r.velocity[0], 0);
}

// Linear interpolation is exact for the record taken as linear between samples; a coarser step
// without a low-pass below its Nyquist frequency is said.
TEST(RecordProcessing, Resampling) {
  std::vector<double> ramp(101);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = 2.0 * i - 30;
  const auto [fine, first] = Resample(ramp, 0.01, 0, 0.004);
  ASSERT_EQ(fine.size(), 251u);
  EXPECT_EQ(first, 0);
  for (std::size_t k = 0; k < fine.size(); ++k) EXPECT_NEAR(fine[k], 0.8 * k - 30, 1e-12);
  // A padded record keeps t = 0 on the new grid: 3 samples before at 0.01 s (−0.03 s) give
  // one at −0.02 s at 0.02 s; the last, at 0.06 s, stays.
  std::vector<double> padded(10);
  for (std::size_t i = 0; i < padded.size(); ++i) padded[i] = (static_cast<double>(i) - 3) * 0.01;
  const auto [coarse, start] = Resample(padded, 0.01, -3, 0.02);
  EXPECT_EQ(start, -1);
  ASSERT_EQ(coarse.size(), 5u);
  for (std::size_t k = 0; k < coarse.size(); ++k) EXPECT_NEAR(coarse[k], (k - 1.0) * 0.02, 1e-15);

  ProcessingOptions o;
  o.pad = PadKind::kNone;
  o.resample_dt = 0.02;
  const ProcessedRecord r = ProcessRecord(ramp, 0.01, o);
  EXPECT_EQ(r.dt, 0.02);
  EXPECT_TRUE(Mentions(r.notes,
                       "Resampled from dt 0.01 s to 0.02 s by linear interpolation (51 "
                       "samples); coarser without a low-pass below its Nyquist frequency "
                       "25 Hz"));
  o.lowpass = 20;
  o.order = 2;
  EXPECT_FALSE(Mentions(ProcessRecord(Synthetic(200, 0.01), 0.01, o).notes, "aliasing"));
}

TEST(RecordProcessing, RefusalsGiveTheFigures) {
  const std::vector<double> x = Synthetic(300, 0.01);
  auto message = [&](auto change) {
    ProcessingOptions o;
    change(o);
    return test::ErrorMessageOf([&] { ProcessRecord(x, 0.01, o); });
  };
  EXPECT_EQ(message([](ProcessingOptions& o) { o.highpass = 1, o.order = 9; }),
            "The filter order must be from 1 to 8, not 9");
  EXPECT_EQ(message([](ProcessingOptions& o) { o.lowpass = 60; }),
            "The low-pass corner 60 Hz must be above 0 and below the Nyquist frequency 50 Hz (dt "
            "0.01 s)");
  EXPECT_EQ(message([](ProcessingOptions& o) { o.highpass = NAN; }),
            "The high-pass corner nan Hz must be above 0 and below the Nyquist frequency 50 Hz "
            "(dt 0.01 s)");
  EXPECT_EQ(message([](ProcessingOptions& o) { o.highpass = 2, o.lowpass = 1; }),
            "The high-pass corner 2 Hz must be below the low-pass corner 1 Hz");
  EXPECT_EQ(message([](ProcessingOptions& o) { o.highpass = 0.1, o.pad = PadKind::kNone; }),
            "The record lasts 2.99 s with its pads, shorter than the 10 s period of the high-pass "
            "corner 0.1 Hz");
  EXPECT_EQ(message([](ProcessingOptions& o) { o.taper = 2; }),
            "A taper of 2 s at each end needs at least 400 samples; the record has 300 (2.99 s)");
  EXPECT_EQ(message([](ProcessingOptions& o) { o.taper = 1e300; }),
            "A taper of 1E300 s at each end needs at least 2E302 samples; the record has 300 "
            "(2.99 s)");
  EXPECT_EQ(message([](ProcessingOptions& o) { o.resample_dt = 1e-300; }),
            "The record would have 2.99E300 samples with its pads (or resampled), more than "
            "30000000");
  EXPECT_EQ(message([](ProcessingOptions& o) { o.pad = PadKind::kSeconds, o.pad_seconds = -1; }),
            "The pad length must be 0 s or more, not -1 s");
  EXPECT_EQ(message([](ProcessingOptions& o) { o.pad = PadKind::kSeconds, o.pad_seconds = 1e9; }),
            "The record would have 100000000000 samples with its pads (or resampled), more than "
            "30000000");
  const std::vector<double> bad = {1, NAN};
  EXPECT_FALSE(test::ErrorMessageOf([&] { ProcessRecord(bad, 0.01, {}); }) == "(no error)");
}

}  // namespace
}  // namespace nj::processing
