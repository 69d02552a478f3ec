// The fast reading of a number written plainly, as record files write nearly all of theirs:
// an optional sign, digits with at most one decimal separator (one byte) and at least one
// digit, an optional exponent ("E" or "e", an optional sign, one to four digits), with no more
// than the exact path's 19 significant digits and a power of ten of magnitude at most 27
// (platform/exact_decimal.h). Such a number is read in one pass to the very value that
// TryTextToFloat (platform/float_text.h) gives for the same text; any other text is declined,
// for the caller to read it with TryTextToFloat.
//
// The digits, integer and power of ten are those TryTextToFloat forms for the same text; runs
// of digits are taken eight bytes at a time. The function is inline so that the value goes
// straight to where the caller keeps it (an 80-bit store and load through memory cost more
// than the conversion itself).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/exact_decimal.h"

namespace nj {

namespace plain_number_detail {

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

// How many of the eight bytes of a little-endian word, from its first (lowest) byte, are
// ASCII digits. A byte is a digit when its high half is 3 and adding 6 leaves it 3; a carry
// of that addition only leaves a byte that is no digit, so it changes no byte before the first
// that is none.
inline int LeadingDigits(std::uint64_t word) {
  const std::uint64_t high = word & (kEveryByte * 0xF0);
  const std::uint64_t high_plus_6 = (word + kEveryByte * 6) & (kEveryByte * 0xF0);
  const std::uint64_t other = (high ^ (kEveryByte * 0x30)) | (high_plus_6 ^ (kEveryByte * 0x30));
  // A byte of `other` is 0 exactly for a digit; mark the others with their high bit.
  const std::uint64_t low7 = kEveryByte * 0x7F;
  const std::uint64_t marks = (((other & low7) + low7) | other) & (kEveryByte * 0x80);
  return marks ? std::countr_zero(marks) >> 3 : 8;
}

inline constexpr std::uint64_t kPowersOf10[9] = {1,      10,      100,      1000,     10000,
                                                 100000, 1000000, 10000000, 100000000};

// The integer written by the first `count` (1 to 8) bytes of the word, all digits.
inline std::uint64_t DigitsValue(std::uint64_t word, int count) {
  // The digits' values, the first digit at the top: zero digits are put before them.
  std::uint64_t v = (word & (kEveryByte * 0x0F)) << (8 * (8 - count));
  v = v * 10 + (v >> 8);  // pairs
  v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
      32;
  return static_cast<std::uint32_t>(v);
}

// Appends the run of digits at p to `digits`, counting them in `count`; returns its end.
// More than 19 digits may wrap the integer; the caller declines those.
inline const char* ReadDigits(const char* p, const char* const end, std::uint64_t& digits,
                              int& count) {
  if (p == end || !IsDigit(*p)) return p;
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const int k = LeadingDigits(word);
    if (k == 0) return p;
    digits = digits * kPowersOf10[k] + DigitsValue(word, k);
    count += k;
    p += k;
    if (k < 8) return p;
  }
  for (; p < end && IsDigit(*p); ++p, ++count)
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  return p;
}

// Reads an exponent ("E" or "e", an optional sign, one to four digits) at p, if there is one,
// adding it to `scale`; returns where it ends (p itself when there is none), nullptr when it is
// malformed or longer.
inline const char* ReadExponent(const char* p, const char* const end, long& scale) {
  if (p == end || (*p != 'E' && *p != 'e')) return p;
  ++p;
  bool exp_negative = false;
  if (p < end && (*p == '+' || *p == '-')) exp_negative = *p++ == '-';
  const char* const exponent_begin = p;
  long exponent = 0;
  for (; p < end && IsDigit(*p) && p - exponent_begin < 4; ++p)
    exponent = exponent * 10 + (*p - '0');
  if (p == exponent_begin || (p < end && IsDigit(*p))) return nullptr;
  scale += exp_negative ? -exponent : exponent;
  return p;
}

// The reading below of a number of more than 19 digits, leading zeros included: only its
// significant digits count towards the 19.
const char* ScanLongPlainNumber(const char* first, const char* last, char separator,
                                long double& value);

}  // namespace plain_number_detail

// Reads the number at the start of [first, last). Returns where it ends, having passed its
// value to store(value); nullptr (store not called) when the text does not start with a number
// of that form. What follows the number is the caller's to check. (Passing the value on where
// it is computed lets it go straight from the x87 register to where the caller keeps it.)
//
// The integer of all the digits and the power of ten (the exponent less the places after the
// separator) are those TryTextToFloat forms; with at most 19 digits in all, leading zeros
// included, the significant ones are at most 19 too and the integer holds them exactly. A
// longer text has its significant digits counted apart.
//
// kSignWithoutBranch takes the sign without a branch, which pays in a loop of few other
// branches over values of random sign (a branch would mispredict every other value) and costs
// in others (the rest of the reading then waits for the sign's byte): measure.
template <bool kSignWithoutBranch = false, typename Store>
[[gnu::always_inline]] inline const char* ScanPlainNumberTo(const char* p, const char* const end,
                                                            const char separator, Store&& store) {
  using plain_number_detail::IsDigit;
  using plain_number_detail::ReadDigits;
  const char* const first = p;
  bool negative = false;
  if constexpr (kSignWithoutBranch) {
    if (p < end) {
      const char c = *p;
      negative = c == '-';
      p += static_cast<int>(negative) | static_cast<int>(c == '+');
    }
  } else {
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  }
  std::uint64_t mantissa = 0;
  int digits = 0;
  // The whole part is short in records (one to three digits), the places after the separator
  // many: byte by byte, then eight at a time.
  for (; p < end && IsDigit(*p); ++p, ++digits)
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  bool any_digit = digits > 0;
  long scale = 0;
  if (p < end && *p == separator) {
    ++p;
    const int whole = digits;
    p = ReadDigits(p, end, mantissa, digits);
    scale = whole - digits;
    any_digit = any_digit || digits > whole;
  }
  if (!any_digit) return nullptr;
  if (digits > kExactDecimalDigits) [[unlikely]] {
    long double value;
    p = plain_number_detail::ScanLongPlainNumber(first, end, separator, value);
    if (p) store(value);
    return p;
  }
  p = plain_number_detail::ReadExponent(p, end, scale);
  if (!p) return nullptr;
  if (mantissa == 0) [[unlikely]] {
    store(negative ? -0.0L : 0.0L);
    return p;
  }
  if (scale < -kExactDecimalPower || scale > kExactDecimalPower) return nullptr;
  if (mantissa >> 63) [[unlikely]] {
    long double magnitude;
    TryExactDecimal(mantissa, digits, scale, magnitude);
    store(negative ? -magnitude : magnitude);
    return p;
  }
  // TryExactDecimal's one operation, with the sign taken by the integer (exact below 2^63):
  // rounding to nearest is symmetric, so -(d / 10^k) and (-d) / 10^k are the same number. Each
  // case stores its own result, which keeps it in the x87 register on its way.
  const auto signed_digits = static_cast<std::int64_t>(mantissa);
  const long double d = static_cast<long double>(negative ? -signed_digits : signed_digits);
  if (scale < 0)
    store(d / exact_decimal_detail::kPowers[-scale]);
  else
    store(d * exact_decimal_detail::kPowers[scale]);
  return p;
}

// The same, giving the value in `value` (unchanged when nullptr is returned).
[[gnu::always_inline]] inline const char* ScanPlainNumber(const char* p, const char* const end,
                                                          const char separator,
                                                          long double& value) {
  return ScanPlainNumberTo(p, end, separator, [&](long double v) { value = v; });
}

}  // namespace nj
