// The fast reading of a number written plainly, as record files write nearly all of theirs:
// an optional sign, digits with at most one decimal separator (one byte) and at least one
// digit, an optional exponent ("E" or "e", an optional sign, one to four digits), with no more
// than the exact path's 19 significant digits and a power of ten of magnitude at most 27
// (platform/exact_decimal.h). Such a number is read in one pass to the very value that
// TryTextToFloat (platform/float_text.h) gives for the same text; any other text is declined,
// for the caller to read it with TryTextToFloat.
#pragma once

namespace nj {

// Reads the number at the start of [first, last). Returns where it ends, with its value;
// nullptr (value unchanged) when the text does not start with a number of that form. What
// follows the number is the caller's to check.
const char* ScanPlainNumber(const char* first, const char* last, char separator,
                            long double& value);

}  // namespace nj
