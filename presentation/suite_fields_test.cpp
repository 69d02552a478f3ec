// The suite window's fields as the engine's options: lists and numbers as typed, the boxes'
// items, the rules between fields, and the settings line in the program's terms.
#include "presentation/suite_fields.h"

#include <gtest/gtest.h>

#include <limits>

#include "testing/test_support.h"

namespace nj {
namespace {

TEST(SuiteFieldsTest, ListsAndNumbersAsTyped) {
  // Each case sets the decimal separator, because it decides what a comma means: "1,0.5" is two
  // items with '.', while "1,5;0,5" is 1.5 and 0.5 with ','.
  const struct Case {
    const char* separator;
    const char* text;
    bool reads;
    std::vector<double> values;
  } cases[] = {
      {".", "1.0", true, {1.0}},
      {".", " 1 0.5 ", true, {1.0, 0.5}},
      {".", "1;0.5", true, {1.0, 0.5}},
      {".", "1,0.5", true, {1.0, 0.5}},
      {".", "1\t0.5", true, {1.0, 0.5}},
      {".", "1,,0.5", true, {1.0, 0.5}},
      {",", "1,5;0,5", true, {1.5, 0.5}},
      {",", "1,5 2", true, {1.5, 2.0}},
      {".", "", false, {}},
      {".", " ; ", false, {}},
      {".", "1 x", false, {}},
      {".", "1 1e999", false, {}},
  };
  for (const Case& c : cases) {
    test::ScopedDecimalSeparator separator(c.separator);
    // The list starts with a 7 so that the refused cases prove it was emptied, and the accepted
    // ones that it was replaced and not added to.
    std::vector<double> values{7};
    EXPECT_EQ(ReadSuiteList(c.text, values), c.reads) << c.text;
    EXPECT_EQ(values, c.values) << c.text;
  }
  // The 3 must be replaced by the first read, and the 0.05 it becomes must survive the refused
  // one.
  double value = 3;
  test::ScopedDecimalSeparator separator(".");
  EXPECT_TRUE(ReadSuiteNumber(" 0.05\t", value));
  EXPECT_EQ(value, 0.05);
  EXPECT_FALSE(ReadSuiteNumber("1e999", value));  // infinite: refused, the value kept
  EXPECT_EQ(value, 0.05);
  EXPECT_FALSE(ReadSuiteNumber("", value));
}

TEST(SuiteFieldsTest, TheFieldsMakeTheOptions) {
  test::ScopedDecimalSeparator separator(".");
  SuiteFieldTexts texts;
  texts.periods = "1 0.5";
  texts.damping = "0.05";
  // A blank target PGA counts as none given, so it must not stop the read.
  texts.target_pga = " ";
  texts.factor_low = "0.5";
  // Of the two limits only the high one is unreadable, which shows that each is read by itself:
  // 0.5 is taken and the other stays at its default.
  texts.factor_high = "x";
  texts.dt = "0.01";
  texts.method_item = 3;
  texts.components_item = 2;
  texts.principal_first = true;
  texts.select = 7;
  texts.unit_item = 2;
  // Starting from a problem shows that a successful read resets it to kNone.
  SuiteFieldProblem problem = SuiteFieldProblem::kDamping;
  std::optional<SuiteFieldSettings> read = ReadSuiteFields(texts, problem);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(problem, SuiteFieldProblem::kNone);
  const SuiteOptions& o = read->options;
  EXPECT_EQ(o.structure_periods, (std::vector<double>{1.0, 0.5}));
  EXPECT_EQ(o.damping, 0.05);
  EXPECT_EQ(o.method, ScalingMethod::kMse);
  EXPECT_FALSE(o.target_pga.has_value());
  EXPECT_EQ(o.components, 3);
  EXPECT_TRUE(o.principal_first);
  EXPECT_EQ(o.select, 7u);
  EXPECT_EQ(o.factor_low, 0.5);
  EXPECT_EQ(o.factor_high, 4);  // unreadable: the default
  EXPECT_EQ(read->inputs.dt, 0.01);
  EXPECT_EQ(read->inputs.units, AccelerationUnit::kCentimetrePerSecondSquared);
  EXPECT_EQ(SuiteSettingsText("gb50011,intensity=8", o, ScalingMethod::kMse),
            "--target gb50011,intensity=8 --structure-periods 1,0.5 --damping 0.05 --method mse "
            "--components 3 --principal first --select 7 --factor-limits 0.5:4");

  // RotD takes one component, and with it no principal first.
  texts.rotd = true;
  texts.target_pga = "0.35";
  texts.lift = true;
  // With no selection the settings line must also drop the factor limits, though the options still
  // hold 0.5 and 4.
  texts.select = 0;
  // Item 0 is the empty method, and with no method passed on the line has no --method at all.
  texts.method_item = 0;
  read = ReadSuiteFields(texts, problem);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->options.components, 1);
  EXPECT_FALSE(read->options.principal_first);
  EXPECT_FALSE(read->options.method.has_value());
  EXPECT_EQ(SuiteSettingsText("asce7,sds=1", read->options, std::nullopt),
            "--target asce7,sds=1 --structure-periods 1,0.5 --damping 0.05 --pga 0.35 --lift "
            "--rotd");

  // The field that does not read is named.
  texts.damping = "-";
  // The periods still read here, so the damping is the field named.
  EXPECT_FALSE(ReadSuiteFields(texts, problem).has_value());
  EXPECT_EQ(problem, SuiteFieldProblem::kDamping);
  // Both fields are now bad, and the periods are named because they are read first.
  texts.periods = "1 a";
  EXPECT_FALSE(ReadSuiteFields(texts, problem).has_value());
  EXPECT_EQ(problem, SuiteFieldProblem::kPeriods);
}

}  // namespace
}  // namespace nj
