// The file target: a hand-written scanner for two columns of numbers, and log-log
// interpolation between the points.
#include "design/file_target.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/float_text.h"
#include "platform/line_break.h"
#include "platform/unicode.h"
#include "records/record_text.h"

namespace nj {

namespace {

bool IsSeparator(char c) { return c == ',' || c == ';' || c == '\t' || c == ' '; }

// The fields of one line, split at runs of separators (a comma between blanks is one break).
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    // Empty fields are never stored, so "0.1,,0.5;" gives two fields and a blank line none. The
    // views point into the caller's text and live no longer than it does.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool ReadNumber(std::string_view text, double& value) {
  long double v = 0;
  if (!TryTextToFloat(text, ".", v)) return false;
  value = static_cast<double>(v);
  // Tested after narrowing: a number may fit a long double and still become infinite as a double.
  // In that case value has already been overwritten, so callers must look at the result first.
  return std::isfinite(value);
}

// The number of the line (from 1) on which the text before a NUL ends.
std::size_t LineOfEnd(std::string_view before) {
  std::size_t line = 1;
  const char* p = before.data();
  const char* const end = p + before.size();
  while ((p = FindLineBreak(p, end)) < end) {
    p = record::PastLineBreak(p, end);
    ++line;
  }
  return line;
}

}  // namespace

FileTarget ParseFileTarget(const std::string& path, std::string_view bytes) {
  FileTarget target;
  target.path = path;
  const std::string prefix = "Target file \"" + ShownPath(path) + "\"";
  // Decoded as record files are: a UTF-8 byte-order mark skipped, UTF-16 with its mark decoded;
  // a NUL (also U+0000) refused on its line, as a text file has none.
  std::string decoded;
  // An offset into the decoded text, not into the file's bytes; npos while no NUL is known.
  std::size_t nul = std::string_view::npos;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    bytes.remove_prefix(3);
  } else if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    const bool big_endian = bytes[0] == '\xFE';
    const std::string_view units = bytes.substr(2);
    // Steps by whole two-byte units, because one zero byte is normal in UTF-16: the digit 1 is 31
    // 00 in little-endian order. Only a unit with both bytes zero is U+0000.
    std::size_t unit = 0;
    while (unit + 1 < units.size() && (units[unit] != '\0' || units[unit + 1] != '\0')) unit += 2;
    decoded = DecodeUtf16(units.substr(0, unit), big_endian);
    // The decoded text stops just before the zero unit, so the search below could not find it; its
    // place is the end of that text.
    if (unit + 1 < units.size()) nul = decoded.size();
    // From here bytes views decoded, which therefore has to outlive the parsing loop.
    bytes = decoded;
  }
  if (nul == std::string_view::npos) nul = bytes.find('\0');
  if (nul != std::string_view::npos)
    throw Error(prefix + ", line " + std::to_string(LineOfEnd(bytes.substr(0, nul))) +
                ": holds a NUL character (code 0); a target file is text");
  std::size_t line_number = 0;
  const char* p = bytes.data();
  const char* const text_end = p + bytes.size();
  while (p < text_end) {
    ++line_number;
    const char* const break_at = FindLineBreak(p, text_end);
    const std::string_view line(p, static_cast<std::size_t>(break_at - p));
    p = record::PastLineBreak(break_at, text_end);
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.empty() || fields[0].front() == '#') continue;
    double period = 0, sa = 0;
    const bool first_is_number = ReadNumber(fields[0], period);
    // Headings are allowed only until the first point is stored; after that such a line is an
    // error. A first line like "0.1 abc" is no heading, since it begins with a number, and is
    // refused below.
    if (!first_is_number && target.periods.empty()) continue;  // a heading
    const std::string at = prefix + ", line " + std::to_string(line_number) + ": ";
    // The field count is tested first, so fields[1] is read only when it exists. A remark after a
    // point adds fields and is refused too.
    if (fields.size() != 2 || !first_is_number || !ReadNumber(fields[1], sa))
      throw Error(at + "expected a period and a spectral acceleration, found \"" +
                  std::string(line) + "\"");
    if (period <= 0)
      throw Error(at + "the period must be positive (log-log interpolation), found \"" +
                  std::string(fields[0]) + "\"");
    if (sa <= 0)
      throw Error(at + "the spectral acceleration must be positive, found \"" +
                  std::string(fields[1]) + "\"");
    // Equal periods are refused as well: Sa divides by the difference of their logarithms, and its
    // binary search needs sorted periods.
    if (!target.periods.empty() && period <= target.periods.back())
      throw Error(at + "periods must increase, found \"" + std::string(fields[0]) + "\" after " +
                  ShortestFloatText(target.periods.back()));
    target.periods.push_back(period);
    target.sa.push_back(sa);
  }
  if (target.periods.size() < 2)
    throw Error(prefix + ": needs at least two points (period, SA), found " +
                std::to_string(target.periods.size()));
  return target;
}

FileTarget ReadFileTarget(const std::string& path) {
  // Refused before it is read, as a record file beyond its limit is.
  const std::optional<FileBytes> bytes = ReadWholeFileUpTo(path, kMostTargetFileBytes);
  // No bytes means the file is over the limit. Its size is asked for only to word the message; if
  // that fails, the error code keeps it from throwing and the message gives the limit alone.
  if (!bytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const std::string most = FormatInteger(static_cast<std::int64_t>(kMostTargetFileBytes));
    throw Error("Target file \"" + ShownPath(path) + "\": is " +
                (error ? "longer than the " + most
                       : FormatInteger(static_cast<std::int64_t>(size)) +
                             " bytes long, more than the " + most) +
                " bytes a target file may have");
  }
  return ParseFileTarget(path, bytes->View());
}

// A straight line in log-log axes is a power law: between (0.1 s, 1 g) and (1 s, 0.1 g) the slope
// is -1, so 0.5 s gives 0.2 g.
double FileTarget::Sa(double period) const {
  const auto upper = std::lower_bound(periods.begin(), periods.end(), period);
  const std::size_t i = static_cast<std::size_t>(upper - periods.begin());
  // Besides skipping the rounding of log and exp, this handles the first period, where i is 0 and
  // i - 1 would wrap around. Past it, the period must lie strictly between two points.
  if (i < periods.size() && periods[i] == period) return sa[i];
  const std::size_t lo = i - 1;
  const long double x0 = std::log(static_cast<long double>(periods[lo]));
  const long double x1 = std::log(static_cast<long double>(periods[i]));
  const long double y0 = std::log(static_cast<long double>(sa[lo]));
  const long double y1 = std::log(static_cast<long double>(sa[i]));
  const long double x = std::log(static_cast<long double>(period));
  return static_cast<double>(std::exp(y0 + (x - x0) / (x1 - x0) * (y1 - y0)));
}

}  // namespace nj
