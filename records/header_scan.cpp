// Header scanners: each walks the line once from every place the match could begin (a place
// the previous attempt has not already passed over, so the work stays linear).
#include "records/header_scan.h"

#include <cstddef>

namespace nj::record {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWord(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// A cursor over the line; every step returns whether it moved as the pattern asks.
struct Scan {
  std::string_view line;
  std::size_t at = 0;

  bool End() const { return at >= line.size(); }
  char Peek() const { return line[at]; }
  void Spaces() {
    while (!End() && IsSpace(Peek())) ++at;
  }
  bool SomeSpaces() {
    const std::size_t from = at;
    Spaces();
    return at > from;
  }
  std::size_t Digits() {
    const std::size_t from = at;
    while (!End() && IsDigit(Peek())) ++at;
    return at - from;
  }
  // `word` (in lower case) in either case.
  bool Word(std::string_view word) {
    if (line.size() - at < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
      if (Lower(line[at + k]) != word[k]) return false;
    at += word.size();
    return true;
  }
  bool Exact(std::string_view word) {
    if (line.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
  }
  bool Char(char c) {
    if (End() || Peek() != c) return false;
    ++at;
    return true;
  }
  std::string_view Since(std::size_t from) const { return line.substr(from, at - from); }
};

// Whether a word starting at k begins at a word boundary (the character before is no word
// character).
bool WordStartsAt(std::string_view line, std::size_t k) { return k == 0 || !IsWord(line[k - 1]); }

// [-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+)?
bool DecimalNumber(Scan& s) {
  if (!s.End() && (s.Peek() == '-' || s.Peek() == '+')) ++s.at;
  if (s.Digits() > 0) {
    if (s.Char('.')) s.Digits();
  } else if (!s.Char('.') || s.Digits() == 0) {
    return false;
  }
  const std::size_t before_exponent = s.at;
  if (!s.End() && (Lower(s.Peek()) == 'e' || Lower(s.Peek()) == 'd')) {
    ++s.at;
    if (!s.End() && (s.Peek() == '-' || s.Peek() == '+')) ++s.at;
    if (s.Digits() == 0) s.at = before_exponent;
  }
  return true;
}

}  // namespace

std::optional<West1CountLine> MatchWest1CountLine(std::string_view line) {
  Scan s{line};
  s.Spaces();
  const std::size_t npts = s.at;
  if (s.Digits() == 0) return std::nullopt;
  const std::string_view count = s.Since(npts);
  if (!s.SomeSpaces()) return std::nullopt;
  const std::size_t dt = s.at;
  while (!s.End() && !IsSpace(s.Peek())) ++s.at;
  const std::string_view step = s.Since(dt);
  if (step.empty() || !s.SomeSpaces() || !s.Word("npts")) return std::nullopt;
  s.Spaces();
  if (!s.Char(',')) return std::nullopt;
  s.Spaces();
  if (!s.Word("dt") || (!s.End() && IsWord(s.Peek()))) return std::nullopt;
  return West1CountLine{count, step};
}

namespace {

// The text `value` takes after the first "<key> = " (key in either case, at a word's start)
// where it takes any.
template <typename Value>
std::optional<std::string_view> FindAssigned(std::string_view line, std::string_view key,
                                             const Value& value) {
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (Lower(line[k]) != key[0] || !WordStartsAt(line, k)) continue;
    Scan s{line, k};
    if (!s.Word(key)) continue;
    s.Spaces();
    if (!s.Char('=')) continue;
    s.Spaces();
    const std::size_t from = s.at;
    if (value(s)) return s.Since(from);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> FindNptsValue(std::string_view line) {
  return FindAssigned(line, "npts", [](Scan& s) { return s.Digits() > 0; });
}

std::optional<std::string_view> FindDtValue(std::string_view line) {
  return FindAssigned(line, "dt", DecimalNumber);
}

std::optional<std::string_view> FindUnitsOf(std::string_view line) {
  for (std::size_t k = line.find("UNITS"); k != std::string_view::npos;
       k = line.find("UNITS", k + 1)) {
    Scan s{line, k + 5};
    if (!s.SomeSpaces() || !s.Exact("OF") || !s.SomeSpaces()) continue;
    const std::size_t from = s.at;
    while (!s.End() && !IsSpace(s.Peek()) && s.Peek() != ',' && s.Peek() != ';') ++s.at;
    if (s.at > from) return s.Since(from);
  }
  return std::nullopt;
}

bool BeginsLikeCgsAccelLine(std::string_view line) {
  Scan s{line};
  s.Spaces();
  return s.Digits() > 0 && s.SomeSpaces() && s.Word("points") && s.SomeSpaces() && s.Word("of") &&
         s.SomeSpaces() && s.Word("accel");
}

}  // namespace nj::record
