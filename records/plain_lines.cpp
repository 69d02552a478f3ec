// Runs of plain lines, read in one loop of few live values (the text and output pointers stay in
// registers, each value is stored once where it belongs), and large texts read in pieces side
// by side.
#include "records/plain_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <thread>

#include "platform/core_count.h"
#include "platform/line_break.h"
#include "platform/plain_number.h"
#include "records/free_values.h"

namespace nj::record {

ByteKinds::ByteKinds(bool comma_separates) {
  for (int c = 0; c < 256; ++c) {
    const char b = static_cast<char>(c);
    const bool between = b == ' ' || b == '\t' || (comma_separates && (b == ',' || b == ';'));
    of[c] = b == '\n' || b == '\r' ? kLineEnd : between ? kBetweenValues : kInValue;
  }
}

void PlainRows::MarkLine(std::size_t row, std::size_t line) {
  if (!marks_.empty()) {
    const PlainLineMark& last = marks_.back();
    if (std::size_t{last.line} + (row - last.row) == line) return;
  }
  marks_.push_back(
      PlainLineMark{static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(line)});
}

void PlainRows::AppendRows(std::size_t first, std::size_t count, std::uint32_t width,
                           std::int32_t decimals) {
  if (count == 0) return;
  if (!runs_.empty()) {
    PlainRowRun& last = runs_.back();
    if (last.width == width && last.first + std::size_t{last.lines} * width == first) {
      last.lines += static_cast<std::uint32_t>(count);
      last.decimals = std::max(last.decimals, decimals);
      return;
    }
  }
  runs_.push_back(PlainRowRun{static_cast<std::uint32_t>(size()), static_cast<std::uint32_t>(first),
                              static_cast<std::uint32_t>(count), width, decimals});
}

std::size_t PlainRows::LineOf(std::size_t r) const {
  const auto after =
      std::upper_bound(marks_.begin(), marks_.end(), r,
                       [](std::size_t row, const PlainLineMark& mark) { return row < mark.row; });
  const PlainLineMark& mark = *(after - 1);
  return mark.line + (r - mark.row);
}

const PlainRowRun& PlainRows::RunOf(std::size_t r) const {
  const auto after =
      std::upper_bound(runs_.begin(), runs_.end(), r,
                       [](std::size_t row, const PlainRowRun& run) { return row < run.row; });
  return *(after - 1);
}

const ByteKinds& KindsOf(bool comma_separates) {
  static const ByteKinds kinds[2] = {ByteKinds(false), ByteKinds(true)};
  return kinds[comma_separates ? 1 : 0];
}

int DecimalsOfPlain(std::string_view token, char separator) {
  std::size_t k = 0;
  const std::size_t n = token.size();
  while (k < n && token[k] != separator && token[k] != 'E' && token[k] != 'e') ++k;
  int places = 0;
  if (k < n && token[k] == separator) {
    const std::size_t start = ++k;
    while (k < n && token[k] != 'E' && token[k] != 'e') ++k;
    places = static_cast<int>(k - start);
  }
  if (k < n) {
    ++k;
    const bool negative = k < n && token[k] == '-';
    if (k < n && (token[k] == '-' || token[k] == '+')) ++k;
    int exponent = 0;
    for (; k < n; ++k) exponent = exponent * 10 + (token[k] - '0');
    if (exponent < 1000) places -= negative ? -exponent : exponent;
  }
  return places;
}

namespace {

// DecimalsOfPlain of a token from one word of eight bytes, when the token fits in it and holds
// no exponent (a time column's times nearly always); DecimalsOfPlain for the others.
int PlacesOf(const char* begin, const char* token_end, const char* end, char separator) {
  const auto length = static_cast<std::size_t>(token_end - begin);
  if (length <= 8 && end - begin >= 8) {
    const std::uint64_t word = LoadWord(begin);
    const std::uint64_t inside =
        length == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
    if (((BytesEqual(word, 'E') | BytesEqual(word, 'e')) & inside) == 0) {
      const std::uint64_t at = BytesEqual(word, static_cast<unsigned char>(separator)) & inside;
      return at ? static_cast<int>(length) - 1 - (std::countr_zero(at) >> 3) : 0;
    }
  }
  return DecimalsOfPlain(std::string_view(begin, length), separator);
}

// Values made room for at once: written while the block is still in the cache that zeroed it.
constexpr std::size_t kBlockValues = 4096;

// Where a run left off, and whether it stopped only for want of room.
struct Cursor {
  const char* p;
  long double* out;
  std::size_t lines;      // lines taken, blank lines and comments included
  std::size_t rows;       // lines of numbers taken
  std::int32_t decimals;  // the most places of their first values
  bool full;
};

// The loop itself: lines of exactly shape.width plain numbers into [out, out_end), as far as
// they go, passing over blank lines and comments. Where rows are kept, the places of their first
// values, and the lines of those that do not follow the row before directly (the first, and any
// after a blank line or comment) marked in `rows`, the first of them as row `row`, on the line
// `line` counts p's from.
template <bool kRows>
Cursor Run(const char* p, const char* const end, const char separator, const std::uint32_t width,
           const ByteKinds& kinds, long double* out, long double* const out_end,
           const std::size_t line, const std::size_t row, PlainRows& rows) {
  std::size_t lines = 0, taken = 0;
  std::int32_t decimals = std::numeric_limits<std::int32_t>::min();
  bool follows = false;  // whether the next row is on the line after the row before
  for (;;) {
    if (static_cast<std::size_t>(out_end - out) < width)
      return {p, out, lines, taken, decimals, true};
    if (p == end) break;
    const char* q = p;
    while (q < end && (*q == ' ' || *q == '\t')) ++q;
    if (q == end || *q == '\n' || *q == '\r' || *q == '#') {
      p = PastLineBreak(q < end && *q == '#' ? FindLineBreak(q, end) : q, end);
      ++lines;
      follows = false;
      continue;
    }
    long double* const line_out = out;
    const char* const first_begin = q;
    const char* first_end = q;
    std::uint32_t count = 0;
    bool whole = false;
    for (;;) {
      const char* const after =
          ScanPlainNumberTo<true>(q, end, separator, [&](long double value) { *out++ = value; });
      if (!after || (after < end && kinds[*after] == kInValue)) [[unlikely]]
        break;
      if (kRows && count == 0) first_end = after;
      ++count;
      q = after;
      while (q < end && kinds[*q] == kBetweenValues) ++q;
      if (q == end || kinds[*q] == kLineEnd) {
        whole = count == width;
        break;
      }
      if (count == width) break;
    }
    if (!whole) [[unlikely]] {
      out = line_out;
      break;
    }
    if constexpr (kRows) {
      decimals = std::max(decimals, PlacesOf(first_begin, first_end, end, separator));
      if (!follows) rows.MarkLine(row + taken, line + lines);
      follows = true;
    }
    ++lines;
    ++taken;
    p = PastLineBreak(q, end);
  }
  return {p, out, lines, taken, decimals, false};
}

template <bool kRows>
PlainRun Take(const char* p, const char* const end, const PlainLineShape& shape,
              std::size_t first_line, std::vector<long double>& values, PlainRows& rows) {
  const ByteKinds& kinds = KindsOf(shape.comma_separates);
  PlainRun run{p, 0};
  std::size_t row = rows.size();
  // The first block holds one line and each is twice the one before up to the full size: a run
  // of a line or two does not zero a full block each time.
  std::size_t block = shape.width;
  for (;;) {
    const std::size_t used = values.size();
    values.resize(used + block);
    block = std::max<std::size_t>(std::min(block * 2, kBlockValues), shape.width);
    const Cursor c =
        Run<kRows>(run.stop, end, shape.separator, shape.width, kinds, values.data() + used,
                   values.data() + values.size(), first_line + run.lines, row, rows);
    values.resize(static_cast<std::size_t>(c.out - values.data()));
    if (kRows) rows.AppendRows(used, c.rows, shape.width, c.decimals);
    row += c.rows;
    run.stop = c.p;
    run.lines += c.lines;
    if (!c.full) return run;
  }
}

// The first line start at or after `at` that follows a LF (every LF ends a line), or end.
const char* LineStartFrom(const char* at, const char* end) {
  const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
  return lf ? static_cast<const char*>(lf) + 1 : end;
}

struct Piece {
  const char* begin = nullptr;
  const char* end = nullptr;
  std::vector<long double> values;
  PlainRows rows;
  PlainRun run;
  bool read = false;  // false: not read (its thread did not start, or memory ran out)
};

void ReadPiece(Piece& piece, const PlainLineShape& shape) noexcept {
  try {
    const std::size_t bytes = static_cast<std::size_t>(piece.end - piece.begin);
    ReserveSamples(piece.values, bytes / 2 + 1);
    piece.run = TakePlainLines(piece.begin, piece.end, shape, 0, piece.values, piece.rows);
    piece.read = true;
  } catch (...) {
    piece.values = {};
    piece.rows = {};
  }
}

}  // namespace

PlainRun TakePlainLines(const char* p, const char* end, const PlainLineShape& shape,
                        std::size_t first_line, std::vector<long double>& values, PlainRows& rows) {
  return shape.rows ? Take<true>(p, end, shape, first_line, values, rows)
                    : Take<false>(p, end, shape, first_line, values, rows);
}

PlainSplit MachineSplit() {
  PlainSplit split;
  split.threads = std::min(CoreCount(), 8u);
  return split;
}

namespace {

// The text from p on in `count` pieces of about equal size, each starting after a LF.
std::vector<Piece> PiecesOf(const char* p, const char* end, std::size_t count) {
  const std::size_t bytes = static_cast<std::size_t>(end - p);
  std::vector<Piece> pieces;
  pieces.reserve(count);
  const char* begin = p;
  for (std::size_t k = 1; k <= count && begin < end; ++k) {
    const char* const stop =
        k == count ? end : LineStartFrom(std::max(begin, p + bytes * k / count), end);
    pieces.emplace_back();
    pieces.back().begin = begin;
    pieces.back().end = stop;
    begin = stop;
  }
  return pieces;
}

// Reads the pieces: those after the first by threads of their own, the first here into the
// caller's vectors (continuing `run`), then any piece whose thread did not start, while the
// first went to its end.
void ReadPieces(std::vector<Piece>& pieces, const PlainLineShape& shape, std::size_t first_line,
                std::vector<long double>& values, PlainRows& rows, PlainRun& run) {
  std::vector<std::thread> threads;
  threads.reserve(pieces.size());
  std::size_t started = 1;
  try {
    for (; started < pieces.size(); ++started)
      threads.emplace_back(ReadPiece, std::ref(pieces[started]), std::cref(shape));
  } catch (...) {
    // The system refused a thread: the pieces from here on are read by this one.
  }
  // The first piece grows the caller's vectors, which may run out of memory: the threads
  // started are joined before that is passed on (a thread left running would end the program).
  try {
    const PlainRun first = TakePlainLines(pieces.front().begin, pieces.front().end, shape,
                                          first_line + run.lines, values, rows);
    run.stop = first.stop;
    run.lines += first.lines;
  } catch (...) {
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  for (std::size_t k = started; k < pieces.size() && run.stop == pieces.front().end; ++k)
    ReadPiece(pieces[k], shape);
  for (std::thread& thread : threads) thread.join();
}

// Joins the pieces after the first in order, as far as each went to its end: their values after
// `values` (or into `apart`), their rows and lines after the caller's. A piece left unread is
// read here, on into `values`, with all that follows it.
void JoinPieces(std::vector<Piece>& pieces, const char* end, const PlainLineShape& shape,
                std::size_t first_line, std::vector<long double>& values, PlainRows& rows,
                std::vector<std::vector<long double>>* apart, PlainRun& run) {
  std::size_t held = values.size();  // values read so far, those kept apart included
  if (apart)
    for (const std::vector<long double>& block : *apart) held += block.size();
  for (std::size_t k = 1; k < pieces.size() && run.stop == pieces[k].begin; ++k) {
    Piece& piece = pieces[k];
    if (!piece.read) {
      // Read on into `values`, after the blocks kept apart are copied there.
      if (apart) {
        for (const std::vector<long double>& block : *apart)
          values.insert(values.end(), block.begin(), block.end());
        apart->clear();
      }
      const PlainRun rest =
          TakePlainLines(piece.begin, end, shape, first_line + run.lines, values, rows);
      run.stop = rest.stop;
      run.lines += rest.lines;
      return;
    }
    const std::size_t row_offset = rows.size();
    for (const PlainLineMark& mark : piece.rows.marks())
      rows.MarkLine(row_offset + mark.row, first_line + run.lines + mark.line);
    for (const PlainRowRun& r : piece.rows.runs())
      rows.AppendRows(held + r.first, r.lines, r.width, r.decimals);
    held += piece.values.size();
    if (apart) {
      apart->push_back(std::move(piece.values));
    } else {
      values.insert(values.end(), piece.values.begin(), piece.values.end());
    }
    run.stop = piece.run.stop;
    run.lines += piece.run.lines;
  }
}

}  // namespace

PlainRun TakePlainLinesInPieces(const char* p, const char* end, const PlainLineShape& shape,
                                std::size_t first_line, std::vector<long double>& values,
                                PlainRows& rows, const PlainSplit& split,
                                std::vector<std::vector<long double>>* apart) {
  const std::size_t least = std::max<std::size_t>(split.least_bytes, 1);
  if (split.threads < 2 || static_cast<std::size_t>(end - p) / least < 2)
    return TakePlainLines(p, end, shape, first_line, values, rows);
  const char* const probe_end = LineStartFrom(
      p + std::min<std::size_t>(split.probe_bytes, static_cast<std::size_t>(end - p)), end);
  PlainRun run = TakePlainLines(p, probe_end, shape, first_line, values, rows);
  if (run.stop != probe_end || probe_end == end) return run;
  run.in_pieces = true;
  const std::size_t bytes = static_cast<std::size_t>(end - probe_end);
  std::vector<Piece> pieces =
      PiecesOf(probe_end, end, std::clamp<std::size_t>(bytes / least, 1, split.threads));
  ReadPieces(pieces, shape, first_line, values, rows, run);
  JoinPieces(pieces, end, shape, first_line, values, rows, apart, run);
  return run;
}

}  // namespace nj::record
