// Checked floating point: every formula of the system is evaluated with long double (x87
// 80-bit, 64-bit mantissa, round to nearest, ties to even) intermediates in the order written,
// and rounded once when its result is stored. The helpers here are the only places where that
// rounding happens, and where the three arithmetic errors are raised:
//   "Floating point division by zero"   x / 0 with x a non-zero number
//   "Invalid floating point operation"  0 / 0, the square root of a negative number, NaN
//   "Floating point overflow"           a result beyond the range of the stored width
// Underflow is silent: a subnormal number or zero is stored. No stored value is ever infinite
// or NaN. The checks cost one compare on the normal path.
#pragma once

#include <cmath>

namespace nj {

using Ext = long double;

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "the arithmetic is defined on the 80-bit extended format");

inline constexpr const char* kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* kOverflowMessage = "Floating point overflow";

[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseInvalidOperation();
[[noreturn]] void RaiseOverflow();
// Raises the error that a non-finite result stands for: overflow for an infinity, invalid
// operation for a NaN.
[[noreturn]] void RaiseNonFinite(Ext value);

// Rounds an extended result to 64 bits, once.
inline double StoreDouble(Ext value) {
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored)) [[unlikely]]
    RaiseNonFinite(value);
  return stored;
}

// Rounds an extended result to 32 bits, once (the solver's cosine and sine terms).
inline float StoreFloat(Ext value) {
  const float stored = static_cast<float>(value);
  if (!std::isfinite(stored)) [[unlikely]]
    RaiseNonFinite(value);
  return stored;
}

// Extended division with the checks of the x87 unit: x/0 is a division by zero, 0/0 invalid.
inline Ext Divide(Ext numerator, Ext denominator) {
  if (denominator == 0) [[unlikely]] {
    if (numerator == 0 || std::isnan(numerator)) RaiseInvalidOperation();
    RaiseDivisionByZero();
  }
  return numerator / denominator;
}

// Extended square root; a negative operand is an invalid operation.
inline Ext SquareRoot(Ext value) {
  if (value < 0 || std::isnan(value)) [[unlikely]]
    RaiseInvalidOperation();
  return sqrtl(value);
}

}  // namespace nj
