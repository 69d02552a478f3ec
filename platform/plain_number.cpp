// The plain number reading of a text of more than 19 digits, leading zeros included: its
// significant digits counted one by one, as TryTextToFloat counts them.
#include "platform/plain_number.h"

#include <cstdint>

#include "platform/exact_decimal.h"

namespace nj {
namespace {

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

}  // namespace

namespace plain_number_detail {

const char* ScanLongPlainNumber(const char* p, const char* const end, const char separator,
                                long double& value) {
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // The same digits, integer and power of ten as TryTextToFloat forms.
  std::uint64_t mantissa = 0;
  int significant = 0;
  long scale = 0;
  const char* const whole_begin = p;
  while (p < end && *p == '0') ++p;
  for (; p < end && IsDigit(*p); ++p, ++significant)
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  bool any_digit = p != whole_begin;
  if (p < end && *p == separator) {
    ++p;
    const char* const fraction_begin = p;
    if (significant == 0) {
      while (p < end && *p == '0') ++p;
      scale -= p - fraction_begin;
    }
    for (; p < end && IsDigit(*p); ++p, ++significant) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
      --scale;
    }
    any_digit = any_digit || p != fraction_begin;
  }
  // More than 19 digits may have wrapped the integer: the exact path declines them below.
  if (!any_digit || significant > kExactDecimalDigits) return nullptr;
  p = ReadExponent(p, end, scale);
  if (!p) return nullptr;
  if (significant == 0) {
    value = negative ? -0.0L : 0.0L;
    return p;
  }
  long double magnitude;
  if (!TryExactDecimal(mantissa, significant, scale, magnitude)) return nullptr;
  value = negative ? -magnitude : magnitude;
  return p;
}

}  // namespace plain_number_detail
}  // namespace nj
