// Runs of plain lines: the plain reader's fast reading of consecutive lines that each hold the
// same number of numbers written plainly (platform/plain_number.h), separated by blanks, tabs
// (and commas or semicolons where they separate), with blanks or tabs before the first. Such
// lines are nearly all of a record. Blank lines and "#" comments among them are passed over. A
// run stops at the first line it cannot take whole (a header, a number written otherwise, an
// error, a line of another width) and leaves that line to the plain reader's general reading,
// which then calls the run again.
//
// A large text is read in pieces side by side: split at line breaks, each piece read by its own
// thread, the pieces joined in order. The result is, value for value, line for line and to the
// place where it stops, that of one run over the whole text: a piece that stops early is kept
// as far as it went and the pieces after it are dropped. It does not depend on the number of
// threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace nj::record {

// Consecutive rows of the same width: rows [row, row + lines) hold `width` values each, the
// first of them at value index `first` and the rest following. `decimals` is the most places
// after the decimal separator among the rows' first values (the printing of a time column). A
// record's lines and values are counted in 32 bits (Nstep is).
struct PlainRowRun {
  std::uint32_t row;
  std::uint32_t first;
  std::uint32_t lines;
  std::uint32_t width;
  std::int32_t decimals;
  bool operator==(const PlainRowRun&) const = default;
};

// Row `row` is on line `line`, and the rows after it on the lines after it, up to the next mark
// (blank lines and comments between rows make marks).
struct PlainLineMark {
  std::uint32_t row;
  std::uint32_t line;
  bool operator==(const PlainLineMark&) const = default;
};

// The rows of numbers of a record, kept as runs and their lines as marks: a record of a million
// lines of the same width is one run and one mark, not a million rows.
class PlainRows {
 public:
  // Row `row` is on line `line`: a mark where the marks so far do not say so already (so that
  // the marks of the same rows are the same however they were made).
  void MarkLine(std::size_t row, std::size_t line);
  // Appends `count` rows of `width` values from value `first` on: to the last run where they
  // continue it, else as a run of their own. Their lines are marked apart (MarkLine).
  void AppendRows(std::size_t first, std::size_t count, std::uint32_t width, std::int32_t decimals);
  // Both: `count` rows, the first on line `line` and the others on the lines after it.
  void Append(std::size_t line, std::size_t first, std::size_t count, std::uint32_t width,
              std::int32_t decimals) {
    if (count == 0) return;
    MarkLine(size(), line);
    AppendRows(first, count, width, decimals);
  }
  bool empty() const { return runs_.empty(); }
  std::size_t size() const {
    return empty() ? 0 : runs_.back().row + std::size_t{runs_.back().lines};
  }
  const std::vector<PlainRowRun>& runs() const { return runs_; }
  const std::vector<PlainLineMark>& marks() const { return marks_; }
  // The run that holds row r (< size()).
  const PlainRowRun& RunOf(std::size_t r) const;
  std::size_t LineOf(std::size_t r) const;
  std::size_t FirstOf(std::size_t r) const {
    const PlainRowRun& run = RunOf(r);
    return run.first + (r - run.row) * run.width;
  }

 private:
  std::vector<PlainRowRun> runs_;
  std::vector<PlainLineMark> marks_;
};

// What a byte is to the one-pass reading of a line of numbers: part of a value, a separator
// between values, or the end of the line (CR, LF). One table look-up in place of a chain of
// comparisons per byte.
enum ByteKind : unsigned char { kInValue, kBetweenValues, kLineEnd };
struct ByteKinds {
  ByteKind of[256];
  explicit ByteKinds(bool comma_separates);
  ByteKind operator[](char c) const { return of[static_cast<unsigned char>(c)]; }
};
const ByteKinds& KindsOf(bool comma_separates);

// Places after the decimal separator of a token the plain number reading took whole ([sign]
// digits [separator digits] [E exponent of one to four digits]), less its exponent.
int DecimalsOfPlain(std::string_view token, char separator);

struct PlainLineShape {
  char separator = '.';  // the decimal separator (one byte)
  bool comma_separates = true;
  std::uint32_t width = 1;  // values a line
  bool rows = false;        // whether the lines are kept as rows
};

// What a run read: its values and rows are appended to the caller's.
struct PlainRun {
  const char* stop = nullptr;  // the first line not taken, or the end
  std::size_t lines = 0;       // lines taken, blank lines and comments included
  bool in_pieces = false;      // whether the text was split (TakePlainLinesInPieces)
};

// Takes the lines of `shape` from p (the start of a line) on; line numbers of the rows count
// from `first_line`, their first values from values.size().
PlainRun TakePlainLines(const char* p, const char* end, const PlainLineShape& shape,
                        std::size_t first_line, std::vector<long double>& values, PlainRows& rows);

// Splitting for reading in pieces: a text below `least_bytes` a piece is read in one run.
struct PlainSplit {
  unsigned threads = 1;
  std::size_t least_bytes = std::size_t{1} << 20;
  // What is read alone first: a text whose lines change soon after (a count line, a short
  // header) is not split.
  std::size_t probe_bytes = std::size_t{1} << 16;
};
// The split for this machine: one piece per hardware thread (at most 8), a megabyte at least.
PlainSplit MachineSplit();

// The same as TakePlainLines, reading in pieces as `split` allows (a caller that splits once
// need not split again a text whose lines changed afterwards). Given `apart`, the values of the
// pieces after the first are moved there, each piece's block after the one before, instead of
// being copied after `values`: the values read are then `values` followed by those blocks, and
// the rows number them so.
PlainRun TakePlainLinesInPieces(const char* p, const char* end, const PlainLineShape& shape,
                                std::size_t first_line, std::vector<long double>& values,
                                PlainRows& rows, const PlainSplit& split,
                                std::vector<std::vector<long double>>* apart = nullptr);

}  // namespace nj::record
