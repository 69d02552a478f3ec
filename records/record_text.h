// The text of a record file as the record reader's format readers see it: decoded, split into
// lines, with the refusals that name the file and the line and the reading of one token (a
// number written with ".", a time step, a count) that every format shares. The values of a
// data block are read by records/free_values.h (separated by blanks) and
// records/fixed_fields.h (Fortran fixed-width fields).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_break.h"
#include "platform/trim.h"
#include "records/time_step_range.h"

namespace nj::record {

// The file's text: a UTF-8 byte-order mark skipped, UTF-16 (with its mark) decoded. A NUL
// character (also U+0000 in UTF-16) is refused with its line named: a record file is text, and
// reading on as if the file ended there would lose its samples silently. Lines end at LF,
// CR LF, CR CR LF (one break, as some PEER files end their lines) or a lone CR; a break at the
// very end starts no further line.
//
// The lines are not held one by one: only where every 64th line starts is kept, and a line is
// found from there (or from the line asked for last, so that reading the lines in order looks
// at each byte about twice). The memory taken is thus the text plus 1/8 byte a line, however
// many empty lines a file has. The lines are counted only as far as they are asked for: a
// format recogniser that looks at the first lines of a file does not split the whole of it,
// and a reader that walks the text itself (Text) never needs them split. Not for use from
// several threads at once.
class RecordText {
 public:
  RecordText(std::string_view bytes, const std::string& name);
  RecordText(const RecordText&) = delete;
  RecordText& operator=(const RecordText&) = delete;

  const std::string& Name() const { return name_; }
  // The number of lines (the whole text is split for it).
  std::size_t LineCount() const {
    IndexTo(kAllLines);
    return line_count_;
  }
  // Whether the text has a line i (it is split only that far).
  bool HasLine(std::size_t i) const {
    IndexTo(i);
    return i < line_count_;
  }
  // Characters of the whole text, line breaks included.
  std::size_t CharacterCount() const { return text_.size(); }
  // The whole text, for readers that walk it line by line themselves (FindLineBreak and
  // PastLineBreak below split it as Line does).
  std::string_view Text() const { return text_; }
  // Line i, counted from 0 (the message's line number is i + 1), without its break;
  // HasLine(i).
  std::string_view Line(std::size_t i) const;

 private:
  static constexpr std::size_t kAllLines = static_cast<std::size_t>(-1);
  // Splits the text on until line i is found or the text ends.
  void IndexTo(std::size_t i) const {
    if (i >= line_count_ && !indexed_all_) Index(i);
  }
  void Index(std::size_t i) const;
  // Sets the cursor to the line starting at `start`.
  void Place(std::size_t line, std::size_t start) const;

  std::string name_;
  std::string decoded_;
  std::string_view text_;
  // The lines found so far, where the next one starts, and whether the text ends there.
  mutable std::size_t line_count_ = 0;
  mutable std::size_t indexed_end_ = 0;
  mutable bool indexed_all_ = false;
  mutable std::vector<std::size_t> checkpoints_;  // start of line 64k at [k]
  // The line last asked for: its index, where it starts and ends, where the next one starts
  // (none before the first Line).
  mutable std::size_t cursor_line_ = kAllLines;
  mutable std::size_t cursor_start_ = 0;
  mutable std::size_t cursor_end_ = 0;
  mutable std::size_t cursor_next_ = 0;
};

// Past the break at p (the end of a line): LF, CR LF, CR CR ... LF, or a lone CR.
inline const char* PastLineBreak(const char* p, const char* end) {
  if (p == end) return p;
  if (*p == '\n') return p + 1;
  const char* q = p;
  while (q < end && *q == '\r') ++q;
  return q < end && *q == '\n' ? q + 1 : p + 1;
}

// Record file "<name>": <reason>
[[noreturn]] void Refuse(const RecordText& text, const std::string& reason);
// Record file "<name>", line <i + 1>: <reason>
[[noreturn]] void RefuseAt(const RecordText& text, std::size_t i, const std::string& reason);
// The reason given for a text that is not a number: '<text>' is not a valid floating point value
std::string NotANumber(std::string_view token);

std::string Upper(std::string_view s);  // ASCII letters only
bool StartsWith(std::string_view s, std::string_view prefix);
// Header text for what the file says of itself: trimmed, valid UTF-8 (bytes in the user's
// narrow code page are decoded).
std::string HeaderText(std::string_view s);

// Reads a whole token as a number written with "." (and E or D before the exponent), as the
// import reads a text; false for anything else, "inf" and "nan" included.
bool TryDotNumber(std::string_view token, long double& value);
// The same, refusing at line i.
long double DotNumberAt(const RecordText& text, std::size_t i, std::string_view token);
// The reason given for a time step outside kShortestTimeStep ... kLongestTimeStep
// (records/time_step_range.h), `shown` being its text.
std::string TimeStepOutOfRange(std::string_view shown);
bool IsTimeStepInRange(double dt);

// A time step given as text: a number above 0, rounded once to 64 bits, in the range above;
// refused at line i.
double TimeStepAt(const RecordText& text, std::size_t i, std::string_view token);

// A count written in decimal digits (at most 15 of them), refused at line i otherwise.
std::size_t CountAt(const RecordText& text, std::size_t i, std::string_view digits);

}  // namespace nj::record
