#include "platform/shortest_number.h"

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

#include "platform/float_text.h"
#include "testing/test_support.h"

namespace nj {
namespace {

double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// Every reader a text of ours meets: a correctly rounding one, and ours.
double ReadByStrtod(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
double ReadByOurs(const std::string& text) {
  long double value = 0;
  EXPECT_TRUE(TryTextToFloat(text, ".", value)) << text;
  return static_cast<double>(value);
}

// The oracle: the fewest significant digits p whose correctly rounded "%.{p-1}e" the C
// library reads back to the value.
int FewestDigits(double value) {
  for (int p = 1; p <= 17; ++p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", p - 1, value);
    if (std::strtod(text, nullptr) == value) return p;
  }
  return 18;
}

// The significant digits of a text in plain decimal or scientific form, trailing zeros of a
// whole number not counted ("10000" has one).
int SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c == 'e') break;
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
  }
  if (text.find_first_of(".e") == std::string::npos)
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits.empty() ? 1 : static_cast<int>(digits.size());
}

// The length of the shortest scientific text ("-d.ddde+XX", two exponent digits at least).
std::size_t ScientificLength(double value, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  std::string s(text);
  const std::size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa.size() + (s.size() - e);
}

// Exact texts at the edges: the neighbours of round decimals, the switch between plain and
// scientific form on both sides (plain wins a tie in length), the ends of the range.
TEST(ShortestNumber, ExactTextsAtTheEdges) {
  const std::pair<double, const char*> cases[] = {
      {0.3, "0.3"},
      {0.1 + 0.2, "0.30000000000000004"},
      {0.29999999999999993, "0.29999999999999993"},
      {1.0, "1"},
      {FromBits(0x3FF0000000000001), "1.0000000000000002"},
      {FromBits(0x3FEFFFFFFFFFFFFF), "0.9999999999999999"},
      {0.05, "0.05"},
      {0.001, "0.001"},      // "0.001" and "1e-03": plain on a tie
      {0.0001, "1e-04"},     // scientific is shorter
      {0.00012, "0.00012"},  // as long as "1.2e-04": plain
      {1e-05, "1e-05"},
      {10000, "10000"},  // "10000" and "1e+04": plain on a tie
      {100000, "1e+05"},
      {123456, "123456"},
      {1e16, "1e+16"},
      {9007199254740992.0, "9007199254740992"},
      {9007199254740994.0, "9007199254740994"},
      {1e23, "1e+23"},  // the double nearest 1E23 lies below it, yet "1e+23" reads back
      {-2.5e-06, "-2.5e-06"},
      {0.0, "0"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
      {FromBits(1), "5e-324"},
      {FromBits(0x000FFFFFFFFFFFFF), "2.225073858507201e-308"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(ShortestNumberText(value), text);
    std::string appended = "x";
    AppendShortestNumber(appended, value);
    EXPECT_EQ(appended, std::string("x") + text);
  }
}

// Whatever the decimal separator of the window, the text has ".".
TEST(ShortestNumber, IgnoresTheDecimalSeparator) {
  const test::ScopedDecimalSeparator comma(",");
  EXPECT_EQ(ShortestNumberText(0.05), "0.05");
  std::string text;
  AppendRoundTripNumber(text, 2.5);
  EXPECT_EQ(text, "2.5");
}

// A field's text: the same digits with the separator asked for in place of the point.
TEST(ShortestNumber, GivenSeparator) {
  const test::ScopedDecimalSeparator dot(".");
  const std::tuple<double, const char*, const char*> cases[] = {
      {0.05, ",", "0,05"},
      {1e-05, ",", "1e-05"},
      {2.5e-06, ",", "2,5e-06"},
      {200, ",", "200"},
      {-0.125, "\xD9\xAB",
       "-0\xD9\xAB"
       "125"},  // U+066B
      {0.1 + 0.2, ".", "0.30000000000000004"}};
  for (const auto& [value, separator, text] : cases)
    EXPECT_EQ(ShortestNumberText(value, separator), text);
}

// Random doubles of every magnitude read back bit for bit by strtod, with no more digits than
// the fewest that read back.
TEST(ShortestNumber, RandomDoublesReadBackBitForBit) {
  std::mt19937_64 random(20270101);
  for (int i = 0; i < 50000; ++i) {
    const double value = FromBits(random());
    if (!std::isfinite(value)) continue;
    const std::string text = ShortestNumberText(value);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ReadByStrtod(text)), std::bit_cast<std::uint64_t>(value))
        << text;
    const int fewest = FewestDigits(value);
    if (text.find_first_of(".e") != std::string::npos)
      ASSERT_EQ(SignificantDigits(text), fewest) << text;
    else  // a whole number, written out in full where that is no longer than scientific form
      ASSERT_LE(text.size(), ScientificLength(value, fewest)) << text;
  }
}

// A text that strtod reads back but ours, at extended precision and then rounded to double,
// does not: the round-trip writer gives it 17 digits; elsewhere the same shortest text.
TEST(ShortestNumber, RoundTripTextsReadBackByEveryReader) {
  const double value = FromBits(0x6C8EC044BB4D76CF);
  ASSERT_EQ(ShortestNumberText(value), "8.281840414822546e+214");
  EXPECT_NE(ReadByOurs("8.281840414822546e+214"), value);
  std::string text;
  AppendRoundTripNumber(text, value);
  EXPECT_EQ(text, "8.2818404148225455e+214");
  EXPECT_EQ(RoundTripNumberText(value), "8.2818404148225455e+214");
  EXPECT_EQ(RoundTripNumberText(0.05), "0.05");

  std::mt19937_64 random(27);
  int longer = 0;
  for (int i = 0; i < 200000; ++i) {
    const double v = FromBits(random());
    if (!std::isfinite(v)) continue;
    std::string t;
    AppendRoundTripNumber(t, v);
    ASSERT_EQ(ReadByStrtod(t), v) << t;
    ASSERT_EQ(ReadByOurs(t), v) << t;
    if (t != ShortestNumberText(v)) {
      ++longer;
      EXPECT_EQ(SignificantDigits(t), 17) << t;
    }
  }
  EXPECT_GT(longer, 0);  // such values do occur among random doubles (about 1 in 10^4)
}

}  // namespace
}  // namespace nj
