// Decoding and splitting a record file's text, and the reading helpers its formats share.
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
#include "platform/page_advice.h"
#include "platform/plain_number.h"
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
  // The loop ends once p reaches the end, so a final break adds no line: "a\n" counts 1 and
  // "a\n\nb" counts 3. Index splits in the same way, which keeps line numbers in refusals
  // consistent.
  for (const char* p = begin; p < end; ++lines) {
    if (lines % kCheckpointStride == 0) at(lines, static_cast<std::size_t>(p - begin));
    p = PastLineBreak(FindLineBreak(p, end), end);
  }
  return lines;
}

// The first zero unit of UTF-16 text, or npos.
std::size_t FindNulUnit(std::string_view bytes) {
  // Steps by whole units, so two zero bytes that belong to neighbouring units (01 00 00 02) do not
  // match. A zero unit looks the same in both byte orders, and an odd last byte is not examined.
  for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
    if (bytes[k] == 0 && bytes[k + 1] == 0) return k;
  return std::string_view::npos;
}

}  // namespace

// Unless the text is UTF-16, text_ points into the caller's bytes, which must then outlive this
// object. For UTF-16 it points into decoded_.
RecordText::RecordText(std::string_view bytes, const std::string& name) : name_(name) {
  std::string_view text = bytes;
  // The text before a NUL, when there is one: its lines locate the NUL.
  std::optional<std::string_view> before_nul;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
  } else if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
    const bool big_endian = text[0] == '\xFE';
    const std::string_view units = text.substr(2);
    const std::size_t nul = FindNulUnit(units);
    // With no NUL, nul is npos and substr takes all the units. Otherwise only the part before the
    // NUL is decoded, which is enough to count its lines.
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
    // Runs before text_ is set; RefuseAt reads nothing but the name, which is already initialised.
    RefuseAt(*this, lines - (after_break || lines == 0 ? 0 : 1),
             "holds a NUL character (code 0); a record file is text");
  }

  text_ = text;
  // An empty text has no lines, so IndexTo never calls Index for it.
  indexed_all_ = text_.empty();
}

// Resumes at indexed_end_ and stops once line i is counted, so repeated calls do not split the
// same part twice. With kAllLines the count never passes i and the loop runs to the end of the
// text.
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

// The start must be a true line start, taken from a checkpoint or from cursor_next_. On the last
// line without a break, cursor_next_ becomes the size of the text.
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
  // Works on byte ranges instead of the locale, so the bytes of multi-byte UTF-8 characters stay
  // unchanged.
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

std::string HeaderText(std::string_view s) {
  s = Trim(s);
  // Non-ASCII bytes that happen to be valid UTF-8 are kept only when the narrow codeset is UTF-8.
  // In ISO-8859-1 the bytes C3 A9 are read as two characters.
  if (IsValidUtf8(s) && (NarrowCodesetIsUtf8() || IsAscii(s))) return std::string(s);
  return DecodeNarrow(s);
}

bool TryDotNumber(std::string_view token, long double& value) {
  if (TryTextToFloat(token, ".", value)) return true;
  // Fortran writes some exponents with D.
  const std::size_t d = token.find_first_of("Dd");
  if (d == std::string_view::npos) return false;
  // Reached only after the direct reading failed, so ordinary tokens need no copy. "1.5D+03" is
  // retried as "1.5E+03"; only the first D is replaced.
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
  // Tests the rounded double, since a tiny positive long double can become 0 in the conversion.
  // Writing !(dt > 0) also catches NaN. A step of 0 is refused here, while one of 20 s passes on
  // to the range check.
  if (!(dt > 0) || !std::isfinite(dt))
    RefuseAt(text, i,
             "the time step '" + HeaderText(token) + "' is not a number of seconds above 0");
  if (!IsTimeStepInRange(dt)) RefuseAt(text, i, TimeStepOutOfRange(HeaderText(token)));
  return dt;
}

bool IsTimeStepInRange(double dt) { return dt >= kShortestTimeStep && dt <= kLongestTimeStep; }

std::string TimeStepOutOfRange(std::string_view shown) {
  // The limits are spelled out in this message and must be changed together with kShortestTimeStep
  // and kLongestTimeStep.
  return "the time step " + std::string(shown) +
         " s is outside the range of a record's time step, 0.000001 s to 10 s";
}

