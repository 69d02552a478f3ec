// Reading a data block of Fortran fixed-width fields: the edit descriptor parsed in one pass,
// the fields sliced by width.
#include "records/fixed_fields.h"

#include <cstdint>

#include "platform/float_text.h"

namespace nj::record {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// The run of decimal digits at text[i...], moving i past it.
std::string_view DigitsAt(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return text.substr(start, i - start);
}

int SmallNumber(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

// "(8F10.5)": blanks anywhere between the parts, the parentheses optional, the count optional,
// the places after the point ignored. One pass over the text.
std::optional<FortranFormat> ParseFortranFormat(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skip_blanks = [&] {
    while (i < n && IsSpace(text[i])) ++i;
  };
  skip_blanks();
  if (i < n && text[i] == '(') ++i;
  skip_blanks();
  const std::string_view count = DigitsAt(text, i);
  skip_blanks();
  if (i == n) return std::nullopt;
  const char letter = static_cast<char>(text[i] & ~0x20);
  if (letter != 'F' && letter != 'E' && letter != 'G' && letter != 'D' && letter != 'I')
    return std::nullopt;
  ++i;
  skip_blanks();
  const std::string_view width = DigitsAt(text, i);
  if (width.empty()) return std::nullopt;
  if (i < n && text[i] == '.') {
    ++i;
    if (DigitsAt(text, i).empty()) return std::nullopt;
  }
  skip_blanks();
  if (i < n && text[i] == ')') ++i;
  skip_blanks();
  if (i != n) return std::nullopt;
  if (count.size() > 3 || width.size() > 3) return std::nullopt;
  FortranFormat format;
  format.per_line = count.empty() ? 1 : SmallNumber(count);
  format.width = SmallNumber(width);
  if (format.per_line < 1 || format.per_line > 100 || format.width < 1 || format.width > 100)
    return std::nullopt;
  return format;
}

namespace {

// Whether the line holds a letter that no number holds (numbers hold E or D, Fortran's
// exponents, at most).
bool HoldsWords(std::string_view line) {
  for (const char c : line) {
    const char upper = static_cast<char>(c & ~0x20);
    if (upper >= 'A' && upper <= 'Z' && upper != 'E' && upper != 'D') return true;
  }
  return false;
}

}  // namespace

std::size_t ReadFixedValues(const RecordText& text, std::size_t begin, const FortranFormat& format,
                            std::size_t count, std::vector<long double>& out) {
  std::size_t i = begin;
  std::size_t read = 0;
  const std::size_t width = static_cast<std::size_t>(format.width);
  while (read < count) {
    if (i >= text.LineCount())
      Refuse(text, "the data end after " + FormatInteger(static_cast<std::int64_t>(read)) +
                       " of the " + FormatInteger(static_cast<std::int64_t>(count)) +
                       " values stated");
    const std::string_view line = text.Line(i);
    for (int f = 0; f < format.per_line && read < count; ++f) {
      const std::size_t at = static_cast<std::size_t>(f) * width;
      const std::string_view field = at < line.size() ? Trim(line.substr(at, width)) : "";
      if (field.empty())
        RefuseAt(text, i,
                 "value " + FormatInteger(static_cast<std::int64_t>(read + 1)) + " of the " +
                     FormatInteger(static_cast<std::int64_t>(count)) +
                     " stated is missing (field " + FormatInteger(f + 1) + " is blank)");
      long double value;
      if (!TryDotNumber(field, value)) {
        // A line of words where values are due: the header stated more values than follow.
        if (HoldsWords(line))
          RefuseAt(text, i,
                   "value " + FormatInteger(static_cast<std::int64_t>(read + 1)) + " of the " +
                       FormatInteger(static_cast<std::int64_t>(count)) +
                       " stated was expected, but the line holds text: '" + HeaderText(line) + "'");
        RefuseAt(text, i, NotANumber(field));
      }
      out.push_back(value);
      ++read;
      if (read == count) {
        const std::size_t used = static_cast<std::size_t>(f + 1) * width;
        if (used < line.size() && !Trim(line.substr(used)).empty())
          RefuseAt(text, i,
                   "more values follow than the " +
                       FormatInteger(static_cast<std::int64_t>(count)) + " stated");
      }
    }
    ++i;
  }
  return i;
}

}  // namespace nj::record
