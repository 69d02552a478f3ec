// Plain text records: one value per line, several values per line in row order, or columns
// with time first. Values are separated by blanks, tabs or (unless the decimal separator is a
// comma) commas and semicolons, and are read exactly as the import reads a line, with the
// user's decimal separator. Blank lines and "#" comment lines are skipped anywhere; lines of
// text before the first line of numbers are skipped as a header (and said so). The shape
// decides the reading, and nothing ambiguous is guessed:
//   every line 1 value                     one value per line
//   "<n> <dt>", then n lines of 1 value    a count and time step first
//   k >= 2 values a line, the first column strictly increasing
//                                          time first: dt from the time column, which must be
//                                          uniform; the second column (or the one asked for)
//   k values a line, the last line shorter, or k >= 5 a line
//                                          several values per line, read in row order
//   k = 2 to 4 columns, none of them time  refused unless a column is asked for
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>

#include "platform/checked_float.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "platform/page_advice.h"
#include "platform/plain_number.h"
#include "records/free_values.h"
#include "records/plain_lines.h"
#include "records/record_formats.h"

namespace nj::record {
namespace {

std::string Count(std::size_t n) { return FormatInteger(static_cast<std::int64_t>(n)); }

bool IsSeparator(char c, bool comma) {
  return c == ' ' || c == '\t' || (comma && (c == ',' || c == ';'));
}

// Could the token be meant as a number (so that a failure to read it is an error rather than
// a header's word)? Signs, digits and the separator start numbers; so do "inf" and "nan".
bool LooksNumeric(std::string_view token) {
  const char c = token[0];
  if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',') return true;
  const std::string upper = Upper(token);
  return StartsWith(upper, "INF") || StartsWith(upper, "NAN");
}

// Places after the decimal separator of a number token, less its exponent.
int DecimalsOf(std::string_view token, const std::string& separator) {
  // One pass for the common one-byte separator (a time column has a million of them).
  std::size_t sep = std::string_view::npos, exp = std::string_view::npos;
  if (separator.size() == 1) {
    for (std::size_t k = 0; k < token.size(); ++k) {
      const char c = token[k];
      if (c == separator[0] && sep == std::string_view::npos) sep = k;
      if (c == 'E' || c == 'e') {
        exp = k;
        break;
      }
    }
    if (sep == std::string_view::npos && exp != std::string_view::npos)
      sep = token.find(separator, exp);
  } else {
    sep = token.find(separator);
    exp = token.find_first_of("Ee");
  }
  int places = 0;
  if (sep != std::string_view::npos)
    places = static_cast<int>((exp == std::string_view::npos ? token.size() : exp) - sep -
                              separator.size());
  if (exp != std::string_view::npos) {
    long double e = 0;
    if (TryTextToFloat(token.substr(exp + 1), ".", e) && std::fabs(e) < 1000)
      places -= static_cast<int>(e);
  }
  return places;
}

// Whether every row r in [1, n) passes: all_pass(begin, end) checks the rows [begin, end) (it
// only reads). The rows split into ranges checked side by side as `split` allows when there are
// many; the answer is the same for any split.
template <typename AllPass>
bool EveryRow(std::size_t n, const PlainSplit& split, const AllPass& all_pass) {
  // Ranges of at least as many rows as a piece of text has bytes / 8.
  const std::size_t least_rows = std::max<std::size_t>(split.least_bytes / 8, 1);
  const std::size_t pieces =
      std::min<std::size_t>(split.threads, std::max<std::size_t>(n / least_rows, 1));
  // A column that is not a time column shows it in its first rows.
  const std::size_t first = std::min<std::size_t>(n, 64);
  if (n > 1 && !all_pass(1, first)) return false;
  if (pieces < 2) return all_pass(first, n);
  std::vector<char> all(pieces, 0);
  std::vector<std::thread> threads;
  std::size_t started = 1;
  const auto bound = [&](std::size_t k) { return first + (n - first) * k / pieces; };
  try {
    for (; started < pieces; ++started)
      threads.emplace_back(
          [&, started] { all[started] = all_pass(bound(started), bound(started + 1)); });
  } catch (...) {
    // The system refused a thread: the ranges from here on are read by this one.
  }
  all[0] = all_pass(bound(0), bound(1));
  for (std::size_t k = started; k < pieces; ++k) all[k] = all_pass(bound(k), bound(k + 1));
  for (std::thread& thread : threads) thread.join();
  return std::all_of(all.begin(), all.end(), [](char a) { return a != 0; });
}

// The values read, in order: the first block (the one the reading grows) and the blocks read in
// pieces after it, kept apart rather than copied after it.
class ValueBlocks {
 public:
  struct Block {
    std::size_t begin;  // index of its first value
    const long double* data;
    std::size_t size;
  };
  ValueBlocks(const std::vector<long double>& first,
              const std::vector<std::vector<long double>>& apart) {
    blocks_.push_back({0, first.data(), first.size()});
    std::size_t at = first.size();
    for (const std::vector<long double>& block : apart) {
      blocks_.push_back({at, block.data(), block.size()});
      at += block.size();
    }
  }
  const std::vector<Block>& all() const { return blocks_; }
  // The block that holds value i.
  const Block& Of(std::size_t i) const {
    const auto after =
        std::upper_bound(blocks_.begin(), blocks_.end(), i,
                         [](std::size_t index, const Block& block) { return index < block.begin; });
    return *(after - 1);
  }