std::size_t CountAt(const RecordText& text, std::size_t i, std::string_view digits) {
  digits = Trim(digits);
  // Fifteen digits stay below 10^15, so stoull cannot overflow, and the empty check keeps it from
  // throwing. Signs are refused; "0" is accepted.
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
    // Once one token fails, the && skips parsing the rest, though ForEachToken still visits them.
    // A blank line leaves any false and is not a number line.
    all = all && TryDotNumber(token, value);
  });
  return any && all;
}

void RefuseExtraValues(const RecordText& text, std::size_t i, std::size_t count) {
  // An index past the end, a blank line or a line with any word in it passes without refusal.
  if (i < text.LineCount() && IsNumberLine(text.Line(i)))
    RefuseAt(text, i,
             "more values follow than the " + FormatInteger(static_cast<std::int64_t>(count)) +
                 " stated");
}

void ReserveSamples(std::vector<long double>& samples, std::size_t n) {
  // Reserving comes first because it may move the buffer, and the advice applies to the address it
  // ends up at. n is the total capacity, not room in addition to what samples already holds.
  samples.reserve(n);
  AdviseHugePages(samples.data(), samples.capacity() * sizeof(long double));
}

void ReadFreeValues(const RecordText& text, std::size_t begin, std::vector<long double>& out) {
  if (!text.HasLine(begin)) return;
  // The lines are walked here rather than through text.Line: a number written plainly takes
  // the exact fast reading where it stands; the rest (Fortran's D, an error) the general one.
  const char* const end = text.Text().data() + text.Text().size();
  // Line returns a view into Text(), so p and end belong to the same buffer.
  const char* p = text.Line(begin).data();
  for (std::size_t i = begin; p < end; ++i) {
    for (;;) {
      while (p < end && (*p == ' ' || *p == '\t')) ++p;
      if (p == end || *p == '\n' || *p == '\r') break;
      const char* after =
          ScanPlainNumberTo(p, end, '.', [&](long double value) { out.push_back(value); });
      // A number counts only if a blank, tab, break or the end follows it. If the scan of "1.5D3"
      // stops at the D, 1.5 has already been pushed; it is removed and the whole token is read
      // again as 1500.
      if (!after || (after < end && *after != ' ' && *after != '\t' && *after != '\n' &&
                     *after != '\r')) [[unlikely]] {
        // Not a number written plainly (nor its end): the value kept, if any, is dropped and the
        // whole token read by the general reading.
        if (after) out.pop_back();
        long double value;
        after = p;
        while (after < end && *after != ' ' && *after != '\t' && *after != '\n' && *after != '\r')
          ++after;
        const std::string_view token(p, static_cast<std::size_t>(after - p));
        if (!TryDotNumber(token, value)) RefuseAt(text, i, NotANumber(token));
        out.push_back(value);
      }
      p = after;
    }
    // Uses the same break rule as Line, so i stays the right line number for refusals. At the end
    // of the text p is unchanged and the outer loop stops.
    p = PastLineBreak(p, end);
  }
}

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

// Has no overflow check: the caller limits the digits to three. An empty run gives 0.
int SmallNumber(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

// "(8F10.5)": blanks anywhere between the parts, the parentheses optional, the count optional,
// the places after the point ignored. One pass over the text.
std::optional<FortranFormat> ParseFortranFormat(std::string_view text) {
  // "(8F10.5)" gives the count 8, the letter F and the width 10, then passes over ".5", for 8
  // fields of 10 characters.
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
  // Clearing bit 0x20 turns a lower-case ASCII letter into its capital, so "8f10.6" is accepted.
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
  // Anything left over means a descriptor with more parts, such as "(8F10.5,I2)", and is not
  // accepted.
  if (i != n) return std::nullopt;
  // Must come before SmallNumber, whose int could overflow on a long run of digits.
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
    // The same case folding as above. "1.5E+03" holds no words, while "END" does because of its N.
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
  // A count of 0 returns begin without looking at the text.
  while (read < count) {
    if (i >= text.LineCount())
      Refuse(text, "the data end after " + FormatInteger(static_cast<std::int64_t>(read)) +
                       " of the " + FormatInteger(static_cast<std::int64_t>(count)) +
                       " values stated");
    const std::string_view line = text.Line(i);
    for (int f = 0; f < format.per_line && read < count; ++f) {
      const std::size_t at = static_cast<std::size_t>(f) * width;
      // substr throws when it starts past the end, hence the test; a line that ends inside a field
      // gives a shorter field. With width 10, field 2 starts at character 20, so a 20-character
      // line yields a blank third field, refused if a value is still due.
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
        // The last line may hold fewer fields than per_line, but nothing except blanks may follow
        // the final value. With 8F10.5 and 10 values, the second line must be blank from character
        // 20 on.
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
