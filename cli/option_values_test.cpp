/*
 * Checks the option readers from both sides: accepted texts must give the exact double, whole
 * number or unit expected, and refused ones go through ReasonOf, which turns a thrown UsageError
 * into its reason. Cases stand in tables run by one loop, so a new case is one more row. Split is
 * exercised through NumberList.
 */
#include "cli/option_values.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/option_parser.h"
#include "platform/format_settings.h"
#include "testing/test_support.h"

namespace nj::cli {
namespace {

// Returns the marker "(accepted)" when nothing is thrown, so a value wrongly let through shows up
// as a mismatch of texts. Exceptions of other types pass on to the test framework.
std::string ReasonOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const UsageError& e) {
    return e.reason;
  }
  return "(accepted)";
}

// Numbers are read at extended precision and rounded once, with "." whatever the user's
// separator: the very double strtod gives for the same text.
TEST(OptionValuesTest, NumbersAreRoundedOnceWithAPointWhateverTheLocale) {
  // In force for the whole test: a reader that followed this separator could misread "0.02", and
  // in "0.1,2.5,10" the comma would have two meanings.
  const test::ScopedDecimalSeparator comma(",");
  // The doubles are compared without a tolerance, so an error in the last bit fails.
  // 2.2250738585072014e-308 is the smallest normal double.
  for (const char* text : {"0.02", "981", "1e-3", "0.1", "9.80665", "2.2250738585072014e-308",
                           "0.30000000000000004441", "-7.5"})
    EXPECT_EQ(Number(text, "--x"), std::strtod(text, nullptr)) << text;
  EXPECT_EQ(NumberList("0.1,2.5,10", "--x"), (std::vector<double>{0.1, 2.5, 10}));
}

TEST(OptionValuesTest, RefusedValuesNameTheOptionAndTheText) {
  // The calls are kept as lambdas so that each one throws inside ReasonOf, not while the table is
  // built. For the range 1 to 9999 the rows 0 and 10000 lie just outside either end.
  struct Case {
    std::function<void()> action;
    const char* reason;
  } cases[] = {
      {[] { Number("0,02", "--dt"); }, "--dt takes a number, not '0,02'"},
      {[] { Number("", "--dt"); }, "--dt takes a number, not ''"},
      {[] { Number("1e999", "--scale"); }, "--scale takes a number, not '1e999'"},
      {[] { Number("nan", "--scale"); }, "--scale takes a number, not 'nan'"},
      {[] { Number("1\x1b", "--scale"); }, "--scale takes a number, not '1\\x1B'"},
      {[] { NumberList("1,,2", "--periods"); }, "--periods takes a number, not ''"},
      {[] { WholeNumber("0", "--jobs", 1, 9999); },
       "--jobs takes a whole number from 1 to 9999, not '0'"},
      {[] { WholeNumber("10000", "--jobs", 1, 9999); },
       "--jobs takes a whole number from 1 to 9999, not '10000'"},
      {[] { WholeNumber("-2", "--jobs", 1, 9999); },
       "--jobs takes a whole number from 1 to 9999, not '-2'"},
      {[] { WholeNumber("99999999999999999999999", "--jobs", 1, 9999); },
       "--jobs takes a whole number from 1 to 9999, not '99999999999999999999999'"},
      {[] { UnitOption("ft/s2", "--units"); },
       "--units takes g, m/s2, cm/s2 (gal) or mm/s2, not 'ft/s2'"},
      {[] { UnitOption("cm/s", "--unit"); },
       "--unit takes g, m/s2, cm/s2 (gal) or mm/s2, not 'cm/s'"},
      {[] { UnitOption("", "--units"); }, "--units takes g, m/s2, cm/s2 (gal) or mm/s2, not ''"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReasonOf(c.action), c.reason);
  // The upper limit itself is accepted, one below the refused 10000.
  EXPECT_EQ(WholeNumber("9999", "--jobs", 1, 9999), 9999);
}

TEST(OptionValuesTest, UnitsHaveTheirUsualSpellings) {
  const std::pair<const char*, AccelerationUnit> cases[] = {
      {"g", AccelerationUnit::kG},
      {"G", AccelerationUnit::kG},
      {"cm/s2", AccelerationUnit::kCentimetrePerSecondSquared},
      {"cm/s^2", AccelerationUnit::kCentimetrePerSecondSquared},
      {"gal", AccelerationUnit::kCentimetrePerSecondSquared},
      {"Gal", AccelerationUnit::kCentimetrePerSecondSquared},
      {"m/s2", AccelerationUnit::kMetrePerSecondSquared},
      {"m/s^2", AccelerationUnit::kMetrePerSecondSquared},
      {"m/s\u00b2", AccelerationUnit::kMetrePerSecondSquared},
      {"mm/s2", AccelerationUnit::kMillimetrePerSecondSquared},
      {"mm/s^2", AccelerationUnit::kMillimetrePerSecondSquared},
  };
  for (const auto& [text, unit] : cases) EXPECT_EQ(UnitOption(text, "--units"), unit) << text;
}

}  // namespace
}  // namespace nj::cli
