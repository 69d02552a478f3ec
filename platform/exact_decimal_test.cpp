// The exact fast path against the C library's correctly rounded reading of every digit
// (strtold, the slow path's oracle), bit for bit: on random decimals over the whole domain the
// fast path claims, on its edges, and on decimals whose value lies exactly halfway between two
// extended numbers (ties go to even). Outside the domain it must decline.
#include "platform/exact_decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace nj {
namespace {

// digits * 10^power read by strtold from "<digits>e<power>".
long double Oracle(std::uint64_t digits, long power) {
  const std::string text = std::to_string(digits) + "e" + std::to_string(power);
  return std::strtold(text.c_str(), nullptr);
}

int DigitCount(std::uint64_t d) {
  int n = d == 0 ? 1 : 0;
  for (; d != 0; d /= 10) ++n;
  return n;
}

void ExpectSameBits(std::uint64_t digits, long power) {
  long double fast = 0;
  ASSERT_TRUE(TryExactDecimal(digits, DigitCount(digits), power, fast)) << digits << "e" << power;
  const long double slow = Oracle(digits, power);
  EXPECT_EQ(std::memcmp(&fast, &slow, 10), 0)
      << digits << "e" << power << ": " << static_cast<double>(fast);
}

TEST(ExactDecimalTest, RandomDecimalsAgreeWithTheFullReading) {
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> lengths(1, kExactDecimalDigits);
  std::uniform_int_distribution<long> powers(-kExactDecimalPower, kExactDecimalPower);
  for (int k = 0; k < 200000; ++k) {
    std::uint64_t limit = 1;
    for (int d = lengths(random); d > 0; --d) limit *= 10;
    ExpectSameBits(random() % limit, powers(random));
  }
}

TEST(ExactDecimalTest, EdgesOfTheDomain) {
  const std::uint64_t largest = 9999999999999999999ull;  // 19 digits
  for (const long power : {-27L, -26L, -1L, 0L, 1L, 26L, 27L})
    for (const std::uint64_t digits :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5}, largest, std::uint64_t{1} << 63,
          (std::uint64_t{1} << 63) - 1, (std::uint64_t{1} << 63) + 1})
      ExpectSameBits(digits, power);
}

// digits * 10^power exactly halfway between two extended numbers: digits odd and digits * 5^p
// of 65 bits, so that the product 2^p * (digits * 5^p) has one bit more than the mantissa, and
// it a 1.
TEST(ExactDecimalTest, TiesRoundToEven) {
  std::uint64_t five = 1;
  int ties = 0;
  for (long power = 1; power <= kExactDecimalPower; ++power) {
    five *= 5;
    const unsigned __int128 two64 = static_cast<unsigned __int128>(1) << 64;
    for (std::uint64_t step = 0; step < 8; ++step) {
      const std::uint64_t digits =
          (static_cast<std::uint64_t>((two64 + five - 1) / five) + 2 * step) | 1;
      const unsigned __int128 product = static_cast<unsigned __int128>(digits) * five;
      ASSERT_GE(product, two64) << power;
      if (product >= 2 * two64) break;  // 65 bits no longer
      ExpectSameBits(digits, power);
      ++ties;
    }
  }
  EXPECT_GT(ties, 100);
}

TEST(ExactDecimalTest, DeclinesOutsideWhatItProves) {
  long double value = 42;
  EXPECT_FALSE(TryExactDecimal(1, kExactDecimalDigits + 1, 0, value));
  EXPECT_FALSE(TryExactDecimal(1, 1, kExactDecimalPower + 1, value));
  EXPECT_FALSE(TryExactDecimal(1, 1, -kExactDecimalPower - 1, value));
  EXPECT_EQ(value, 42);
}

}  // namespace
}  // namespace nj
