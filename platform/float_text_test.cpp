#include "platform/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <tuple>

#include "platform/error.h"
#include "platform/format_settings.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// GoogleTest builds a new fixture object for each test, so "." is in force before a body runs, and
// a body may change the separator midway.
class FloatTextTest : public ::testing::Test {
 protected:
  test::ScopedDecimalSeparator separator_{"."};
};

// The value is long double so that a literal such as 0.0005L reaches the 18-digit reduction as the
// tie it spells; a double's error could already show in those digits.
struct FixedCase {
  long double value;
  int decimals;
  const char* text;
};

// Both sides of every rounding edge: ties go away from zero on the 18-digit decimal.
TEST_F(FloatTextTest, FixedRoundsTiesAwayFromZero) {
  // 9.9995 at 3 decimals drops the 5 and carries through four nines into the spare leading place,
  // giving 10.000. 5e-4 keeps none of its digits, yet its first one rounds that spare place up to
  // 0.001, while 4.9e-4 leaves it at zero. A negative value that rounds to zero loses its sign.
  const FixedCase cases[] = {
      {1.0625L, 3, "1.063"},
      {-1.0625L, 3, "-1.063"},
      {1.0624L, 3, "1.062"},
      {-1.0624L, 3, "-1.062"},
      {0.0625L, 3, "0.063"},
      {-0.0625L, 3, "-0.063"},
      {-0.0004L, 3, "0.000"},
      {-0.0005L, 3, "-0.001"},
      {-0.00004L, 4, "0.0000"},
      {-0.00005L, 4, "-0.0001"},
      {0.00005L, 4, "0.0001"},
      {0.000049999L, 4, "0.0000"},
      {0.0L, 3, "0.000"},
      {-0.0L, 3, "0.000"},
      {9.9995L, 3, "10.000"},
      {9.9994L, 3, "9.999"},
      {999.9995L, 3, "1000.000"},
      {-999.9995L, 3, "-1000.000"},
      {0.005L, 2, "0.01"},
      {0.004999L, 2, "0.00"},
      {100.0L, 3, "100.000"},
      {-250.0L, 3, "-250.000"},
      {0.06L, 3, "0.060"},
      {123456.78901L, 4, "123456.7890"},
      {0.5L, 0, "1"},
      {-0.5L, 0, "-1"},
      {0.4L, 0, "0"},
      {3.0L, 2, "3.00"},
      {1e17L, 2, "100000000000000000.00"},
      {123456789012345678.0L, 1, "123456789012345678.0"},
      {1e-30L, 3, "0.000"},
      {4.9e-4L, 3, "0.000"},
      {5e-4L, 3, "0.001"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << static_cast<double>(c.value);
}

// 0.1 as a double is 0.1000000000000000055...: the 18-digit reduction gives 0.100000000000000006.
// A double just below a tie is reduced to the tie first, then rounded away: the documented
// double rounding.
TEST_F(FloatTextTest, FixedReducesToEighteenDigitsFirst) {
  // 1.0005 as a double is 1.000499999999999989...; to 18 digits 1.00049999999999999 -> 1.000.
  EXPECT_EQ(FormatFixed(static_cast<long double>(1.0005), 3), "1.000");
  // 0.0625 - 2^-60 is 0.06249999999999999913...: 18 digits give 0.0624999999999999991.
  EXPECT_EQ(FormatFixed(0.0625L - std::ldexp(1.0L, -60), 3), "0.062");
  // 0.0625 - 2^-68 is 0.0624999999999999999966...: 18 digits give 0.0625000000000000000, a tie.
  EXPECT_EQ(FormatFixed(0.0625L - std::ldexp(1.0L, -68), 3), "0.063");
}

TEST_F(FloatTextTest, FixedUsesTheDecimalSeparator) {
  SetDecimalSeparator(",");
  EXPECT_EQ(FormatFixed(-7.89L, 4), "-7,8900");
  EXPECT_EQ(FormatFixed(0.04L, 3), "0,040");
  SetDecimalSeparator("\xD9\xAB");  // U+066B ARABIC DECIMAL SEPARATOR
  // 1.5 is exact as a double, so this goes through the fast path with a separator of two bytes.
  // The expected literal is split because a hex escape takes in every hex digit after it, and
  // would swallow the 50.
  EXPECT_EQ(FormatFixed(1.5L, 2),
            "1\xD9\xAB"
            "50");
}

TEST_F(FloatTextTest, HugeMagnitudesAreScientific) {
  EXPECT_EQ(FormatFixed(1e18L, 3), "1E+18");
  EXPECT_EQ(FormatFixed(-1.5e20L, 3), "-1.5E+20");
  // The largest plain form: the 18 digits are all nines with exponent 17. A fraction that rounded
  // up would carry to 1E18 and switch to the scientific form.
  EXPECT_EQ(FormatFixed(999999999999999999.4L, 3), "999999999999999999.000");
  EXPECT_EQ(FormatFixed(static_cast<long double>(std::numeric_limits<double>::max()), 3),
            "1.79769313486231571E+308");
}

TEST_F(FloatTextTest, DoubleAndExtendedPathsAgree) {
  // Widening a double loses nothing, so the long double overload narrows each value back and hands
  // it to the same double conversion. 6.02e23 lies beyond the fast path's limit, and 5e-324 is
  // subnormal.
  const double values[] = {0.1, -2.5e-7, 12345.6789, 1.0 / 3.0, -0.00005, 6.02e23, 5e-324};
  for (double v : values) {
    std::string a, b;
    AppendFixed(a, v, 4);
    AppendFixed(b, static_cast<long double>(v), 4);
    EXPECT_EQ(a, b) << v;
  }
}

// An independent model of "%0.<d>F" for doubles below 1E18: the C library's correctly rounded
// 18 significant digits, then integer rounding at the d-th decimal with ties away from zero.
std::string ModelFixed(double value, int decimals) {
  char sci[64];
  // The text is a digit, the point at index 1, 17 more digits, 'e' at index 19 and the signed
  // exponent from index 20; the fixed offsets below rely on this.
  std::snprintf(sci, sizeof sci, "%.17e", std::fabs(value));
  std::string digits = std::string(1, sci[0]) + std::string(sci + 2, 17);
  const int exponent = std::atoi(sci + 20);
  unsigned long long d = std::stoull(digits);  // |value| = d * 10^(exponent - 17)
  // For 1.0625 at 3 decimals, d is 106250000000000000 and drop is 14: the quotient is 1062, the
  // remainder is exactly half a unit, and q becomes 1063.
  const int drop = 17 - exponent - decimals;   // decimal places below the last written one
  unsigned long long q = d;
  // d is below 1E18, less than half of 10^19, so the result is zero. This also keeps the power of
  // ten below within 64 bits.
  if (drop >= 19) {
    q = 0;
  } else if (drop > 0) {
    unsigned long long unit = 1;
    for (int i = 0; i < drop; ++i) unit *= 10;
    q = d / unit + (d % unit >= unit - d % unit ? 1 : 0);  // ties away from zero
  } else {
    // Here exponent + decimals must not exceed 18: one extra factor of ten keeps q below 1E19,
    // which fits in 64 bits, but two may not. The random values below stay under 1E12 with at most
    // 6 decimals, so drop does not go negative for them.
    for (int i = 0; i < -drop; ++i) q *= 10;
  }
  std::string text = std::to_string(q);
  // Pads to at least one digit before the point: q = 1 at 2 decimals becomes "001", then "0.01".
  if (static_cast<int>(text.size()) <= decimals)
    text.insert(0, static_cast<std::size_t>(decimals + 1) - text.size(), '0');
  if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
  if (std::signbit(value) && q != 0) text.insert(0, "-");
  return text;
}

// Random doubles over the report's range of magnitudes, and doubles a few units in the last
// place either side of every kind of tie, where the 18-digit reduction matters.
TEST_F(FloatTextTest, DoublesAgreeWithAnExactModel) {
  std::mt19937_64 random(20240601);
  // The magnitudes run past 1E10, the fast path's limit, so the general path is compared with the
  // model as well.
  std::uniform_real_distribution<double> log_magnitude(-12.0, 12.0);
  std::uniform_int_distribution<int> places(0, 6);
  std::uniform_int_distribution<long long> units(0, 99999999);
  int checked = 0;
  for (int trial = 0; trial < 200000; ++trial) {
    const int decimals = places(random);
    double value;
    if (trial % 2 == 0) {
      value = std::pow(10.0, log_magnitude(random));
    } else {
      // Near (q + 1/2) * 10^-decimals, the tie of the last written place.
      const double tie = (static_cast<double>(units(random)) + 0.5) / std::pow(10.0, decimals);
      value = tie;
      // From -4 to 4 neighbouring doubles away from the computed tie, negative steps towards zero;
      // 0 keeps the tie as computed.
      const int steps = static_cast<int>(trial % 9) - 4;
      for (int i = 0; i < std::abs(steps); ++i)
        value = std::nextafter(value, steps < 0 ? 0.0 : 1e300);
    }
    // The parity of trial picks the kind of value and this picks the sign, so both kinds occur
    // with both signs.
    if (trial % 4 >= 2) value = -value;
    std::string text;
    AppendFixed(text, value, decimals);
    ASSERT_EQ(text, ModelFixed(value, decimals)) << std::hexfloat << value << " " << decimals;
    char buf[kFixedTextCapacity];
    char* const end = buf + sizeof buf;
    // The text has no terminating null, so the string is built from the range between the returned
    // pointer and end.
    ASSERT_EQ(std::string(FormatFixedBackward(end, value, decimals, "."), end), text)
        << std::hexfloat << value << " " << decimals;
    ++checked;
  }
  EXPECT_EQ(checked, 200000);
}

TEST_F(FloatTextTest, IntegerText) {
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(3), "3");
  EXPECT_EQ(FormatInteger(-1234567), "-1234567");
}

struct ReadCase {
  const char* text;
  long double value;
};

TEST_F(FloatTextTest, ReadsTheGrammar) {
  const ReadCase cases[] = {
      {"0.1", 0.1L},        {"   1.5   ", 1.5L}, {"1.5E-3", 1.5e-3L}, {"+2", 2.0L},
      {".5", 0.5L},         {"5.", 5.0L},        {".", 0.0L},         {"-.", -0.0L},
      {"1e", 1.0L},         {"1E+", 1.0L},       {"2e-", 2.0L},       {"-0.25", -0.25L},
      {"1000", 1000.0L},    {"0.02", 0.02L},     {"1.9264", 1.9264L}, {"  -3e2", -300.0L},
      {"00012.500", 12.5L},
  };
  for (const auto& c : cases) {
    // No case expects -999, so a call that returned true without storing a value would fail.
    long double v = -999;
    ASSERT_TRUE(TryTextToFloat(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    // -0.0 compares equal to 0.0, so only the sign bit tells "-." from ".".
    EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
  }
}

TEST_F(FloatTextTest, RejectsEverythingElse) {
  // Most of these leave a character the scan can't consume: "1e++2" stops at the second sign, and
  // a no-break space is not the blank U+0020. "1e4933" fits the grammar but converts to infinity,
  // which is refused.
  const char* invalid[] = {"",
                           "   ",
                           "\t1.5",
                           "1.5\t",
                           "1,5",
                           "1 2",
                           "1.5.2",
                           "INF",
                           "NAN",
                           "inf",
                           "0x10",
                           "abc",
                           "e5",
                           "+",
                           "-",
                           "1e5x",
                           "1,000",
                           "--1",
                           "1e++2",
                           "1e4933",
                           "1e99999999",
                           "1.5 x",
                           "1 .5",
                           "\xC2\xA0"
                           "1"};
  for (const char* t : invalid) {
    long double v;
    EXPECT_FALSE(TryTextToFloat(t, v)) << '"' << t << '"';
  }
}

TEST_F(FloatTextTest, ErrorNamesTheTextWithItsBlanks) {
  try {
    TextToFloat(" abc ");
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "' abc ' is not a valid floating point value");
  }
}

TEST_F(FloatTextTest, DecimalCommaLocale) {
  SetDecimalSeparator(",");
  long double v;
  EXPECT_FALSE(TryTextToFloat("0.02", v));
  ASSERT_TRUE(TryTextToFloat("0,02", v));
  EXPECT_EQ(v, 0.02L);
  ASSERT_TRUE(TryTextToFloat(",", v));
  EXPECT_EQ(v, 0.0L);
}

// The fast path and the C library's general path must round the same way; long inputs take
// the general path.
TEST_F(FloatTextTest, CorrectlyRoundedToExtended) {
  long double v;
  ASSERT_TRUE(TryTextToFloat("0.1", v));
  EXPECT_EQ(v, 0.1L);
  // Far more than 19 significant digits, so every digit goes to the C library. The final 1 is much
  // too small to move the result off 0.1L.
  ASSERT_TRUE(TryTextToFloat("0.10000000000000000000000000000000000000000000000001", v));
  EXPECT_EQ(v, 0.1L);
  ASSERT_TRUE(TryTextToFloat("123456789012345678901234567890", v));
  EXPECT_EQ(v, 123456789012345678901234567890.0L);
  ASSERT_TRUE(TryTextToFloat("1e-4950", v));  // underflow is silent: subnormal
  EXPECT_GT(v, 0.0L);
  // Only infinity is refused, so a value too small for a subnormal reads as zero and still
  // succeeds.
  ASSERT_TRUE(TryTextToFloat("1e-5000", v));
  EXPECT_EQ(v, 0.0L);
  ASSERT_TRUE(TryTextToFloat("1e308", v));
  EXPECT_EQ(v, 1e308L);
  ASSERT_TRUE(TryTextToFloat("1.18973149535723176502e+4932", v));  // just under the maximum
  EXPECT_TRUE(std::isfinite(v));
}

// 1 + 2^-64, the tie between 1 and the next extended value, has 65 significant digits; texts
// that differ from it only in their 66th digit round to either side of it.
TEST_F(FloatTextTest, EveryDigitCountsNearATie) {
  const std::string tie = "1.0000000000000000000542101086242752217003726400434970855712890625";
  const long double above = std::nextafter(1.0L, 2.0L);
  long double v;
  ASSERT_TRUE(TryTextToFloat(tie, v));
  EXPECT_EQ(v, 1.0L);  // ties to even
  ASSERT_TRUE(TryTextToFloat(tie + "0000001", v));
  EXPECT_EQ(v, above);
  ASSERT_TRUE(
      TryTextToFloat("1.00000000000000000005421010862427522170037264004349708557128906249", v));
  EXPECT_EQ(v, 1.0L);
  SetDecimalSeparator(",");
  std::string comma = "  -" + tie + "01e0 ";
  // Index 4 is the point, after two blanks, the sign and the 1. The slow path must swap the comma
  // for "." at its offset from the sign, not from the start of the text.
  comma[4] = ',';
  ASSERT_TRUE(TryTextToFloat(comma, v));
  EXPECT_EQ(v, -above);
}

// The exponent is taken whole however long the digits before it are.
TEST_F(FloatTextTest, LongTextsKeepTheirExponent) {
  long double v;
  // The skipped zeros and the final 1 give a scale of -1000001; adding the exponent 1000005 leaves
  // 10^4. Cutting either number short would lose that balance.
  ASSERT_TRUE(TryTextToFloat("0." + std::string(1000000, '0') + "1e1000005", v));
  EXPECT_EQ(v, 10000.0L);
  ASSERT_TRUE(TryTextToFloat("1" + std::string(1000000, '0') + "e-1000000", v));
  EXPECT_EQ(v, 1.0L);
}

}  // namespace
}  // namespace nj

