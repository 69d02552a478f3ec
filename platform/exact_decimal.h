// The exact fast path of reading a decimal number at extended precision (x87 80-bit: 64-bit
// mantissa, rounded to nearest, ties to even).
//
// A decimal D * 10^P, with D an integer of at most 19 digits and |P| <= 27, converts with one
// correctly rounded operation:
//   - D < 10^19 < 2^64, so D is held exactly by the 64-bit mantissa;
//   - 10^P = 2^P * 5^P and 5^27 < 2^63, so 10^P (P <= 27) is held exactly as well;
//   - D * 10^P (P >= 0) or D / 10^P (P < 0) of two exact operands is then one operation of the
//     x87 unit, which rounds the exact result once to nearest: the correctly rounded value,
//     which is what a correct reading of every digit (strtold) gives too. The result lies
//     between 1E-27 and 1E46, far from overflow and from the subnormal range.
// Outside those bounds the function declines (returns false) and the caller reads the text in
// full; nothing about other inputs is claimed.
#pragma once

#include <cstdint>

namespace nj {

inline constexpr int kExactDecimalDigits = 19;
inline constexpr int kExactDecimalPower = 27;

namespace exact_decimal_detail {
inline constexpr long double kPowers[kExactDecimalPower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
}  // namespace exact_decimal_detail

// digits * 10^power, given that `digits` holds all `significant` digits of the decimal; false
// when the decimal is outside the bounds above.
inline bool TryExactDecimal(std::uint64_t digits, int significant, long power, long double& value) {
  if (significant > kExactDecimalDigits || power < -kExactDecimalPower ||
      power > kExactDecimalPower)
    return false;
  const long double d = static_cast<long double>(digits);
  value = power >= 0 ? d * exact_decimal_detail::kPowers[power]
                     : d / exact_decimal_detail::kPowers[-power];
  return true;
}

}  // namespace nj