 private:
  std::vector<Block> blocks_;
};

// Calls f(r, value) for the rows r in [begin, end), in order, with (a reference to) the row's
// value in `column` (0 for the first): run by run and block by block, a tight loop over each
// stretch of rows that one run holds within one block (a row's values never straddle blocks: pieces
// split at lines).
template <typename F>
void ForEachRow(const PlainRows& rows, const ValueBlocks& blocks, std::size_t begin,
                std::size_t end, std::size_t column, const F& f) {
  if (begin >= end) return;
  const std::vector<PlainRowRun>& runs = rows.runs();
  const std::vector<ValueBlocks::Block>& all = blocks.all();
  // The run and block of the first row are looked up; those of the rows after follow in order.
  std::size_t j = static_cast<std::size_t>(&rows.RunOf(begin) - runs.data());
  std::size_t b = static_cast<std::size_t>(&blocks.Of(rows.FirstOf(begin) + column) - all.data());
  std::size_t r = begin;
  while (r < end) {
    const PlainRowRun& run = runs[j];
    const std::size_t width = run.width;
    const std::size_t first = run.first + (r - run.row) * width + column;
    while (first >= all[b].begin + all[b].size) ++b;
    const ValueBlocks::Block& block = all[b];
    // Rows of this run from r on whose value lies in this block.
    const std::size_t in_block = (block.begin + block.size - first + width - 1) / width;
    const std::size_t run_end = std::size_t{run.row} + run.lines;
    const std::size_t stop = std::min({end, run_end, r + in_block});
    const long double* value = block.data + (first - block.begin);
    for (; r < stop; ++r, value += width) f(r, *value);
    if (r == run_end) ++j;
  }
}

// The first value of row r.
long double TimeAt(const PlainRows& rows, const ValueBlocks& blocks, std::size_t r) {
  const std::size_t i = rows.FirstOf(r);
  const ValueBlocks::Block& block = blocks.Of(i);
  return block.data[i - block.begin];
}

// The printing of a time column: the most places after the separator among the rows' first
// values ("0" may stand for "0.000"), at most 30.
int TimeDecimals(const PlainRows& rows) {
  int decimals = 0;
  for (const PlainRowRun& run : rows.runs())
    decimals = std::max(decimals, std::min(run.decimals, 30));
  return decimals;
}

// Refuses, at the first row that fails, a time column that is not uniform: a time away from its
// uniform place by more than the printing's resolution, or a step away from the mean step by
// more than half of it. Returns where no row fails.
void RefuseNotUniform(const RecordText& text, const PlainRows& rows, const ValueBlocks& blocks,
                      int decimals, long double t0, long double step) {
  const std::size_t n = rows.size();
  const long double resolution = std::pow(10.0L, -decimals);
  for (std::size_t k = 1; k < n; ++k) {
    const long double t = TimeAt(rows, blocks, k);
    const long double expected = t0 + step * static_cast<long double>(k);
    if (std::fabs(t - expected) > resolution + 1e-9L * std::fabs(t))
      RefuseAt(text, rows.LineOf(k),
               "the time column is not uniform: " + FormatFixed(t, std::min(decimals, 17)) +
                   " where " + FormatFixed(expected, std::min(decimals, 17)) +
                   " was due for a step of " + FormatFixed(step, std::min(decimals + 3, 17)));
  }
  // Each step agrees with the mean step to within half a unit of the printing, as the steps of
  // times printed rounded from a multiple of half a unit do (and 1E-9 of the time, far below
  // any step, for the binary representation): a missing or doubled row shows here even where
  // the times stay close to the uniform ones.
  for (std::size_t k = 1; k < n; ++k) {
    const long double before = TimeAt(rows, blocks, k - 1);
    const long double t = TimeAt(rows, blocks, k);
    if (std::fabs((t - before) - step) > resolution / 2 + 1e-9L * std::fabs(t))
      RefuseAt(text, rows.LineOf(k),
               "the time column is not uniform: the step from " +
                   FormatFixed(before, std::min(decimals, 17)) + " to " +
                   FormatFixed(t, std::min(decimals, 17)) + " is " +
                   FormatFixed(t - before, std::min(decimals, 17)) + " where the mean step is " +
                   FormatFixed(step, std::min(decimals + 3, 17)));
  }
}

// The shortest decimal (of up to 21 digits) within `tolerance` of `step`, rounded once to 64
// bits.
double ShortestStepWithin(long double step, long double tolerance) {
  for (int digits = 1; digits <= 21; ++digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lg", digits, step);
    long double candidate;
    if (TryTextToFloat(buf, ".", candidate) &&
        (std::fabs(candidate - step) <= tolerance || digits == 21))
      return StoreDouble(candidate);
  }
  return StoreDouble(step);
}

// The time step of a uniform time column (the first value of each row): (t_last - t_first) /
// (n - 1), as the shortest decimal that lies within the printing's resolution of it. Refuses a
// column that is not uniform.
double TimeStepOf(const RecordText& text, const PlainRows& rows, const ValueBlocks& blocks,
                  const PlainSplit& split) {
  const std::size_t n = rows.size();
  const int decimals = TimeDecimals(rows);
  const long double resolution = std::pow(10.0L, -decimals);
  const long double t0 = TimeAt(rows, blocks, 0);
  const long double span = TimeAt(rows, blocks, n - 1) - t0;
  const long double step = span / static_cast<long double>(n - 1);
  // Both checks of RefuseNotUniform in one pass, without a branch a row: only a column that
  // fails one is walked again, check by check, for the message of the first failure.
  const bool uniform = EveryRow(n, split, [&](std::size_t begin, std::size_t end) {
    long double before = TimeAt(rows, blocks, begin - 1);
    bool all = true;
    ForEachRow(rows, blocks, begin, end, 0, [&](std::size_t k, long double t) {
      const long double expected = t0 + step * static_cast<long double>(k);
      const long double near = 1e-9L * std::fabs(t);
      all &= !(std::fabs(t - expected) > resolution + near) &
             !(std::fabs((t - before) - step) > resolution / 2 + near);
      before = t;
    });
    return all;
  });
  if (!uniform) RefuseNotUniform(text, rows, blocks, decimals, t0, step);
  return ShortestStepWithin(step, resolution / static_cast<long double>(n - 1));
}

// Whether the first column strictly increases, as a time column does.
bool FirstColumnIncreases(const PlainRows& rows, const ValueBlocks& blocks,
                          const PlainSplit& split) {
  return EveryRow(rows.size(), split, [&](std::size_t begin, std::size_t end) {
    long double before = TimeAt(rows, blocks, begin - 1);
    bool all = true;
    ForEachRow(rows, blocks, begin, end, 0, [&](std::size_t, long double t) {
      all &= t > before;
      before = t;
    });
    return all;
  });
}

// ---- Reading the lines ----

// What the walk over the lines gathers: the values in order, the rows they form (none where
// every line holds one value) and the header lines skipped.
struct PlainScan {
  std::vector<long double> values;
  // The values of the pieces after the first where a large text was read in pieces: they
  // follow `values`, and are copied after them only where the reading needs them there.
  std::vector<std::vector<long double>> apart;
  PlainRows rows;
  bool one_column = false;
  std::size_t header_lines = 0;
  int first_decimals = 0;  // the places of the first row's first value

