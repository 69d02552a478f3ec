/*
 * Follows the processing window's data through its three stages without opening a window: texts
 * into options, samples into a view with its figures, and a view into a record. The first test
 * needs no samples and also covers the messages for fields that do not read. The other two compute
 * a real view from short records whose results can be worked by hand, so they exercise the engine
 * as well as the view.
 */
#include "presentation/processing_view.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

// Every text set here differs from its default, so a field that was not read would show in the
// options.
TEST(ProcessingViewTest, FieldsReadIntoTheEnginesOptions) {
  ProcessingTexts texts;
  texts.taper = "0.5";
  texts.pad = "12";
  texts.highpass = "0.05";
  texts.lowpass = "25";
  texts.order = "2";
  texts.baseline = "poly:2";
  const ProcessingReading reading = ReadProcessingTexts(texts);
  ASSERT_TRUE(reading.options) << reading.note;
  const auto& o = *reading.options;
  EXPECT_TRUE(o.demean);
  EXPECT_EQ(o.taper, 0.5);
  EXPECT_EQ(o.pad, processing::PadKind::kSeconds);
  EXPECT_EQ(o.pad_seconds, 12);
  EXPECT_EQ(o.highpass, 0.05);
  EXPECT_EQ(o.lowpass, 25);
  EXPECT_EQ(o.order, 2);
  EXPECT_EQ(o.baseline.kind, processing::BaselineKind::kPolynomial);
  EXPECT_EQ(o.baseline.degree, 2);

  texts = ProcessingTexts{};
  // A single space counts as blank, so the default corner of 0.1 gives way to no filter.
  texts.highpass = " ";
  texts.pad = "0";
  const ProcessingReading plain = ReadProcessingTexts(texts);
  ASSERT_TRUE(plain.options);
  EXPECT_FALSE(plain.options->highpass.has_value());
  EXPECT_EQ(plain.options->pad, processing::PadKind::kNone);
  EXPECT_EQ(plain.options->baseline.kind, processing::BaselineKind::kDisp6Rest);

  // Each case spoils one field of otherwise default texts, so the note can come from that field
  // alone. The lambdas capture nothing, which lets them convert to plain function pointers.
  struct Bad {
    void (*set)(ProcessingTexts&);
    const char* note;
  };
  const Bad bad[] = {
      {[](ProcessingTexts& t) { t.highpass = "x"; },
       "高通 High-pass: \"x\" 不是数字 is not a number"},
      {[](ProcessingTexts& t) { t.order = "2.5"; },
       "阶数 Order: 2.5 不是 1 到 8 的整数 is not a whole number from 1 to 8"},
      {[](ProcessingTexts& t) { t.order = "9"; },
       "阶数 Order: 9 不是 1 到 8 的整数 is not a whole number from 1 to 8"},
      {[](ProcessingTexts& t) { t.baseline = "disp7"; },
       "基线 Baseline: \"disp7\" 不是 is not none, mean, poly:D (D 0 to 3), disp6 or disp6-rest"},
  };
  for (const Bad& b : bad) {
    ProcessingTexts t;
    b.set(t);
    const ProcessingReading r = ReadProcessingTexts(t);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.note, b.note);
  }
}

TEST(ProcessingViewTest, FiguresOfAHandWorkedRecord) {
  // a = 0, 1, 0 at dt 1 s, nothing done: v = 0, 1/2, 1 and d = 0, 1/6, 1 (exact for the
  // record linear between samples: d1 = h²(2a0 + a1)/6, d2 = d1 + h·v1 + h²(2a1 + a2)/6).
  processing::ProcessingOptions none;
  // Only the pads are switched off, so the expected figures rely on the other default options
  // leaving the samples alone. Removing the mean of 1/3, for instance, would turn the peak of 1
  // into 2/3.
  none.pad = processing::PadKind::kNone;
  const std::vector<double> samples = {0, 1, 0};
  const ProcessingView view = ComputeProcessingView(samples, 1, none);
  EXPECT_EQ(view.raw_velocity, (std::vector<double>{0, 0.5, 1}));
  // Only the end value is compared exactly; the middle one, 1/6, has no exact double.
  EXPECT_EQ(view.raw_displacement[2], 1);
  EXPECT_EQ(view.raw_time, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(ProcessingFiguresText(view, AccelerationUnit::kMetrePerSecondSquared),
            "PGA 峰值加速度: 1 → 1 m/s²\n"
            "PGV 峰值速度: 1 → 1 m/s\n"
            "PGD 峰值位移: 1 → 1 m\n"
            "终速度 Final velocity: 1 m/s   终位移 Final displacement: 1 m");
  // |X(f)|·dt of 0, 1, 0: 1 at every frequency.
  EXPECT_EQ(view.raw_fourier.amplitude, (std::vector<double>{1, 1}));
}

TEST(ProcessingViewTest, TheProcessedRecordSaysItIsProcessedAndHow) {
  Record source;
  source.samples = {0.1L, 0.3L, -0.2L, 0.1L, 0.0L, 0.2L, -0.1L, 0.05L};
  source.format = "PEER NGA-West2 (.AT2)";
  source.station = "SYL";
  source.notes = {"a reader's note"};
  processing::ProcessingOptions demean;
  demean.demean = true;
  demean.pad = processing::PadKind::kNone;
  // The record holds long double samples while the view takes double, so they are narrowed first
  // and the expected values below start from the same doubles.
  const std::vector<double> samples(source.samples.begin(), source.samples.end());
  const ProcessingView view = ComputeProcessingView(samples, 0.01, demean);
  const Record record = ProcessedAsRecord(source, view, AccelerationUnit::kG);
  ASSERT_EQ(record.samples.size(), samples.size());
  // The mean (0.05625) removed: each sample as double arithmetic gives it.
  double mean = 0;
  // The sum is 0.45 over 8 samples, so the first sample, 0.1, should become 0.04375.
  for (double s : samples) mean += s;
  mean /= samples.size();
  for (std::size_t i = 0; i < samples.size(); ++i)
    EXPECT_NEAR(static_cast<double>(record.samples[i]), samples[i] - mean, 1e-15);
  EXPECT_EQ(record.dt, 0.01);
  EXPECT_EQ(record.unit, AccelerationUnit::kG);
  EXPECT_EQ(record.station, "SYL");
  EXPECT_EQ(record.format, "PEER NGA-West2 (.AT2), 已处理 processed");
  // One note from the processing and one from the source.
  ASSERT_EQ(record.notes.size(), 2u);
  // rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(record.notes[0].rfind("已处理 Processed: ", 0), 0u) << record.notes[0];
  // Sizes are in bytes. More than four bytes after the prefix shows that text follows it, without
  // fixing the engine's wording.
  EXPECT_GT(record.notes[0].size(), std::string("已处理 Processed: ").size() + 4);
  EXPECT_EQ(record.notes[1], "a reader's note");
}

}  // namespace
}  // namespace nj
