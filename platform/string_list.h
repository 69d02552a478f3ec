// Loading a text file into lines, as the record import reads "GM1.TXT".
//
// Encoding, from the first bytes: EF BB BF is UTF-8 (skipped; an invalid sequence fails the
// whole load with "No mapping for the Unicode character exists in the target multi-byte code
// page"); otherwise FF FE is UTF-16 little-endian, FE FF UTF-16 big-endian (skipped);
// otherwise the bytes are in the user's narrow code page (NarrowCodeset), where bytes that do
// not map are replaced, never an error.
// Lines: CR LF, a lone LF and a lone CR each end a line (LF CR is two breaks); a break at the
// very end starts no further line; lines are not trimmed; the text ends at its first NUL. An
// empty file, or one holding only a byte-order mark, has no lines.
// The file is read by ReadWholeFile (its errors: "Cannot open file ...", a file too large for the
// memory available).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_read.h"
#include "platform/line_break.h"
#include "platform/line_list.h"

namespace nj {

inline constexpr const char* kNoMappingMessage =
    "No mapping for the Unicode character exists in the target multi-byte code page";

LineList LoadStringList(const std::string& path);

// The decoding and splitting on bytes already in memory (the file's whole content).
LineList SplitFileText(std::string_view bytes);
// The same on a file's bytes as ReadWholeFile read them; lines that do not fit in the memory
// left are refused with the file's size, as LoadStringList refuses them.
LineList SplitFileBytes(const std::string& path, const FileBytes& bytes);

// The lines of a loaded file one after the other, straight from its bytes: the very lines
// LoadStringList gives, without copying them into a list. Only for the common file that needs
// no decoding (no byte-order mark, and ASCII, or UTF-8 under a UTF-8 code page); for any other
// Open returns nothing and SplitFileBytes is the way.
class FileLineReader {
 public:
  // Takes the bytes over when it accepts them; leaves them as they are otherwise.
  static std::optional<FileLineReader> Open(FileBytes& bytes);
  std::size_t Count() const { return count_; }
  // The next line; called at most Count() times.
  std::string_view Next() {
    const char* const start = next_;
    const char* p = FindLineBreak(start, end_);
    const std::string_view line(start, static_cast<std::size_t>(p - start));
    if (p < end_ && *p == '\r') ++p;
    if (p < end_ && *p == '\n') ++p;
    next_ = p;
    return line;
  }
  // The text not yet read, from the start of the next line to the end (for a caller that reads
  // a line's text where it stands), and the step past that line once the caller found where it
  // ends (its CR, LF or the end): the same step Next takes.
  const char* Rest() const { return next_; }
  const char* End() const { return end_; }
  void SkipLineEndingAt(const char* line_end) {
    const char* p = line_end;
    if (p < end_ && *p == '\r') ++p;
    if (p < end_ && *p == '\n') ++p;
    next_ = p;
  }

 private:
  explicit FileLineReader(FileBytes bytes) : bytes_(std::move(bytes)) {}
  FileBytes bytes_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace nj
