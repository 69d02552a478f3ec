/*
 * Checks how field texts become spectrum settings, or a note when one cannot be used. Most tests
 * start from a full set of valid texts, change the fields in question and compare the dampings,
 * periods or note exactly. The decimal separator is shared state that the reading depends on, so
 * the fixture sets it around each test.
 */
#include "presentation/spectrum_inputs.h"

#include <gtest/gtest.h>

#include "platform/format_settings.h"
#include "spectra/spectrum.h"

namespace nj {
namespace {

class SpectrumInputs : public ::testing::Test {
 protected:
  // Set before and after, so that the test that switches to a decimal comma cannot affect others,
  // whatever order they run in.
  void SetUp() override { SetDecimalSeparator("."); }
  void TearDown() override { SetDecimalSeparator("."); }

  // The window's starting texts.
  static SpectrumTexts Defaults() {
    // The further dampings stay empty and the spacing keeps its logarithmic default, so a test
    // states only what it changes.
    SpectrumTexts texts;
    texts.dt = "0.02";
    texts.damping = "0.05";
    texts.scale = "1000";
    texts.period_from = "0.01";
    texts.period_to = "10";
    texts.period_count = "200";
    return texts;
  }
};

TEST_F(SpectrumInputs, StartingTextsGiveTheLogGridOfTheSpectrumProgram) {
  const SpectrumReading reading = ReadSpectrumTexts(Defaults());
  ASSERT_TRUE(reading.settings) << reading.note;
  EXPECT_EQ(reading.note, "");
  EXPECT_EQ(reading.settings->dt, 0.02);
  EXPECT_EQ(reading.settings->scale, 1000);
  // The empty text of further dampings adds no entry.
  EXPECT_EQ(reading.settings->dampings, std::vector<double>{0.05});
  // The same periods as nj-sdof-spectrum --periods 0.01:10:200.
  EXPECT_EQ(reading.settings->periods, LogSpacedPeriods(0.01, 10, 200));
}

TEST_F(SpectrumInputs, FurtherDampingsFollowEdit3sInTheOrderTyped) {
  SpectrumTexts texts = Defaults();
  // Mixes every separator, with blanks at both ends and doubled ones inside; none of these may
  // produce an entry. The 0 stays last because the list is not sorted.
  texts.more_dampings = " 0.02  0.10;0.2, 0 ";
  const SpectrumReading reading = ReadSpectrumTexts(texts);
  ASSERT_TRUE(reading.settings) << reading.note;
  EXPECT_EQ(reading.settings->dampings, (std::vector<double>{0.05, 0.02, 0.1, 0.2, 0}));
}

TEST_F(SpectrumInputs, DecimalCommaReadsAndNoLongerSeparates) {
  SetDecimalSeparator(",");
  SpectrumTexts texts = Defaults();
  texts.dt = "0,02";
  texts.damping = "0,05";
  // Only the blank separates here. If the commas did too, this would read as four numbers: 0, 02,
  // 0 and 1.
  texts.more_dampings = "0,02 0,1";
  texts.period_from = "0,01";
  const SpectrumReading reading = ReadSpectrumTexts(texts);
  ASSERT_TRUE(reading.settings) << reading.note;
  EXPECT_EQ(reading.settings->dt, 0.02);
  EXPECT_EQ(reading.settings->dampings, (std::vector<double>{0.05, 0.02, 0.1}));
}

TEST_F(SpectrumInputs, LinearSpacingMayStartAtZero) {
  SpectrumTexts texts = Defaults();
  texts.spacing = PeriodSpacing::kLinear;
  // The same start is refused with logarithmic spacing.
  texts.period_from = "0";
  texts.period_to = "2";
  texts.period_count = "5";
  const SpectrumReading reading = ReadSpectrumTexts(texts);
  ASSERT_TRUE(reading.settings) << reading.note;
  EXPECT_EQ(reading.settings->periods, (std::vector<double>{0, 0.5, 1, 1.5, 2}));
  // Steps that are not exact in binary: each period rounded once from extended precision.
  const std::vector<double> tenths = PeriodGrid(0, 1, 11, PeriodSpacing::kLinear);
  // Compared exactly on purpose: in double arithmetic 3 * 0.1 gives 0.30000000000000004, which
  // would fail.
  EXPECT_EQ(tenths[3], 0.3);
  EXPECT_EQ(tenths[7], 0.7);
}

TEST_F(SpectrumInputs, EachUnreadableFieldIsNamedInTheNote) {
  // The member pointer picks the one field a row replaces. All others keep valid texts, so the
  // note can only come from that field. A text that does not read as a finite number is quoted in
  // its note, while a number out of range appears without quotes. The row with 0.001 is measured
  // against the default start of 0.01.
  struct Case {
    std::string SpectrumTexts::*field;
    const char* text;
    const char* note;
  } cases[] = {
      {&SpectrumTexts::dt, "abc", "时间间隔 dt(sec): \"abc\" 不是数字 is not a number"},
      {&SpectrumTexts::dt, "", "时间间隔 dt(sec): \"\" 不是数字 is not a number"},
      {&SpectrumTexts::dt, "0",
       "时间间隔 dt(sec): 0 不是大于 0 的时间间隔 is not a time step greater than 0"},
      {&SpectrumTexts::dt, "-0.02",
       "时间间隔 dt(sec): -0.02 不是大于 0 的时间间隔 is not a time step greater than 0"},
      {&SpectrumTexts::dt, "1e400", "时间间隔 dt(sec): \"1e400\" 不是数字 is not a number"},
      {&SpectrumTexts::damping, "5%", "阻尼比 Damping: \"5%\" 不是数字 is not a number"},
      {&SpectrumTexts::damping, "1",
       "阻尼比 Damping: 1 不是 0 到 1（不含 1）的阻尼比 is not a damping ratio from 0 up to (not "
       "including) 1"},
      {&SpectrumTexts::scale, "1,000", "地震波放大系数: \"1,000\" 不是数字 is not a number"},
      {&SpectrumTexts::more_dampings, "0.02 abc",
       "更多阻尼比 More dampings: \"abc\" 不是数字 is not a number"},
      {&SpectrumTexts::more_dampings, "-0.1",
       "更多阻尼比 More dampings: -0.1 不是 0 到 1（不含 1）的阻尼比 is not a damping ratio from 0 "
       "up to (not including) 1"},
      {&SpectrumTexts::period_from, "0",
       "周期起点 Periods from: 0 不是大于 0 的周期 is not a period greater than 0 (对数轴 a "
       "logarithmic axis starts above 0)"},
      {&SpectrumTexts::period_from, "x", "周期起点 Periods from: \"x\" 不是数字 is not a number"},
      {&SpectrumTexts::period_to, "0.001",
       "周期终点 Periods to: 0.001 不大于 is not greater than 0.01"},
      {&SpectrumTexts::period_count, "2.5",
       "周期个数 Number of periods: 2.5 不是 2 到 10000 的整数 is not a whole number from 2 to "
       "10000"},
      {&SpectrumTexts::period_count, "1",
       "周期个数 Number of periods: 1 不是 2 到 10000 的整数 is not a whole number from 2 to "
       "10000"},
      {&SpectrumTexts::period_count, "10001",
       "周期个数 Number of periods: 10001 不是 2 到 10000 的整数 is not a whole number from 2 to "
       "10000"},
  };
  for (const Case& c : cases) {
    SpectrumTexts texts = Defaults();
    texts.*c.field = c.text;
    const SpectrumReading reading = ReadSpectrumTexts(texts);
    EXPECT_FALSE(reading.settings) << c.text;
    // The whole note is compared, so a change to a caption or message in the code must be made
    // here as well.
    EXPECT_EQ(reading.note, c.note);
  }
}

TEST_F(SpectrumInputs, MarkerPeriod) {
  EXPECT_EQ(ReadMarkerPeriod("1.9264").period, 1.9264);
  // Holds only if a value is present and equals 0; an empty result would not compare equal.
  EXPECT_EQ(ReadMarkerPeriod("0").period, 0.0);
  const MarkerReading negative = ReadMarkerPeriod("-1");
  EXPECT_FALSE(negative.period);
  EXPECT_EQ(negative.note,
            "结构周期T(sec): -1 不是 0 s 或以上的周期 is not a period of 0 s or more");
  // The whole text has to be a number: the readable start "1.9" is not taken on its own.
  const MarkerReading text = ReadMarkerPeriod("1.9.2");
  EXPECT_FALSE(text.period);
  EXPECT_EQ(text.note, "结构周期T(sec): \"1.9.2\" 不是数字 is not a number");
}

}  // namespace
}  // namespace nj
