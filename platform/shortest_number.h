// Locale-free number texts for files, command lines and messages: the shortest decimal that
// reads back to the same double, always with "." whatever the format settings (the window's
// own texts, which follow its decimal separator, are float_text.h's ShortestFloatText).
#pragma once

#include <string>
#include <string_view>

namespace nj {

// Appends the shortest text that a correctly rounding reader (strtod, std::from_chars,
// Python's float) reads back to exactly `value`: std::to_chars's shortest form, plain or
// scientific, whichever is shorter, plain on a tie ("0.05", "0.001", "1e-04", "1e+05", "10000",
// "-0"; "inf", "-inf", "nan" for the values no result may carry).
void AppendShortestNumber(std::string& out, double value);
// The same text as a string of its own.
std::string ShortestNumberText(double value);
// The same text with `separator` in place of its "." (the text of a field that the window's
// own reading, with the format settings' separator, takes: "0,05", "1e-05").
std::string ShortestNumberText(double value, std::string_view separator);

// Appends the shortest text that reads back to exactly `value` both by a correctly rounding
// reader and by our own reader (TextToFloat with "."), which reads a text at extended
// precision and rounds that to double: a shortest text close to the midpoint between two
// doubles can round to the other one that second way, and is then written with 17 significant
// digits instead (which lie within a twentieth of a unit of the last place of the value).
// `value` is finite.
void AppendRoundTripNumber(std::string& out, double value);
// The same text as a string of its own.
std::string RoundTripNumberText(double value);

}  // namespace nj
