// Numbers typed into the windows' fields: one number, and a list of numbers.
//
// A number is read as the main window reads its fields (TextToFloat: the format settings'
// decimal separator, blanks (U+0020) around it, extended precision rounded once to double). A
// text that does not read as a number, or whose value does not fit a double, gives none.
//
// A list's items are separated by blanks, tabs, ';' and, unless ',' is the decimal separator,
// ','; runs of separators count as one, and separators at the ends give no items. Tabs
// separate because a row copied from a spreadsheet arrives tab-separated.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace nj {

std::optional<double> ReadFieldNumber(std::string_view text);

// The items of a list, each to be read by ReadFieldNumber (so that a note can name the one that
// does not read).
std::vector<std::string_view> FieldListItems(std::string_view text);

}  // namespace nj
