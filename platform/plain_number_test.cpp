// The plain number reading against the full reading (TryTextToFloat) and the C library's
// strtold, bit for bit: a table of edge cases (the 19/20-digit and 10^+-27/28 bounds, runs of
// digits about the eight read at a time, signs, leading zeros, long runs of zeros, the
// separator, texts that end where the buffer ends) and a sweep of generated numbers. What the
// fast reading declines must be declined by its own rule, never read to another value.
#include "platform/plain_number.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "platform/float_text.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// strtold of the text with its separator written as ".".
long double Oracle(std::string text, char separator) {
  for (char& c : text)
    if (c == separator) c = '.';
  return std::strtold(text.c_str(), nullptr);
}

// Scans text held in a buffer of exactly its size (so that a read past it is a fault under
// the sanitizers). Returns the length read, or -1 when declined. The reading with the sign
// taken without a branch must read the same.
long Scan(std::string_view text, char separator, long double& value) {
  const std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
  std::memcpy(buffer.get(), text.data(), text.size());
  long double other = value;
  const char* const other_end = ScanPlainNumberTo<true>(
      buffer.get(), buffer.get() + text.size(), separator, [&](long double v) { other = v; });
  const char* const end =
      ScanPlainNumber(buffer.get(), buffer.get() + text.size(), separator, value);
  EXPECT_EQ(other_end, end) << text;
  EXPECT_EQ(std::memcmp(&other, &value, 10), 0) << text;
  return end ? end - buffer.get() : -1;
}

struct Case {
  const char* text;
  long length;  // of the number read; -1: declined
};

TEST(PlainNumberTest, EdgeCasesReadAsTheFullReadingReadsThem) {
  const Case cases[] = {
      {"0", 1},
      {"-0", 2},
      {"+0.000", 6},
      {"-.5", 3},
      {"5.", 2},
      {".", -1},
      {"-", -1},
      {"", -1},
      {"e5", -1},
      {"1e", -1},
      {"1e+", -1},
      {"1E-0007", 7},
      {"1e12345", -1},  // five exponent digits: the full reading's
      {"-0.012345", 9},
      {"0.1", 3},
      {"0.3", 3},
      {"1234567", 7},
      {"12345678", 8},
      {"123456789", 9},
      {"0.12345678", 10},
      {"0.123456789", 11},
      {"1234567890123456", 16},
      {"12345678901234567", 17},
      {"9999999999999999999", 19},             // 19 digits, above 2^63
      {"18446744073709551615", -1},            // 20 digits
      {"0.0000000000000000000000000001", -1},  // 10^-28
      {"0.000000000000000000000000001", 29},   // 10^-27, 27 places
      {"00000000000000000000000001.5", 28},    // 27 digits, 2 of them significant
      {"0.00000000000000000000001234", 28},    // 26 places, 4 significant: 10^-26
      {"1.000000000000000000", 20},            // 19 digits
      {"1.0000000000000000000", -1},           // 20 significant digits
      {"1e27", 4},
      {"1e28", -1},
      {"1e-27", 5},
      {"1e-28", -1},
      {"12.5e-29", -1},  // 125e-30: outside
      {"12.5e-25", 8},
      {"12.5E+26", 8},  // 125e25
      {"12.5E+29", -1},
      {"0e9999", 6},
      {"-0.0e-9999", 10},
      {"9007199254740993", 16},  // 2^53 + 1: exact at 64 bits, not at 53
      {"0.1000000000000000055511151231257827", -1},
      {"3.141592653589793238", 20},
      {"1.5 2", 3},
      {"1.5,2", 3},
      {"1.5.2", 3},
      {"1.5\r\n", 3},
      {"12345678\n", 8},
      {"-1234.5678e-3;", 13},
      {"1,5", 1},  // with "." the comma ends the number
  };
  for (const char separator : {'.', ','}) {
    for (const Case& c : cases) {
      std::string text = c.text;
      long length = c.length;
      if (separator == ',') {
        // The same cases with the comma as the separator (and the point ending the number).
        for (char& ch : text)
          if (ch == '.')
            ch = ',';
          else if (ch == ',')
            ch = '.';
      }
      long double value = 12345;
      const long read = Scan(text, separator, value);
      EXPECT_EQ(read, length) << '"' << text << '"';
      if (read < 0) {
        EXPECT_EQ(value, 12345) << '"' << text << '"';  // untouched
        continue;
      }
      const std::string number = text.substr(0, static_cast<std::size_t>(read));
      long double full = 0;
      ASSERT_TRUE(TryTextToFloat(number, std::string(1, separator), full)) << number;
      EXPECT_EQ(test::LongDoubleBits(value), test::LongDoubleBits(full)) << number;
      EXPECT_EQ(test::LongDoubleBits(value), test::LongDoubleBits(Oracle(number, separator)))
          << number;
    }
  }
}

// Generated numbers about every bound: 1 to 22 digits with leading zeros, the separator
// anywhere, exponents about +-27, signs.
TEST(PlainNumberTest, GeneratedNumbersReadAsStrtoldReadsThem) {
  std::mt19937_64 random(1215);
  long read_fast = 0;
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    const int sign = static_cast<int>(random() % 3);
    if (sign) text += sign == 1 ? '-' : '+';
    const int zeros = random() % 4 == 0 ? static_cast<int>(random() % 12) : 0;
    const int digits = 1 + static_cast<int>(random() % 22);
    std::string body(static_cast<std::size_t>(zeros), '0');
    for (int d = 0; d < digits; ++d) body += static_cast<char>('0' + random() % 10);
    const std::size_t point = random() % (body.size() + 2);
    if (point <= body.size()) body.insert(point, 1, '.');
    text += body;
    if (random() % 2) {
      text += random() % 2 ? 'e' : 'E';
      const int exponent = static_cast<int>(random() % 61) - 30;
      if (exponent >= 0 && random() % 2) text += '+';
      text += std::to_string(exponent);
    }
    long double value = 0;
    const long read = Scan(text, '.', value);
    if (read < 0) {
      // Declined: then the full reading still reads it (the text is a valid number) ...
      long double full;
      ASSERT_TRUE(TryTextToFloat(text, ".", full)) << text;
      continue;
    }
    ++read_fast;
    ASSERT_EQ(read, static_cast<long>(text.size())) << text;
    ASSERT_EQ(test::LongDoubleBits(value), test::LongDoubleBits(Oracle(text, '.'))) << text;
  }
  EXPECT_GT(read_fast, 100000);  // the fast reading takes most of them
}

}  // namespace
}  // namespace nj
