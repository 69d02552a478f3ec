// Fuzz target: the number reader against the C library's strtold. The first byte picks the
// decimal separator ("." or ","); the rest is the text. An independent reading of the grammar
// (blanks, sign, digits with one separator, optional exponent, blanks) decides validity and
// rewrites a valid text for strtold in the "C" locale; the reader must agree on validity and,
// bit for bit, on the value. A value beyond the extended range is invalid. The same bytes also
// make a decimal for the exact fast path alone (digits from bytes 1-8, a power of ten from
// byte 9), which must agree with strtold bit for bit wherever it does not decline. The plain
// number reading (platform/plain_number.h, the records' and the import's fast path) reads the
// text from its first byte, from a buffer that ends where the text ends: where it reads a
// number, that number must be valid by the grammar and its value strtold's bit for bit; where
// it reads the whole text, the full reading must give the very same value; and it must take
// every plain text of at most 19 digits and a power of ten within +-27 that the grammar
// allows.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/exact_decimal.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "platform/plain_number.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text rewritten for strtold ("-12.5e-3"), or nothing when the grammar refuses it.
std::optional<std::string> ForStrtold(std::string_view text, char separator) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  std::string out;
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) out += text[i++];
  std::string whole, fraction;
  while (i < n && IsDigit(text[i])) whole += text[i++];
  bool separator_seen = false;
  if (i < n && text[i] == separator) {
    separator_seen = true;
    ++i;
    while (i < n && IsDigit(text[i])) fraction += text[i++];
  }
  if (whole.empty() && fraction.empty() && !separator_seen) return std::nullopt;
  out += (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    std::string exponent;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    std::string exponent_digits;
    while (i < n && IsDigit(text[i])) exponent_digits += text[i++];
    if (!exponent_digits.empty()) out += "e" + exponent + exponent_digits;  // none: 0
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;
  return out;
}

// Whether the text is a number of the plain reading's form (no blanks; a sign, digits with one
// separator, an exponent of one to four digits) of at most 19 significant digits and a power
// of ten within +-27, or zero: the numbers it must take.
bool IsPlainWithinExactBounds(std::string_view text, char separator) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  int significant = 0, places = 0, digits = 0;
  bool in_fraction = false;
  for (; i < n; ++i) {
    if (IsDigit(text[i])) {
      ++digits;
      if (significant > 0 || text[i] != '0') ++significant;
      if (in_fraction) ++places;
    } else if (text[i] == separator && !in_fraction) {
      in_fraction = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t begin = i;
    for (; i < n && IsDigit(text[i]); ++i)
      if (i - begin < 4) exponent = exponent * 10 + (text[i] - '0');
    if (i == begin || i - begin > 4) return false;
    if (negative) exponent = -exponent;
  }
  if (i != n) return false;
  if (significant == 0) return true;
  // The power of ten of the significant digits' integer: trailing zeros among them count.
  const long power = exponent - places;
  return significant <= nj::kExactDecimalDigits && power >= -nj::kExactDecimalPower &&
         power <= nj::kExactDecimalPower;
}

[[noreturn]] void Fail(std::string_view text, const char* what) {
  std::fprintf(stderr, "text \"%.*s\": %s\n", static_cast<int>(text.size()), text.data(), what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = data[0] & 1 ? ',' : '.';
  nj::SetDecimalSeparator(std::string(1, separator));
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::optional<long double> expected;
  if (const std::optional<std::string> c_text = ForStrtold(text, separator)) {
    const long double v = std::strtold(c_text->c_str(), nullptr);
    if (!std::isinf(v)) expected = v;
  }

  long double value = 0;
  const bool valid = nj::TryTextToFloat(text, value);
  if (valid != expected.has_value()) Fail(text, valid ? "read, but invalid" : "refused, but valid");
  if (valid && std::memcmp(&value, &*expected, 10) != 0) Fail(text, "a different value");

  // The raising form agrees, with the message that names the text as given.
  try {
    const long double raised = nj::TextToFloat(text);
    if (!valid || std::memcmp(&raised, &value, 10) != 0) Fail(text, "TextToFloat differs");
  } catch (const nj::Error& e) {
    // A NUL of the text is kept in what() as the escape "\x00" (it would end the C string).
    const std::string message =
        nj::WithoutNul("'" + std::string(text) + "' is not a valid floating point value");
    if (valid || std::string(e.what()) != message) Fail(text, "TextToFloat's error differs");
  }
  {
    // A copy of exactly the text's size, so that reading past its end is the sanitizer's fault.
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.data(), text.size());
    long double fast = 0;
    const char* const after =
        nj::ScanPlainNumber(copy.get(), copy.get() + text.size(), separator, fast);
    long double fast_sign = 0;
    const char* const after_sign = nj::ScanPlainNumberTo<true>(
        copy.get(), copy.get() + text.size(), separator, [&](long double v) { fast_sign = v; });
    if (after_sign != after || (after && std::memcmp(&fast, &fast_sign, 10) != 0))
      Fail(text, "the plain reading with the sign taken without a branch differs");
    if (after) {
      const std::string_view number(text.data(), static_cast<std::size_t>(after - copy.get()));
      const std::optional<std::string> c_number = ForStrtold(number, separator);
      if (!c_number) Fail(number, "the plain reading read an invalid number");
      const long double slow = std::strtold(c_number->c_str(), nullptr);
      if (std::memcmp(&fast, &slow, 10) != 0) Fail(number, "the plain reading differs");
      if (number.size() == text.size() && (!valid || std::memcmp(&fast, &value, 10) != 0))
        Fail(text, "the plain reading differs from the full reading");
    } else if (valid && IsPlainWithinExactBounds(text, separator)) {
      Fail(text, "the plain reading declined a number it covers");
    }
  }
  if (size >= 10) {
    std::uint64_t digits = 0;
    std::memcpy(&digits, data + 1, 8);
    digits %= 10000000000000000000ull;  // at most 19 digits
    const long power = static_cast<long>(data[9] % 61) - 30;
    int significant = 0;
    for (std::uint64_t d = digits; d != 0; d /= 10) ++significant;
    long double fast;
    if (nj::TryExactDecimal(digits, significant, power, fast)) {
      const std::string c_text = std::to_string(digits) + "e" + std::to_string(power);
      const long double slow = std::strtold(c_text.c_str(), nullptr);
      if (std::memcmp(&fast, &slow, 10) != 0) Fail(c_text, "the exact path differs");
    } else if (power >= -nj::kExactDecimalPower && power <= nj::kExactDecimalPower) {
      Fail(text, "the exact path declined a decimal it covers");
    }
  }
  return 0;
}
