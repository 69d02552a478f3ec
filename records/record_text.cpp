// Decoding and splitting a record file's text, its refusals, and the reading of one token.
#include "records/record_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/checked_float.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "platform/string_list.h"
#include "platform/text_codec.h"
#include "platform/unicode.h"
#include "records/record.h"

namespace nj::record {

namespace {

constexpr std::size_t kCheckpointStride = 64;

// The lines of text as the reader splits them; calls at(line, start) for every 64th.
template <typename At>
std::size_t CountLines(std::string_view text, At&& at) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  std::size_t lines = 0;
  // Text after the last break counts as a line, but a final break adds no empty one: "a\nb" and
  // "a\nb\n" both give 2.
  for (const char* p = begin; p < end; ++lines) {
    if (lines % kCheckpointStride == 0) at(lines, static_cast<std::size_t>(p - begin));
    p = PastLineBreak(FindLineBreak(p, end), end);
  }
  return lines;
}

// The first zero unit of UTF-16 text, or npos.
std::size_t FindNulUnit(std::string_view bytes) {
  // Steps by whole two-byte units, since neighbouring units can put two zero bytes side by side:
  // big-endian 01 00 00 41 holds no zero unit.
  for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
    if (bytes[k] == 0 && bytes[k + 1] == 0) return k;
  return std::string_view::npos;
}

}  // namespace

// Unless the text is UTF-16, text_ views the caller's bytes, which must therefore outlive this
// object.
RecordText::RecordText(std::string_view bytes, const std::string& name) : name_(name) {
  std::string_view text = bytes;
  // The text before a NUL, when there is one: its lines locate the NUL.
  std::optional<std::string_view> before_nul;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
  } else if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
    const bool big_endian = text[0] == '\xFE';
    const std::string_view units = text.substr(2);
    // Searched before decoding, so that only the units ahead of the NUL are decoded; with none
    // found, npos makes substr take them all.
    const std::size_t nul = FindNulUnit(units);
    decoded_ = DecodeUtf16(units.substr(0, nul), big_endian);
    text = decoded_;
    if (nul != std::string_view::npos) before_nul = text;
  }
  if (!before_nul) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
      before_nul = text.substr(0, nul);
  }
  if (before_nul) {
    // The NUL is on the line after the last one when the text before it ends with a break.
    const std::size_t lines = CountLines(*before_nul, [](std::size_t, std::size_t) {});
    const bool after_break =
        before_nul->empty() || before_nul->back() == '\n' || before_nul->back() == '\r';
    RefuseAt(*this, lines - (after_break || lines == 0 ? 0 : 1),
             "holds a NUL character (code 0); a record file is text");
  }

  text_ = text;
  indexed_all_ = text_.empty();
}

// Carries on from indexed_end_ until line i has been split or the text ends, so each stretch is
// scanned once. Though const, it changes the index without a lock.
void RecordText::Index(std::size_t i) const {
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* p = begin + indexed_end_;
  // Beyond the first lines, room for the checkpoints of the whole text at once.
  if (line_count_ == 0 && i > kCheckpointStride)
    checkpoints_.reserve(text_.size() / (2 * kCheckpointStride) + 1);
  for (; p < end && line_count_ <= i; ++line_count_) {
    if (line_count_ % kCheckpointStride == 0)
      checkpoints_.push_back(static_cast<std::size_t>(p - begin));
    p = PastLineBreak(FindLineBreak(p, end), end);
  }
  indexed_end_ = static_cast<std::size_t>(p - begin);
  indexed_all_ = p == end;
}

// `start` must be the true start of `line`. Keeping the next line's start as well lets Line step
// forward without searching for the same break again.
void RecordText::Place(std::size_t line, std::size_t start) const {
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* const stop = FindLineBreak(begin + start, end);
  cursor_line_ = line;
  cursor_start_ = start;
  cursor_end_ = static_cast<std::size_t>(stop - begin);
  cursor_next_ = static_cast<std::size_t>(PastLineBreak(stop, end) - begin);
}

std::string_view RecordText::Line(std::size_t i) const {
  IndexTo(i);
  if (i != cursor_line_) {
    if (i < cursor_line_ || i - cursor_line_ > kCheckpointStride)
      Place(i / kCheckpointStride * kCheckpointStride, checkpoints_[i / kCheckpointStride]);
    while (cursor_line_ < i) Place(cursor_line_ + 1, cursor_next_);
  }
  return text_.substr(cursor_start_, cursor_end_ - cursor_start_);
}

void Refuse(const RecordText& text, const std::string& reason) {
  throw RecordFileError("Record file \"" + text.Name() + "\": " + reason, text.Name());
}

// `i` counts from 0, the message from 1.
void RefuseAt(const RecordText& text, std::size_t i, const std::string& reason) {
  throw RecordFileError("Record file \"" + text.Name() + "\", line " +
                            FormatInteger(static_cast<std::int64_t>(i + 1)) + ": " + reason,
                        text.Name());
}

std::string NotANumber(std::string_view token) {
  return "'" + HeaderText(token) + "' is not a valid floating point value";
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
  // Valid UTF-8 beyond ASCII is kept as it stands only where the narrow codeset is UTF-8;
  // elsewhere it is decoded as narrow text.
  if (IsValidUtf8(s) && (NarrowCodesetIsUtf8() || IsAscii(s))) return std::string(s);
  return DecodeNarrow(s);
}

bool TryDotNumber(std::string_view token, long double& value) {
  if (TryTextToFloat(token, ".", value)) return true;
  // Fortran writes some exponents with D.
  const std::size_t d = token.find_first_of("Dd");
  // "1.5D-03" fails the first try and is read again as "1.5E-03". Only the first D is replaced.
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
  // Tested after rounding to double, where a tiny positive value can become 0. Written as !(dt >
  // 0) so that a NaN is refused too.
  if (!(dt > 0) || !std::isfinite(dt))
    RefuseAt(text, i,
             "the time step '" + HeaderText(token) + "' is not a number of seconds above 0");
  if (!IsTimeStepInRange(dt)) RefuseAt(text, i, TimeStepOutOfRange(HeaderText(token)));
  return dt;
}

// Both limits are themselves allowed.
bool IsTimeStepInRange(double dt) { return dt >= kShortestTimeStep && dt <= kLongestTimeStep; }

// The limits are spelled out here, so this text must change along with the two constants.
std::string TimeStepOutOfRange(std::string_view shown) {
  return "the time step " + std::string(shown) +
         " s is outside the range of a record's time step, 0.000001 s to 10 s";
}

std::size_t CountAt(const RecordText& text, std::size_t i, std::string_view digits) {
  digits = Trim(digits);
  // At most 15 digits, leading zeros included, keeps std::stoull from overflowing; a sign or point
  // is refused.
  if (digits.empty() || digits.size() > 15 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    RefuseAt(text, i, "'" + HeaderText(digits) + "' is not a count");
  return std::stoull(std::string(digits));
}

}  // namespace nj::record
