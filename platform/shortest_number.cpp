// Shortest round-trip number texts: std::to_chars's shortest form (Ryu), and for texts our own
// extended-precision reader must read back too, that form checked against it with 17 digits
// in reserve.
#include "platform/shortest_number.h"

#include <charconv>
#include <string_view>

#include "platform/float_text.h"

namespace nj {

void AppendShortestNumber(std::string& out, double value) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, r.ptr);
}

std::string ShortestNumberText(double value) {
  std::string text;
  AppendShortestNumber(text, value);
  return text;
}

std::string ShortestNumberText(double value, std::string_view separator) {
  std::string text = ShortestNumberText(value);
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos) text.replace(dot, 1, separator);
  return text;
}

void AppendRoundTripNumber(std::string& out, double value) {
  char buffer[32];
  const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, static_cast<std::size_t>(shortest.ptr - buffer));
  long double read = 0;
  if (TryTextToFloat(text, ".", read) && static_cast<double>(read) == value) {
    out += text;
    return;
  }
  const auto full =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  out.append(buffer, static_cast<std::size_t>(full.ptr - buffer));
}

std::string RoundTripNumberText(double value) {
  std::string text;
  AppendRoundTripNumber(text, value);
  return text;
}

}  // namespace nj