  void JoinApart() {
    for (const std::vector<long double>& block : apart)
      values.insert(values.end(), block.begin(), block.end());
    apart.clear();
  }
};

// The line being read: its index, its first value's, its count of values, the places of its
// first value, and that value's text (for those places).
struct LineRead {
  std::size_t line;
  std::size_t first;
  std::uint32_t count;
  std::int32_t decimals;
  const char* first_token;
  const char* first_end;
};

// The fast path: a line of plain numbers (the rule) from `begin`, read in one pass, each number
// by the exact fast reading, its end where the numbers end. Declines (false) at anything else
// on the line, leaving `next` as it was: a blank line or comment, a header, a number written
// otherwise, an error; the values it appended for the line are then still in `values`, for the
// caller to drop. Else sets `next` past the line's break.
inline bool TakeNumberLine(const char* begin, const char* end, char separator,
                           const ByteKinds& kinds, std::vector<long double>& values, LineRead& row,
                           const char*& next) {
  const char* q = begin;
  while (q < end && IsSeparator(*q, false)) ++q;
  if (q == end || *q == '\n' || *q == '\r' || *q == '#') return false;
  row.first_token = q;
  for (;;) {
    const char* after =
        ScanPlainNumberTo(q, end, separator, [&](long double value) { values.push_back(value); });
    if (!after || (after < end && kinds[*after] == kInValue)) [[unlikely]]
      return false;
    if (row.count++ == 0) row.first_end = after;
    q = after;
    while (q < end && kinds[*q] == kBetweenValues) ++q;
    if (q == end || kinds[*q] == kLineEnd) break;
  }
  next = PastLineBreak(q, end);
  return true;
}

enum class LineKind { kSkipped, kHeader, kValues };

// The general reading of line i's tokens, with the user's decimal separator: blank lines and
// comments are skipped; a token that is not a number and does not look like one makes the line
// a header where `header_allowed`; any other token that is not a number is refused. The values
// are appended (and dropped again for a header).
LineKind ReadLineTokens(const RecordText& text, std::size_t i, std::string_view line,
                        const std::string& separator, bool comma_separates, bool header_allowed,
                        std::vector<long double>& values, LineRead& row) {
  std::size_t p = 0;
  while (p < line.size() && IsSeparator(line[p], false)) ++p;
  if (p == line.size() || line[p] == '#') return LineKind::kSkipped;
  while (p < line.size()) {
    while (p < line.size() && IsSeparator(line[p], comma_separates)) ++p;
    if (p == line.size()) break;
    const std::size_t start = p;
    while (p < line.size() && !IsSeparator(line[p], comma_separates)) ++p;
    const std::string_view token = line.substr(start, p - start);
    long double value;
    if (!TryTextToFloat(token, separator, value)) {
      if (header_allowed && !LooksNumeric(token)) {
        values.resize(row.first);
        return LineKind::kHeader;
      }
      RefuseAt(text, i, NotANumber(token));
    }
    if (row.count == 0) {
      row.first_token = token.data();
      row.first_end = token.data() + token.size();
    }
    values.push_back(value);
    ++row.count;
  }
  return LineKind::kValues;
}

// Takes a line of values into the scan: the first line of one value makes the record one value
// a line (no rows kept: any other width is an error at once); any other line is a row, whose
// width the runs after it read. `fast` says which reading read it (for the places of its first
// value).
void AddLine(const RecordText& text, PlainScan& scan, const LineRead& row, bool fast,
             const std::string& separator, PlainLineShape& shape) {
  if (scan.one_column) {
    if (row.count != 1) [[unlikely]]
      RefuseAt(text, row.line,
               "holds " + Count(row.count) + " values where the lines before it hold 1");
    return;
  }
  if (scan.rows.empty() && row.count == 1) {
    scan.one_column = true;
    if (shape.separator != '\0') shape.width = 1;
    return;
  }
  // The places of a time column's printing, from the first token (a line of separators alone
  // has none: it holds no values, which the widths refuse later).
  std::int32_t decimals = 0;
  if (row.count > 0) {
    const std::string_view first_text(row.first_token,
                                      static_cast<std::size_t>(row.first_end - row.first_token));
    decimals =
        fast ? DecimalsOfPlain(first_text, shape.separator) : DecimalsOf(first_text, separator);
  }
  if (scan.rows.empty()) scan.first_decimals = decimals;
  scan.rows.Append(row.line, row.first, 1, row.count, decimals);
  if (shape.separator != '\0' && row.count > 0) {
    shape.width = row.count;
    shape.rows = true;
  }
}

constexpr std::size_t kMostRows = std::numeric_limits<std::uint32_t>::max();

// Reads every line of the text. The lines are walked here rather than through text.Line: a
// line of plain numbers (the rule) is read by the fast path, and once a line of numbers has set
// the width, the lines after it of that width (and blank lines and comments among them) are
// read as a run (records/plain_lines.h), the first time in pieces side by side where the text
// is large. Anything else on a line (a header, a number written otherwise, an error) sends that
// line through the general reading of its tokens.
PlainScan ScanLines(const RecordText& text, const PlainSplit& split) {
  const std::string& separator = DecimalSeparator();
  const bool comma_separates = separator != ",";
  PlainScan scan;
  std::vector<long double>& values = scan.values;
  // A value takes at least two characters but the last; reserving for that many touches no
  // memory that is not used.
  // (A file of 1 GiB could ask for 8 GB that way: beyond 16 million values the vector grows.)
  ReserveSamples(values,
                 std::min<std::size_t>(text.CharacterCount() / 2 + 1, std::size_t{1} << 24));
  if (text.CharacterCount() / 2 + 1 > kMostRows) Refuse(text, "is too large to be a record");

  const ByteKinds& kinds = KindsOf(comma_separates);
  const std::string_view all = text.Text();
  const char* const end = all.data() + all.size();
  const char* next = all.data();
  PlainLineShape shape;
  shape.separator = separator.size() == 1 ? separator[0] : '\0';  // none: no fast path
  shape.comma_separates = comma_separates;
  shape.width = 0;  // none yet
  bool may_split = true;
  for (std::size_t i = 0; next < end; ++i) {
    if (shape.width != 0) {
      const PlainRun run = may_split ? TakePlainLinesInPieces(next, end, shape, i, values,
                                                              scan.rows, split, &scan.apart)
                                     : TakePlainLines(next, end, shape, i, values, scan.rows);
      may_split = may_split && !run.in_pieces;
      next = run.stop;
      i += run.lines;
      if (i > kMostRows) [[unlikely]]
        Refuse(text, "is too large to be a record");
      if (next == end) break;
    }
    if (i >= kMostRows) [[unlikely]]
      Refuse(text, "is too large to be a record");
    // A run stops only at a line it cannot take (it passes over blank lines and comments): the
    // rows from it on are read after the values of the pieces before it.
    if (!scan.apart.empty()) scan.JoinApart();
    const char* const line_begin = next;
    LineRead row{i, values.size(), 0, 0, nullptr, nullptr};
    const bool fast = shape.separator != '\0' &&
                      TakeNumberLine(line_begin, end, shape.separator, kinds, values, row, next);
    if (!fast) {
      // Read again from its start: the values the fast path kept for it go.
      values.resize(row.first);
      row.count = 0;
      const char* const stop = FindLineBreak(line_begin, end);
      const std::string_view line(line_begin, static_cast<std::size_t>(stop - line_begin));
      next = PastLineBreak(stop, end);
      const bool header_allowed = scan.rows.empty() && !scan.one_column;
      const LineKind kind =
          ReadLineTokens(text, i, line, separator, comma_separates, header_allowed, values, row);
      if (kind == LineKind::kSkipped) continue;
      if (kind == LineKind::kHeader) {
        ++scan.header_lines;
        continue;
      }
    }
    AddLine(text, scan, row, fast, separator, shape);
  }
  return scan;
}

// ---- The layout rules ----

// One value a line (or one column of rows): the values are the samples.
Record OneValueALine(const RecordText& text, const RecordReadOptions& options, PlainScan& scan,
                     Record record) {
  if (options.column > 1) Refuse(text, "has one column only");
  scan.JoinApart();
  record.samples = std::move(scan.values);
  return record;
}

// A count and time step first: "<n> <dt>", then n lines of one value. False, with nothing
// changed, where the rows are not of that shape.
bool TakeCountAndStep(const RecordText& text, const RecordReadOptions& options, PlainScan& scan,
                      Record& record) {
  const std::vector<PlainRowRun>& runs = scan.rows.runs();
  const std::size_t n = scan.rows.size();
  if (runs.front().width != 2 || n < 2 || options.column != 0) return false;
  const bool single =
      runs.front().lines == 1 && std::all_of(runs.begin() + 1, runs.end(),
                                             [](const PlainRowRun& run) { return run.width == 1; });
  if (!single || scan.values[0] != static_cast<long double>(n - 1)) return false;
  scan.JoinApart();
  const std::vector<long double>& values = scan.values;
  record.dt = StoreDouble(values[1]);
  if (!(*record.dt > 0))
    RefuseAt(text, scan.rows.LineOf(0), "the time step is not a number of seconds above 0");
  if (!IsTimeStepInRange(*record.dt))
    RefuseAt(text, scan.rows.LineOf(0), TimeStepOutOfRange(ShortestFloatText(*record.dt)));
  record.samples.assign(values.begin() + 2, values.end());
  record.notes.push_back("The first line read as the count and the time step");
  return true;
}

// Every line holds as many values as the first, but the last may hold fewer: whether it does.
// Refuses at the first line of another width.
bool LastLineShorter(const RecordText& text, const PlainRows& rows) {
  const std::vector<PlainRowRun>& runs = rows.runs();
  const std::uint32_t k = runs.front().width;
  bool last_short = false;
  for (std::size_t j = 1; j < runs.size(); ++j) {
    const PlainRowRun& run = runs[j];
    if (run.width == k) continue;
    if (j + 1 == runs.size() && run.lines == 1 && run.width < k) {
      last_short = true;
      continue;
    }
    RefuseAt(text, rows.LineOf(run.row),
             "holds " + Count(run.width) + (run.width == 1 ? " value" : " values") +
                 " where the lines before it hold " + Count(k));
  }
  return last_short;
}

// Gathers the value of `column` (0 for the first) of every row in place at the start of the
// values (row r's value lies at r * k + column >= r, every line holding k values), which then
// hold that column alone. The rows of the pieces kept apart are gathered from there, after the
// first block's own rows, into room the vector has (its values are not moved: the blocks point
// into it). A large room beyond the column goes back to the system (a small one stays: its
// pages may be huge ones that the next record reuses).
void GatherColumnInPlace(PlainScan& scan, const ValueBlocks& blocks, std::size_t column) {
  std::vector<long double>& values = scan.values;
  const std::size_t n = scan.rows.size();
  std::vector<long double> elsewhere;  // where the vector has not the room
  if (values.capacity() >= n) {
    if (values.size() < n) values.resize(n);
  } else {
    elsewhere.resize(n);
  }
  long double* const out = elsewhere.empty() ? values.data() : elsewhere.data();
  // Copied as 16 bytes rather than loaded and stored as a number (slow for 80-bit values).
  ForEachRow(scan.rows, blocks, 0, n, column, [out](std::size_t r, const long double& value) {
    std::memcpy(out + r, &value, sizeof(long double));
  });
  if (!elsewhere.empty()) values = std::move(elsewhere);
  values.resize(n);
  constexpr std::size_t kLeastReleased = std::size_t{8} << 20;
  if (const std::size_t room = (values.capacity() - n) * sizeof(long double);
      room >= kLeastReleased)
    ReleasePages(values.data() + n, room);
}

// Time first: the dt from the uniform time column, the samples from the second column or the
// one asked for (`column`, 0 for none).
Record TimeFirst(const RecordText& text, int column, const PlainSplit& split, PlainScan& scan,
                 Record record) {
  const std::size_t k = scan.rows.runs().front().width;
  if (column == 1) Refuse(text, "its column 1 is the time");
  const int taken = column == 0 ? 2 : column;
  const ValueBlocks blocks(scan.values, scan.apart);
  record.dt = TimeStepOf(text, scan.rows, blocks, split);
  if (!IsTimeStepInRange(*record.dt))
    RefuseAt(text, scan.rows.LineOf(1),
             TimeStepOutOfRange(ShortestFloatText(*record.dt)) + " (from the time column)");
  const long double start = TimeAt(scan.rows, blocks, 0);
  GatherColumnInPlace(scan, blocks, static_cast<std::size_t>(taken - 1));
  record.samples = std::move(scan.values);
  record.notes.push_back("Column " + Count(static_cast<std::size_t>(taken)) + " of " + Count(k) +
                         " taken; time step from column 1");
  if (start != 0)
    record.notes.push_back("The time column starts at " +
                           FormatFixed(start, std::max(scan.first_decimals, 0)) +
                           " s; its first sample is taken as t = 0");
  return record;
}

// No time column, a column asked for: its values are the samples.
Record ColumnAsked(int column, const PlainScan& scan, Record record) {
  const std::size_t k = scan.rows.runs().front().width;
  const ValueBlocks blocks(scan.values, scan.apart);
  record.samples.reserve(scan.rows.size());
  ForEachRow(scan.rows, blocks, 0, scan.rows.size(), static_cast<std::size_t>(column - 1),
             [&record](std::size_t, long double value) { record.samples.push_back(value); });
  record.notes.push_back("Column " + Count(static_cast<std::size_t>(column)) + " of " + Count(k) +
                         " taken");
  return record;
}

// No time column, none asked for: several values a line read in row order, where the last line
// is shorter or the lines hold 5 values or more; 2 to 4 columns are refused as ambiguous.
Record RowOrder(const RecordText& text, bool last_short, PlainScan& scan, Record record) {
  const std::size_t k = scan.rows.runs().front().width;
  if (!last_short && k <= 4)
    Refuse(text, "holds " + Count(k) +
                     " columns and none is a time column: it is not clear whether they are one "
                     "series in row order or " +
                     Count(k) + " series; name the column to read");
  scan.JoinApart();
  record.samples = std::move(scan.values);
  record.notes.push_back(Count(k) + " values a line, read in row order");
  return record;
}

}  // namespace

