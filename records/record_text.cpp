// Decoding and splitting a record file's text, and the reading helpers its formats share.
#include "records/record_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>

#include "platform/checked_float.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "platform/string_list.h"
#include "platform/text_codec.h"
#include "platform/unicode.h"
#include "records/record.h"

namespace nj::record {

RecordText::RecordText(std::string_view bytes, const std::string& name) : name_(name) {
  std::string_view text = bytes;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
  } else if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
    // UTF-16: the string list decodes it; its lines are joined again with LF.
    const LineList lines = SplitFileText(bytes);
    for (std::size_t i = 0; i < lines.Count(); ++i) {
      decoded_.append(lines[i]);
      decoded_ += '\n';
    }
    text = decoded_;
  }
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    text = text.substr(0, nul);

  characters_ = text.size();
  lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                          std::count(text.begin(), text.end(), '\r')) +
                 1);
  const char* p = text.data();
  const char* const end = p + text.size();
  // The next LF is found by memchr, and a CR only looked for before it.
  const char* lf = nullptr;
  while (p < end) {
    const char* start = p;
    if (lf < p) {
      lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (!lf) lf = end;
    }
    const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(lf - p));
    p = cr ? static_cast<const char*>(cr) : lf;
    lines_.emplace_back(start, static_cast<std::size_t>(p - start));
    if (p == end) break;
    if (*p == '\r') {
      const char* q = p;
      while (q < end && *q == '\r') ++q;
      p = q < end && *q == '\n' ? q + 1 : p + 1;
    } else {
      ++p;
    }
  }
}

void Refuse(const RecordText& text, const std::string& reason) {
  throw RecordFileError("Record file \"" + text.Name() + "\": " + reason, text.Name());
}

void RefuseAt(const RecordText& text, std::size_t i, const std::string& reason) {
  throw RecordFileError("Record file \"" + text.Name() + "\", line " +
                            FormatInteger(static_cast<std::int64_t>(i + 1)) + ": " + reason,
                        text.Name());
}

std::string NotANumber(std::string_view token) {
  return "'" + HeaderText(token) + "' is not a valid floating point value";
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

std::string HeaderText(std::string_view s) {
  s = Trim(s);
  if (IsValidUtf8(s) && (NarrowCodesetIsUtf8() || IsAscii(s))) return std::string(s);
  return DecodeNarrow(s);
}

bool TryDotNumber(std::string_view token, long double& value) {
  if (TryTextToFloat(token, ".", value)) return true;
  // Fortran writes some exponents with D.
  const std::size_t d = token.find_first_of("Dd");
  if (d == std::string_view::npos) return false;
  std::string copy(token);
  copy[d] = 'E';
  return TryTextToFloat(copy, ".", value);
}

long double DotNumberAt(const RecordText& text, std::size_t i, std::string_view token) {
  long double value;
  if (!TryDotNumber(token, value)) RefuseAt(text, i, NotANumber(token));
  return value;
}

double TimeStepAt(const RecordText& text, std::size_t i, std::string_view token) {
  const long double value = DotNumberAt(text, i, token);
  const double dt = static_cast<double>(value);
  if (!(dt > 0) || !std::isfinite(dt))
    RefuseAt(text, i,
             "the time step '" + HeaderText(token) + "' is not a number of seconds above 0");
  return dt;
}

std::size_t CountAt(const RecordText& text, std::size_t i, std::string_view digits) {
  digits = Trim(digits);
  if (digits.empty() || digits.size() > 15 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    RefuseAt(text, i, "'" + HeaderText(digits) + "' is not a count");
  return std::stoull(std::string(digits));
}

bool IsNumberLine(std::string_view line) {
  bool any = false, all = true;
  ForEachToken(line, [&](std::string_view token) {
    long double value;
    any = true;
    all = all && TryDotNumber(token, value);
  });
  return any && all;
}

void RefuseExtraValues(const RecordText& text, std::size_t i, std::size_t count) {
  if (i < text.LineCount() && IsNumberLine(text.Line(i)))
    RefuseAt(text, i,
             "more values follow than the " + FormatInteger(static_cast<std::int64_t>(count)) +
                 " stated");
}

void ReadFreeValues(const RecordText& text, std::size_t begin, std::size_t end,
                    std::vector<long double>& out) {
  for (std::size_t i = begin; i < end; ++i)
    ForEachToken(text.Line(i), [&](std::string_view token) {
      long double value;
      if (!TryDotNumber(token, value)) [[unlikely]]
        RefuseAt(text, i, NotANumber(token));
      out.push_back(value);
    });
}

std::optional<FortranFormat> ParseFortranFormat(std::string_view text) {
  static const std::regex pattern(R"(^\s*\(?\s*(\d*)\s*[FEGDI]\s*(\d+)(\.\d+)?\s*\)?\s*$)",
                                  std::regex::icase);
  std::cmatch m;
  if (!std::regex_match(text.data(), text.data() + text.size(), m, pattern)) return std::nullopt;
  FortranFormat format;
  if (m[1].length() > 3 || m[2].length() > 3) return std::nullopt;
  format.per_line = m[1].length() ? std::stoi(m[1].str()) : 1;
  format.width = std::stoi(m[2].str());
  if (format.per_line < 1 || format.per_line > 100 || format.width < 1 || format.width > 100)
    return std::nullopt;
  return format;
}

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
      out.push_back(DotNumberAt(text, i, field));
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
