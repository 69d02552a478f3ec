// Locale-aware number texts: a validating scanner with an exact fast path for reading, and
// 18-significant-digit decimal rounding for writing.
#include "platform/float_text.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/error.h"
#include "platform/exact_decimal.h"
#include "platform/format_settings.h"

namespace nj {
namespace {

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Exponent digits beyond this many only push the value further out of range: the digits of
// the text itself can shift the scale by no more than the text's length.
constexpr long kExponentClamp = 100000000000000;  // 1E14

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The slow path: the C library's correctly rounded conversion reads every digit of the number
// (number_begin .. number_end: sign, digits, separator, exponent), with the separator made
// ".", in the "C" locale whatever the process's locale is. (An exponent sign without digits
// stops its reading there, which reads as exponent 0.) False beyond the extended range.
bool ReadInFull(std::string_view number, std::size_t separator_at, std::size_t separator_size,
                long double& value) {
  std::string text(number);
  if (separator_at != std::string_view::npos) text.replace(separator_at, separator_size, ".");
  const long double v = strtold_l(text.c_str(), nullptr, CLocale());
  if (std::isinf(v)) return false;
  value = v;
  return true;
}

}  // namespace

bool TryTextToFloat(std::string_view text, long double& value) {
  return TryTextToFloat(text, DecimalSeparator(), value);
}

bool TryTextToFloat(std::string_view text, std::string_view sep, long double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && *p == ' ') ++p;
  const char* const number_begin = p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  // The significant digits (leading zeros skipped), the first 19 of them as an integer, and
  // the power of ten that scales that integer to the value (kept only while all digits are
  // in the integer: beyond 19 the exact path declines anyway).
  std::uint64_t mantissa = 0;
  int significant = 0;
  long scale = 0;
  const char* const whole_begin = p;
  while (p < end && *p == '0') ++p;
  for (; p < end && IsDigit(*p); ++p, ++significant)
    if (significant < kExactDecimalDigits)
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  bool any_digit = p != whole_begin;
  const char* separator_at = nullptr;
  if (p < end && static_cast<std::size_t>(end - p) >= sep.size() &&
      std::memcmp(p, sep.data(), sep.size()) == 0) {
    separator_at = p;
    p += sep.size();
    const char* const fraction_begin = p;
    if (significant == 0) {
      while (p < end && *p == '0') ++p;
      scale -= p - fraction_begin;
    }
    for (; p < end && IsDigit(*p); ++p, ++significant) {
      if (significant < kExactDecimalDigits) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        --scale;
      }
    }
    any_digit = any_digit || p != fraction_begin;
  }
  if (!any_digit && !separator_at) return false;

  long exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exp_negative = false;
    if (p < end && (*p == '+' || *p == '-')) exp_negative = *p++ == '-';
    for (; p < end && IsDigit(*p); ++p)
      if (exponent < kExponentClamp) exponent = exponent * 10 + (*p - '0');
    if (exp_negative) exponent = -exponent;
  }
  const char* const number_end = p;
  while (p < end && *p == ' ') ++p;
  if (p != end) return false;

  if (significant == 0) {
    value = negative ? -0.0L : 0.0L;
    return true;
  }
  long double magnitude;
  if (TryExactDecimal(mantissa, significant, scale + exponent, magnitude)) {
    value = negative ? -magnitude : magnitude;
    return true;
  }
  // The slow path reads the sign with the digits.
  return ReadInFull(
      std::string_view(number_begin, static_cast<std::size_t>(number_end - number_begin)),
      separator_at ? static_cast<std::size_t>(separator_at - number_begin) : std::string_view::npos,
      sep.size(), value);
}

std::string ShortestFloatText(double value) { return ShortestFloatText(value, DecimalSeparator()); }