Record ReadPlain(const RecordText& text, const RecordReadOptions& options) {
  return ReadPlain(text, options, MachineSplit());
}

Record ReadPlain(const RecordText& text, const RecordReadOptions& options,
                 const PlainSplit& split) {
  PlainScan scan = ScanLines(text, split);
  Record record;
  record.format = "Plain text";
  if (scan.header_lines > 0)
    record.notes.push_back(Count(scan.header_lines) +
                           (scan.header_lines == 1 ? " header line" : " header lines") +
                           " skipped");
  if (scan.one_column) return OneValueALine(text, options, scan, std::move(record));
  if (scan.rows.empty())
    Refuse(text, "holds no samples: it is not a record file of a format the reader knows");
  if (TakeCountAndStep(text, options, scan, record)) return record;
  const bool last_short = LastLineShorter(text, scan.rows);
  const std::uint32_t k = scan.rows.runs().front().width;
  // Rows of separators alone (",,") hold no values: no time column or samples in them.
  if (k == 0)
    Refuse(text, "holds no samples: it is not a record file of a format the reader knows");
  if (k == 1) return OneValueALine(text, options, scan, std::move(record));

  const std::size_t n = scan.rows.size();
  const bool time_first =
      !last_short && n >= 2 &&
      FirstColumnIncreases(scan.rows, ValueBlocks(scan.values, scan.apart), split);
  const int column = options.column;
  if (column > static_cast<int>(k))
    Refuse(text, "has " + Count(k) + " columns, not " + Count(static_cast<std::size_t>(column)));
  if (column != 0 && last_short)
    RefuseAt(text, scan.rows.LineOf(n - 1), "holds fewer values than the lines before it");
  if (time_first) return TimeFirst(text, column, split, scan, std::move(record));
  if (column != 0) return ColumnAsked(column, scan, std::move(record));
  return RowOrder(text, last_short, scan, std::move(record));
}

}  // namespace nj::record