namespace nj {
namespace {

TEST(FloatTextBackwardTest, EndsAtTheGivenPlaceWithTheSameText) {
  const test::ScopedDecimalSeparator separator(".");
  // 1e12 and -1.5e20 are beyond the fast path, so their text is built in a string and copied to
  // end just before the end pointer.
  const double values[] = {0.0625, -0.00005, 123456.78901, 1e12, -1.5e20, 0.0};
  for (double v : values) {
    char buf[kFixedTextCapacity];
    char* const end = buf + sizeof buf;
    const char* first = FormatFixedBackward(end, v, 4);
    EXPECT_EQ(std::string(first, static_cast<std::size_t>(end - first)), FormatFixed(v, 4)) << v;
  }
}

}  // namespace
}  // namespace nj

namespace nj {
namespace {

TEST(ShortestFloatTextTest, FewestDigitsThatReadBackToTheSameDouble) {
  test::ScopedDecimalSeparator dot(".");
  // Plain notation covers decimal exponents from -5 to 16, so 1e-5 is written out while -2.5e-6
  // and 1e20 are not. Unlike the fixed format, a positive exponent gets no plus sign. 0.1 + 0.2
  // needs all 17 digits, because 0.3 reads back as a different double.
  const std::pair<double, const char*> cases[] = {{0.005, "0.005"},
                                                  {0.01, "0.01"},
                                                  {0.02, "0.02"},
                                                  {0.0025, "0.0025"},
                                                  {1.0 / 3, "0.3333333333333333"},
                                                  {0.1 + 0.2, "0.30000000000000004"},
                                                  {1e-5, "0.00001"},
                                                  {-2.5e-6, "-2.5E-6"},
                                                  {1e20, "1E20"},
                                                  {0.0, "0"},
                                                  {200, "200"},
                                                  {0.125, "0.125"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(ShortestFloatText(value), text);
    EXPECT_EQ(static_cast<double>(TextToFloat(text)), value) << text;
  }
  // Declared while dot is still alive and destroyed before it, so the two scopes end in reverse
  // order.
  test::ScopedDecimalSeparator comma(",");
  EXPECT_EQ(ShortestFloatText(0.005), "0,005");
}

// The texts are for our reader, which reads at extended precision and rounds to double: the
// 16 digits below read back so, though strtod, reading straight to double, lands one unit
// above; and the double strtod reads them as needs 17 digits here.
TEST(ShortestFloatTextTest, ReadsBackThroughOurReader) {
  test::ScopedDecimalSeparator dot(".");
  const double value = std::bit_cast<double>(std::uint64_t{0xBF0BCE0E19EC17E6});
  const double above = std::bit_cast<double>(std::uint64_t{0xBF0BCE0E19EC17E7});
  EXPECT_EQ(ShortestFloatText(value), "-0.00005303364308954766");
  EXPECT_EQ(static_cast<double>(TextToFloat("-0.00005303364308954766")), value);
  EXPECT_EQ(std::strtod("-0.00005303364308954766", nullptr), above);
  EXPECT_EQ(ShortestFloatText(above), "-0.000053033643089547663");
  EXPECT_EQ(static_cast<double>(TextToFloat("-0.000053033643089547663")), above);
}

// "%.<n>g" as the C library writes it in the "C" locale, with the format settings' separator.
TEST(FormatSignificantTest, TheCLibrarysGeneralFormWithTheSeparator) {
  test::ScopedDecimalSeparator dot(".");
  const std::tuple<double, int, const char*> cases[] = {{0.95321, 4, "0.9532"},
                                                        {0.99995, 4, "1"},
                                                        {9999.5, 4, "1e+04"},
                                                        {9999.4, 4, "9999"},
                                                        {0.0001, 4, "0.0001"},
                                                        {0.000099996, 4, "0.0001"},
                                                        {0.00009999, 4, "9.999e-05"},
                                                        {123456, 4, "1.235e+05"},
                                                        {-2.5, 4, "-2.5"},
                                                        {0.0, 4, "0"},
                                                        {1.0 / 3, 6, "0.333333"},
                                                        {2.0 / 3, 1, "0.7"}};
  for (const auto& [value, digits, text] : cases) EXPECT_EQ(FormatSignificant(value, digits), text);
  std::mt19937_64 random(4);
  std::uniform_real_distribution<double> exponent(-8, 8);
  for (int i = 0; i < 20000; ++i) {
    const double value = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
    char c_text[48];
    std::snprintf(c_text, sizeof c_text, "%.4g", value);  // this test runs in the "C" locale
    ASSERT_EQ(FormatSignificant(value, 4), c_text);
  }
  test::ScopedDecimalSeparator comma(",");
  EXPECT_EQ(FormatSignificant(0.95321, 4), "0,9532");
  EXPECT_EQ(FormatSignificant(2.5e-7, 4), "2,5e-07");
}

// A given separator in place of the format settings' one: the text a command line carries.
TEST(ShortestFloatTextTest, GivenSeparator) {
  test::ScopedDecimalSeparator comma(",");
  EXPECT_EQ(ShortestFloatText(0.05), "0,05");
  EXPECT_EQ(ShortestFloatText(0.05, "."), "0.05");
  EXPECT_EQ(ShortestFloatText(-2.5e-6, "."), "-2.5E-6");
  EXPECT_EQ(ShortestFloatText(1.0 / 3, "."), "0.3333333333333333");
}

// The C library writes infinities and NaN without an exponent: the text is made without
// looking for one (it read past its buffer before).
TEST(ShortestFloatTextTest, NonFiniteValuesGiveTheFixedWritersTexts) {
  EXPECT_EQ(ShortestFloatText(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(ShortestFloatText(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(ShortestFloatText(std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(ShortestFloatText(std::numeric_limits<double>::max()), "1.7976931348623157E308");
}

}  // namespace
}  // namespace nj
