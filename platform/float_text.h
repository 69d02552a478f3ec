// Number texts: the locale-aware conversions between extended-precision numbers and text.
//
// Reading. A valid text is, from start to end: blanks (U+0020 only), an optional sign, digits
// with at most one decimal separator (the format settings' DecimalSeparator) where at least a
// digit or the separator is present (a lone separator reads 0), an optional exponent ("E" or
// "e", an optional sign, digits; no digits count as 0), blanks. Anything else, and a value
// beyond the extended range, is invalid and raises "'<text>' is not a valid floating point
// value" with the text as given. The value is correctly rounded to the 80-bit extended format.
//
// Writing ("%0.<n>F"). The value is first reduced to 18 significant decimal digits (rounded to
// nearest), and that decimal is rounded at the n-th decimal with ties away from zero. No
// leading blanks, no grouping, at least one digit before the separator, "-" only when the
// written value is not zero. Magnitudes of 1E18 and more (after the reduction to 18 digits)
// are written in scientific form: the 18 digits without trailing zeros, "E", the signed
// exponent ("1,5E+20" with a decimal comma).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nj {

// Converts a text to an extended value or raises the conversion error.
long double TextToFloat(std::string_view text);
// The same without raising; returns false for an invalid text.
bool TryTextToFloat(std::string_view text, long double& value);
// The same with a given decimal separator in place of the format settings' one (record files
// whose numbers always use ".").
bool TryTextToFloat(std::string_view text, std::string_view separator, long double& value);

// The shortest text, with the current decimal separator, that TextToFloat reads back to exactly
// `value` once rounded to 64 bits (a field's text for a value that came from elsewhere). Plain
// decimal notation where the C library's "%g" uses it, otherwise "1E-5"-like. Infinities and NaN
// (which no result may carry) give "INF", "-INF" and "NAN", as the fixed writers do.
std::string ShortestFloatText(double value);
// The same with a given decimal separator in place of the format settings' one (a command line
// that the programs read with ".").
std::string ShortestFloatText(double value, std::string_view separator);

// "%0.<decimals>F" with the current decimal separator; 0 <= decimals <= 17.
std::string FormatFixed(long double value, int decimals);
// Appends the same text to out. The double overload is the fast path for stored values.
void AppendFixed(std::string& out, long double value, int decimals);
void AppendFixed(std::string& out, double value, int decimals);

// The same text of a double, written so that it ends just before `end`; returns its first
// character. The kFixedTextCapacity bytes before `end` must be writable (every text fits: at
// most a sign, 18 digits, the separator and 17 decimals). The byte just before a text without
// a sign may be set to a blank. The report's fast path: a text written this way is already
// right-aligned.
inline constexpr std::size_t kFixedTextCapacity = 64;
char* FormatFixedBackward(char* end, double value, int decimals);
// The same with the current decimal separator as the caller read it once (a long run of texts).
char* FormatFixedBackward(char* end, double value, int decimals, std::string_view separator);

// "%.<digits>g" with the current decimal separator, whatever the C library's locale: `digits`
// significant digits (1 <= digits <= 17), trailing zeros dropped, scientific form ("1.235e+05",
// "1e-05") below 1E-4 and from 10^digits ("inf", "-inf", "nan" for the values no result may
// carry). Figures for reading.
std::string FormatSignificant(double value, int digits);

// "%D": plain decimal digits, "-" when negative, no grouping.
std::string FormatInteger(std::int64_t value);

}  // namespace nj
