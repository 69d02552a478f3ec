// Option values: numbers through the project's number reader, lists and whole numbers.
#include "cli/option_values.h"

#include <cmath>

#include "cli/option_parser.h"
#include "platform/float_text.h"

namespace nj::cli {

double Number(std::string_view text, std::string_view option) {
  long double value = 0;
  // Finiteness is tested on the rounded double, the value returned: 1e999 may fit the wider long
  // double but becomes infinity as a double, and is refused.
  if (!TryTextToFloat(text, ".", value) || !std::isfinite(static_cast<double>(value)))
    throw UsageError{std::string(option) + " takes a number, not " + Quoted(text)};
  return static_cast<double>(value);
}

double TimeStep(std::string_view text, std::string_view option) {
  long double value = 0;
  const bool read = TryTextToFloat(text, ".", value);
  const double dt = static_cast<double>(value);
  // The comparisons are negated so that a NaN, which compares false with both limits, is refused;
  // the limits themselves are accepted.
  if (!read || !(dt >= kShortestTimeStep) || !(dt <= kLongestTimeStep))
    throw UsageError{std::string(option) + " takes a time step from 1e-06 to 10 s, not " +
                     Quoted(text)};
  return dt;
}

AccelerationUnit UnitOption(std::string_view text, std::string_view option) {
  if (const std::optional<AccelerationUnit> unit = ParseAccelerationUnit(text)) return *unit;
  throw UsageError{std::string(option) + " takes " + kAccelerationUnitChoices + ", not " +
                   Quoted(text)};
}

// The parts are views into the caller's text, which must outlive them. N separators give N + 1
// parts, so "1,,2" yields "1", "" and "2".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::vector<double> NumberList(std::string_view text, std::string_view option) {
  std::vector<double> values;
  for (std::string_view part : Split(text, ',')) values.push_back(Number(part, option));
  return values;
}

long WholeNumber(std::string_view text, std::string_view option, long least, long most) {
  long value = 0;
  // At most 18 digits: their value fits a long, so the loop below never overflows.
  bool ok = !text.empty() && text.size() <= 18;
  // A text already refused is swapped for an empty one, so its digits are never summed. A sign is
  // no digit, so "-2" stops at its first character.
  for (char c : ok ? text : std::string_view()) {
    if (c < '0' || c > '9') {
      ok = false;
      break;
    }
    // For "42" the value goes from 0 to 4 to 42.
    value = value * 10 + (c - '0');
  }
  if (!ok || value < least || value > most)
    throw UsageError{std::string(option) + " takes a whole number from " + std::to_string(least) +
                     " to " + std::to_string(most) + ", not " + Quoted(text)};
  return value;
}

}  // namespace nj::cli