std::string ShortestFloatText(double value, std::string_view separator) {
  // Up to 17 significant digits always read back; fewer are tried first. The check goes
  // through the reading itself, because a text read at extended precision and then rounded to
  // 64 bits can land on another double than the text read straight to 64 bits.
  // Not a number of digits: the texts the fixed writers give (never read past the C library's
  // "inf" or "nan", which have no exponent).
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const std::string sep(separator);
  std::string text;
  for (int precision = 1; precision <= 17; ++precision) {
    char buf[48];
    // d.ddde+XX: the digits and the decimal exponent.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    const std::string scientific(buf);
    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string digits;
    for (std::size_t k = 0; k < e; ++k)
      if (scientific[k] >= '0' && scientific[k] <= '9') digits += scientific[k];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const std::string sign = value < 0 ? "-" : "";
    if (exponent >= -5 && exponent < 17) {
      const int n = static_cast<int>(digits.size());
      if (exponent < 0)
        text =
            sign + "0" + sep + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
      else if (exponent + 1 >= n)
        text = sign + digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
      else
        text = sign + digits.substr(0, static_cast<std::size_t>(exponent + 1)) + sep +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
      text = sign + digits.substr(0, 1) + (digits.size() > 1 ? sep + digits.substr(1) : "") + "E" +
             std::to_string(exponent);
    }
    long double back;
    if (TryTextToFloat(text, sep, back) && static_cast<double>(back) == value) return text;
  }
  return text;
}

long double TextToFloat(std::string_view text) {
  long double value;
  if (!TryTextToFloat(text, value))
    throw Error("'" + std::string(text) + "' is not a valid floating point value");
  return value;
}

namespace {

// The 18 significant digits of a value, correctly rounded, and the decimal exponent of the
// first: value = d0.d1...d17 * 10^exponent. Returns false for zero.
bool EighteenDigits(char (&digits)[18], int& exponent, const char* first, const char* last) {
  // first..last holds "d.ddddddddddddddddde[+-]XX" (sign stripped by the caller).
  digits[0] = first[0];
  std::memcpy(digits + 1, first + 2, 17);
  const char* e = first + 19;  // 'e'
  int exp = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), last, exp);
  exponent = exp;
  return digits[0] != '0';
}

void AppendFromDigits(std::string& out, bool negative, char (&d)[18], int exponent, int decimals) {
  const std::string& sep = DecimalSeparator();
  if (exponent >= 18) {
    // Scientific form for magnitudes of 1E18 and more.
    int last = 17;
    while (last > 0 && d[last] == '0') --last;
    if (negative) out += '-';
    out += d[0];
    if (last > 0) {
      out += sep;
      out.append(d + 1, static_cast<std::size_t>(last));
    }
    out += 'E';
    out += '+';
    char buf[8];
    auto r = std::to_chars(buf, buf + sizeof buf, exponent);
    out.append(buf, r.ptr);
    return;
  }
  // Digit k stands for 10^(exponent - k). The last written place is 10^-decimals, digit index
  // p = exponent + decimals. Round the 18-digit decimal there, ties away from zero.
  char work[40];  // work[0] is a carry place; work[1 + k] = digit k
  int count = 18;
  work[0] = '0';
  std::memcpy(work + 1, d, 18);
  int top_exponent = exponent + 1;  // exponent of work[0]
  const int p = exponent + decimals;
  if (p + 1 < 18) {
    if (p + 1 < 0) {
      count = 0;  // every digit lies below half a unit of the last place
    } else {
      const bool up = work[1 + p + 1] >= '5';
      count = p + 1;
      if (up) {
        int k = count;  // work index of the last kept digit
        while (work[k] == '9') work[k--] = '0';
        ++work[k];
      }
    }
  }
  // Digits work[0..count] cover exponents top_exponent down to top_exponent - count; the
  // places below are zeros.
  const int used = count + 1;
  auto digit_at = [&](int place) -> char {  // digit of 10^place
    const int idx = top_exponent - place;
    return (idx >= 0 && idx < used) ? work[idx] : '0';
  };
  bool nonzero = false;
  for (int k = 0; k < used; ++k)
    if (work[k] != '0') nonzero = true;
  if (negative && nonzero) out += '-';
  int highest = top_exponent > 0 ? top_exponent : 0;
  while (highest > 0 && digit_at(highest) == '0') --highest;
  for (int place = highest; place >= 0; --place) out += digit_at(place);
  if (decimals > 0) {
    out += sep;
    for (int place = -1; place >= -decimals; --place) out += digit_at(place);
  }
}

