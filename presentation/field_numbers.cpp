// Field numbers: the window's number reader, and a list split at its separators.
#include "presentation/field_numbers.h"

#include <cmath>

#include "platform/float_text.h"
#include "platform/format_settings.h"

namespace nj {

std::optional<double> ReadFieldNumber(std::string_view text) {
  long double value = 0;
  if (!TryTextToFloat(text, value)) return std::nullopt;
  const double stored = static_cast<double>(value);
  // Tested after the narrowing to double: 1e309 fits the extended format but turns into infinity
  // here, and so gives none.
  if (!std::isfinite(stored)) return std::nullopt;
  return stored;
}

// The items are views into the characters of `text`, so they must not outlive them.
std::vector<std::string_view> FieldListItems(std::string_view text) {
  const bool comma_separates = DecimalSeparator() != ",";
  const auto separates = [&](char c) {
    return c == ' ' || c == '\t' || c == ';' || (comma_separates && c == ',');
  };
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && !separates(text[end])) ++end;
    if (end > start) items.push_back(text.substr(start, end - start));
    // Steps over one separator. In "1;;2" the second ';' is met with end equal to start and adds
    // nothing.
    start = end + 1;
  }
  return items;
}

}  // namespace nj
