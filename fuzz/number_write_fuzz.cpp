// Fuzz target: the number writer ("%0.<n>F") against an independent model of its rounding.
// The model takes the value's exact decimal expansion, rounds it to 18 significant digits
// (to nearest, ties to even, as a correctly rounded conversion does), then rounds that decimal
// at the n-th decimal with ties away from zero, in plain string arithmetic. Magnitudes of 1E18
// and more take the scientific form. The input gives the value (sign, 64-bit mantissa, binary
// exponent), the number of decimals and the separator.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/float_text.h"
#include "platform/format_settings.h"

namespace {

// digits (18 of them) and exp10 with value = d0.d1...d17 * 10^exp10; false for a value that
// writes as zero at any number of decimals (below 1E-30).
bool EighteenDigits(long double magnitude, std::string& digits, int& exp10) {
  if (!(magnitude >= 1e-30L)) return false;
  // Every finite value of at least 1E-30 has fewer than 5000 significant decimal digits, so
  // this expansion is exact.
  static char buf[5100];
  std::snprintf(buf, sizeof buf, "%.5000Le", magnitude);
  std::string all = std::string(1, buf[0]) + std::string(buf + 2, 5000);
  exp10 = std::atoi(std::strchr(buf, 'e') + 1);
  const char next = all[18];
  const bool rest = all.find_first_not_of('0', 19) != std::string::npos;
  const bool up = next > '5' || (next == '5' && (rest || (all[17] - '0') % 2 == 1));
  digits = all.substr(0, 18);
  if (up) {
    int k = 17;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k < 0) {
      digits = "1" + digits.substr(0, 17);
      ++exp10;
    } else {
      ++digits[k];
    }
  }
  return true;
}

std::string Model(long double value, int decimals, const std::string& sep) {
  const bool negative = std::signbit(value);
  std::string d;
  int exp10 = 0;
  if (!EighteenDigits(std::fabs(value), d, exp10)) {
    d = std::string(18, '0');
    exp10 = 0;
  }
  if (exp10 >= 18) {
    const std::size_t last = d.find_last_not_of('0');
    std::string out = negative ? "-" : "";
    out += d[0];
    if (last > 0) out += sep + d.substr(1, last);
    return out + "E+" + std::to_string(exp10);
  }
  // n = the value times 10^decimals, rounded, as a digit string.
  const int shift = exp10 - 17 + decimals;  // d * 10^shift
  std::string n;
  if (shift >= 0) {
    n = d + std::string(static_cast<std::size_t>(shift), '0');
  } else {
    const int kept = 18 + shift;  // digits of d at or above the unit
    if (kept >= 0) {
      n = "0" + d.substr(0, static_cast<std::size_t>(kept));
      if (kept < 18 && d[static_cast<std::size_t>(kept)] >= '5') {
        std::size_t k = n.size() - 1;
        while (n[k] == '9') n[k--] = '0';
        ++n[k];
      }
    } else {
      n = "0";
    }
  }
  n.erase(0, std::min(n.find_first_not_of('0'), n.size()));
  const bool zero = n.empty();
  if (n.size() < static_cast<std::size_t>(decimals) + 1)
    n.insert(0, static_cast<std::size_t>(decimals) + 1 - n.size(), '0');
  std::string out = negative && !zero ? "-" : "";
  out += n.substr(0, n.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) out += sep + n.substr(n.size() - static_cast<std::size_t>(decimals));
  return out;
}

[[noreturn]] void Fail(long double value, int decimals, const std::string& got,
                       const std::string& expected) {
  std::fprintf(stderr, "%La at %d decimals: wrote %s, expected %s\n", value, decimals, got.c_str(),
               expected.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 12) return 0;
  std::uint64_t mantissa;
  std::memcpy(&mantissa, data, 8);
  std::int16_t exponent;
  std::memcpy(&exponent, data + 8, 2);
  const int decimals = data[10] % 18;
  const bool negative = data[11] & 1;
  const std::string sep = data[11] & 2 ? "," : ".";
  nj::SetDecimalSeparator(sep);

  // Any finite extended value, subnormals included: the mantissa is exact in 64 bits.
  long double value = std::ldexp(static_cast<long double>(mantissa), exponent % 16500 - 63);
  if (!std::isfinite(value)) return 0;
  if (negative) value = -value;
  const std::string expected = Model(value, decimals, sep);
  const std::string got = nj::FormatFixed(value, decimals);
  if (got != expected) Fail(value, decimals, got, expected);

  // The double paths, on the same value rounded to a double.
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored)) return 0;
  const std::string expected_double = Model(stored, decimals, sep);
  std::string appended;
  nj::AppendFixed(appended, stored, decimals);
  if (appended != expected_double) Fail(stored, decimals, appended, expected_double);
  char buf[nj::kFixedTextCapacity];
  char* const end = buf + sizeof buf;
  const std::string backward(nj::FormatFixedBackward(end, stored, decimals), end);
  if (backward != expected_double) Fail(stored, decimals, backward, expected_double);
  return 0;
}