// Exact fast path for the double values a report is made of: magnitudes below 1E10 with at
// most 6 decimals. The double is m * 2^-k exactly, so value * 10^d = m * 5^d / 2^(k-d), an
// integer quotient and remainder in 128 bits; rounding at the last place is then a comparison
// of the remainder with one half, ties away from zero.
//
// The 18-digit reduction can only change that result when the value lies just below a tie T:
// below 1E10, T = (q + 1/2) * 10^-d is a multiple of the unit u of the 18th significant digit
// (u <= |value| * 1E-17), so the reduction never crosses T from above and crosses it from below
// only when T - |value| <= u / 2. Within a conservative u of T the general path decides.
constexpr int kFastMaxDecimals = 6;
constexpr double kFastLimit = 1e10;
constexpr std::uint64_t kPow5[kFastMaxDecimals + 1] = {1, 5, 25, 125, 625, 3125, 15625};

// "00" to "99": the digits are written two at a time, halving the chain of divisions.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of q written backwards so that they end at p; returns the first. Only
// divisions by the constant 100, which compile to multiplications.
template <typename U>
inline char* WholeDigitsBackward(char* p, U q) {
  while (q >= 100) {
    const std::uint64_t pair = q % 100;
    q /= 100;
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * pair, 2);
  }
  if (q >= 10) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * q, 2);
  } else {
    *--p = static_cast<char>('0' + q);
  }
  return p;
}

// |value| in units of 10^-decimals, rounded at the last place with ties away from zero, where
// the fast path decides it (see above); false where the general path must.
[[gnu::always_inline]] inline bool FastUnits(double value, int decimals, std::uint64_t& q) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int k = 1074;  // subnormal: value = m * 2^-1074
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    k = 1075 - biased;
  }
  const int shift = k - decimals;
  // m < 2^53 and 5^4 < 2^10: with up to 4 decimals m * 5^d fits in 64 bits, and the common
  // case (a value of at least 2^-59 of a unit) needs no wider arithmetic. The same quotient,
  // remainder and test as the 128-bit form below.
  if (decimals <= 4 && shift > 0 && shift < 64) {
    const std::uint64_t n = m * kPow5[decimals];
    const std::uint64_t one = std::uint64_t{1} << shift;
    const std::uint64_t half = one >> 1;
    const std::uint64_t rest = n & (one - 1);
    // Whether a value rounds up is as good as random: no branch on it. Near a tie is rare.
    const bool up = rest >= half;
    q = (n >> shift) + up;
    return up || half - rest > (n >> 56) + 1;
  }
  using u128 = unsigned __int128;
  const u128 n = static_cast<u128>(m) * kPow5[decimals];
  if (shift <= 0) {
    q = static_cast<std::uint64_t>(n << -shift);  // an integer below 1E10: nothing to round
  } else if (shift >= 128) {
    q = 0;  // below 2^-35 of a unit
  } else {
    const u128 one = static_cast<u128>(1) << shift;
    const u128 half = one >> 1;
    const u128 rest = n & (one - 1);
    q = static_cast<std::uint64_t>(n >> shift);
    if (rest >= half) {
      ++q;
    } else if (half - rest <= (n >> 56) + 1) {
      // Near a tie: the 18-digit reduction may reach it. n / 2^56 bounds n * 1E-17 from above.
      return false;
    }
  }
  return true;
}

// Writes the text backwards so that it ends at `end`; returns its first character, or nullptr
// when the value is not for the fast path. `sep` is the current decimal separator.
// The text of q units of 10^-decimals, without its sign, ending at end; returns its first
// character. U is the narrowest unsigned type that holds q (32-bit divisions are cheaper).
template <typename U>
[[gnu::always_inline]] inline char* UnitsBackward(char* end, U q, int decimals,
                                                  std::string_view sep) {
  // The decimals from the last place up, the separator, then the whole part.
  char* p = end;
  if (decimals > 0) {
    int left = decimals;
    for (; left >= 2; left -= 2) {
      const U pair = q % 100;
      q /= 100;
      p -= 2;
      std::memcpy(p, kDigitPairs + 2 * pair, 2);
    }
    if (left == 1) {
      *--p = static_cast<char>('0' + q % 10);
      q /= 10;
    }
    if (sep.size() == 1) {
      *--p = sep[0];
    } else {
      p -= sep.size();
      std::memcpy(p, sep.data(), sep.size());
    }
  }
  return WholeDigitsBackward(p, q);
}

[[gnu::always_inline]] inline char* TryFormatFixedFast(char* end, double value, int decimals,
                                                       std::string_view sep) {
  if (decimals < 0 || decimals > kFastMaxDecimals) return nullptr;
  if (!(std::fabs(value) < kFastLimit)) return nullptr;  // NaN as well
  std::uint64_t q;
  if (!FastUnits(value, decimals, q)) return nullptr;
  const bool negative = std::signbit(value) && q != 0;
  char* p = q <= UINT32_MAX ? UnitsBackward(end, static_cast<std::uint32_t>(q), decimals, sep)
                            : UnitsBackward(end, q, decimals, sep);
  // The sign without a branch on it (signs of a response are as good as random): the byte
  // before the text is the sign or a blank.
  *--p = negative ? '-' : ' ';
  return p + !negative;
}

bool TryAppendFixedFast(std::string& out, double value, int decimals) {
  char buf[kFixedTextCapacity];
  char* const end = buf + sizeof buf;
  const char* first = TryFormatFixedFast(end, value, decimals, DecimalSeparator());
  if (first == nullptr) return false;
  out.append(first, static_cast<std::size_t>(end - first));
  return true;
}

template <typename T>
void AppendFixedImpl(std::string& out, T value, int decimals) {
  if constexpr (std::is_same_v<T, double>) {
    if (TryAppendFixedFast(out, value, decimals)) return;
  }
  if (std::isnan(value)) {
    out += "NAN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
    return;
  }
  const bool negative = std::signbit(value);
  const T magnitude = negative ? -value : value;
  char digits[18];
  int exponent = 0;
  if (magnitude == 0) {
    std::memset(digits, '0', 18);
  } else {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 17);
    EighteenDigits(digits, exponent, buf, r.ptr);
  }
  AppendFromDigits(out, negative, digits, exponent, decimals);
}

}  // namespace

void AppendFixed(std::string& out, long double value, int decimals) {
  // A value that a double holds exactly takes the faster double conversion; the digits are
  // the same.
  const double narrow = static_cast<double>(value);
  if (static_cast<long double>(narrow) == value)
    AppendFixedImpl(out, narrow, decimals);
  else
    AppendFixedImpl(out, value, decimals);
}

void AppendFixed(std::string& out, double value, int decimals) {
  AppendFixedImpl(out, value, decimals);
}

std::string FormatFixed(long double value, int decimals) {
  std::string out;
  AppendFixed(out, value, decimals);
  return out;
}

char* FormatFixedBackward(char* end, double value, int decimals) {
  return FormatFixedBackward(end, value, decimals, DecimalSeparator());
}

char* FormatFixedBackward(char* end, double value, int decimals, std::string_view separator) {
  if (char* first = TryFormatFixedFast(end, value, decimals, separator)) return first;
  std::string text;
  AppendFixedImpl(text, value, decimals);
  char* first = end - text.size();
  std::memcpy(first, text.data(), text.size());
  return first;
}

std::string FormatSignificant(double value, int digits) {
  // std::to_chars's general form is "%.*g" in the "C" locale.
  char buffer[48];
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  std::string text(buffer, r.ptr);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, DecimalSeparator());
  return text;
}

std::string FormatInteger(std::int64_t value) { return std::to_string(value); }

}  // namespace nj
