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

#include "platform/checked_float.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "platform/page_advice.h"
#include "platform/plain_number.h"
#include "records/plain_lines.h"
#include "records/record_formats.h"

namespace nj::record {
namespace {

std::string Count(std::size_t n) { return FormatInteger(static_cast<std::int64_t>(n)); }

bool IsSeparator(char c, bool comma) {
  return c == ' ' || c == '\t' || (comma && (c == ',' || c == ';'));
}

// The line being read: its index, its first value's, its count of values and the places of its
// first value.
struct LineRead {
  std::size_t line;
  std::size_t first;
  std::uint32_t count;
  std::int32_t decimals;
};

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

// The time step of a uniform time column (the first value of each row): (t_last - t_first) /
// (n - 1), as the shortest decimal that lies within the printing's resolution of it. Refuses a
// column that is not uniform.
double TimeStepOf(const RecordText& text, const PlainRows& rows, const ValueBlocks& blocks,
                  const PlainSplit& split) {
  const std::size_t n = rows.size();
  // The finest printing among the times ("0" may stand for "0.000").
  int decimals = 0;
  for (const PlainRowRun& run : rows.runs())
    decimals = std::max(decimals, std::min(run.decimals, 30));
  const long double resolution = std::pow(10.0L, -decimals);
  const long double t0 = TimeAt(rows, blocks, 0);
  const long double span = TimeAt(rows, blocks, n - 1) - t0;
  const long double step = span / static_cast<long double>(n - 1);
  // Both checks below in one pass first, without a branch a row: only a column that fails one
  // is walked again, check by check, for the message of the first failure.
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
  if (!uniform) {
    for (std::size_t k = 1; k < n; ++k) {
      const long double t = TimeAt(rows, blocks, k);
      const long double expected = t0 + step * static_cast<long double>(k);
      if (std::fabs(t - expected) > resolution + 1e-9L * std::fabs(t))
        RefuseAt(text, rows.LineOf(k),
                 "the time column is not uniform: " + FormatFixed(t, std::min(decimals, 17)) +
                     " where " + FormatFixed(expected, std::min(decimals, 17)) +
                     " was due for a step of " + FormatFixed(step, std::min(decimals + 3, 17)));
    }
    // Each step agrees with the mean step to within half a unit of the printing, as the steps
    // of times printed rounded from a multiple of half a unit do (and 1E-9 of the time, far
    // below any step, for the binary representation): a missing or doubled row shows here
    // even where the times stay close to the uniform ones.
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
  const long double tolerance = resolution / static_cast<long double>(n - 1);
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

}  // namespace

Record ReadPlain(const RecordText& text, const RecordReadOptions& options) {
  return ReadPlain(text, options, MachineSplit());
}

Record ReadPlain(const RecordText& text, const RecordReadOptions& options,
                 const PlainSplit& split) {
  const std::string& separator = DecimalSeparator();
  const bool comma_separates = separator != ",";
  Record record;
  record.format = "Plain text";
  std::vector<long double> values;
  // The values of the pieces after the first where a large text was read in pieces: they follow
  // `values`, and are copied after them only where the reading needs them there.
  std::vector<std::vector<long double>> apart;
  const auto join_apart = [&values, &apart] {
    for (const std::vector<long double>& block : apart)
      values.insert(values.end(), block.begin(), block.end());
    apart.clear();
  };
  PlainRows rows;
  int first_decimals = 0;  // the places of the first row's first value
  std::size_t header_lines = 0;
  // A value takes at least two characters but the last; reserving for that many touches no
  // memory that is not used.
  // (A file of 1 GiB could ask for 8 GB that way: beyond 16 million values the vector grows.)
  ReserveSamples(values,
                 std::min<std::size_t>(text.CharacterCount() / 2 + 1, std::size_t{1} << 24));
  bool one_column = false;
  constexpr std::size_t kMostRows = std::numeric_limits<std::uint32_t>::max();
  if (text.CharacterCount() / 2 + 1 > kMostRows) Refuse(text, "is too large to be a record");

  // The lines are walked here rather than through text.Line: a line of plain numbers (the
  // rule) is read in one pass, each number by the exact fast reading, and its end is where the
  // numbers end. Once a line of numbers has set the width, the lines after it of that width
  // (and blank lines and comments among them) are read as a run (records/plain_lines.h), the
  // first time in pieces side by side where the text is large. Anything else on a line (a
  // header, a number written otherwise, an error) sends that line through the general reading
  // of its tokens.
  const char fast_separator = separator.size() == 1 ? separator[0] : '\0';
  const ByteKinds& kinds = KindsOf(comma_separates);
  const std::string_view all = text.Text();
  const char* const end = all.data() + all.size();
  const char* next = all.data();
  PlainLineShape shape;
  shape.separator = fast_separator;
  shape.comma_separates = comma_separates;
  shape.width = 0;  // none yet
  bool may_split = true;
  for (std::size_t i = 0; next < end; ++i) {
    if (shape.width != 0) {
      const PlainRun run =
          may_split ? TakePlainLinesInPieces(next, end, shape, i, values, rows, split, &apart)
                    : TakePlainLines(next, end, shape, i, values, rows);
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
    if (!apart.empty()) join_apart();
    const char* const line_begin = next;
    LineRead row{i, values.size(), 0, 0};
    // The first value's text, for the places of a time column's printing.
    const char* first_token = nullptr;
    const char* first_end = nullptr;
    const char* q = line_begin;
    while (q < end && IsSeparator(*q, false)) ++q;
    bool fast = fast_separator != '\0' && q < end && *q != '\n' && *q != '\r' && *q != '#';
    if (fast) {
      first_token = q;
      for (;;) {
        // The value is kept at once; a line that is not all plain numbers is read again from
        // its start by the general reading, which drops the values kept for it.
        const char* after = ScanPlainNumberTo(q, end, fast_separator,
                                              [&](long double value) { values.push_back(value); });
        if (!after || (after < end && kinds[*after] == kInValue)) [[unlikely]] {
          fast = false;
          break;
        }
        if (row.count++ == 0) first_end = after;
        q = after;
        while (q < end && kinds[*q] == kBetweenValues) ++q;
        if (q == end || kinds[*q] == kLineEnd) break;
      }
    }
    if (fast) {
      next = PastLineBreak(q, end);
    } else {
      values.resize(row.first);
      row.count = 0;
      const char* const stop = FindLineBreak(line_begin, end);
      const std::string_view line(line_begin, static_cast<std::size_t>(stop - line_begin));
      next = PastLineBreak(stop, end);
      std::size_t p = 0;
      while (p < line.size() && IsSeparator(line[p], false)) ++p;
      if (p == line.size() || line[p] == '#') continue;
      bool header = false;
      while (p < line.size()) {
        while (p < line.size() && IsSeparator(line[p], comma_separates)) ++p;
        if (p == line.size()) break;
        const std::size_t start = p;
        while (p < line.size() && !IsSeparator(line[p], comma_separates)) ++p;
        const std::string_view token = line.substr(start, p - start);
        long double value;
        if (!TryTextToFloat(token, separator, value)) {
          if (rows.empty() && !one_column && !LooksNumeric(token)) {
            header = true;
            break;
          }
          RefuseAt(text, i, NotANumber(token));
        }
        if (row.count == 0) {
          first_token = token.data();
          first_end = token.data() + token.size();
        }
        values.push_back(value);
        ++row.count;
      }
      if (header) {
        values.resize(row.first);
        ++header_lines;
        continue;
      }
    }
    // One value a line, the common record, keeps no rows: any other width is an error at once.
    if (one_column) {
      if (row.count != 1) [[unlikely]]
        RefuseAt(text, i, "holds " + Count(row.count) + " values where the lines before it hold 1");
      continue;
    }
    if (rows.empty() && row.count == 1) {
      one_column = true;
      if (fast_separator != '\0') shape.width = 1;
      continue;
    }
    // The places of a time column's printing, from the first token (a line of separators alone
    // has none: it holds no values, which the widths refuse below).
    if (row.count > 0) {
      const std::string_view first_text(first_token,
                                        static_cast<std::size_t>(first_end - first_token));
      row.decimals =
          fast ? DecimalsOfPlain(first_text, fast_separator) : DecimalsOf(first_text, separator);
    }
    if (rows.empty()) first_decimals = row.decimals;
    rows.Append(row.line, row.first, 1, row.count, row.decimals);
    if (fast_separator != '\0' && row.count > 0) {
      shape.width = row.count;
      shape.rows = true;
    }
  }
  if (header_lines > 0)
    record.notes.push_back(Count(header_lines) +
                           (header_lines == 1 ? " header line" : " header lines") + " skipped");
  if (one_column) {
    if (options.column > 1) Refuse(text, "has one column only");
    join_apart();
    record.samples = std::move(values);
    return record;
  }
  if (rows.empty())
    Refuse(text, "holds no samples: it is not a record file of a format the reader knows");
  const std::vector<PlainRowRun>& runs = rows.runs();
  const std::uint32_t k = runs.front().width;
  const std::size_t n = rows.size();
  // A count and time step first: "<n> <dt>", then n lines of one value.
  if (k == 2 && n > 1 && options.column == 0) {
    const bool single = runs.front().lines == 1 &&
                        std::all_of(runs.begin() + 1, runs.end(),
                                    [](const PlainRowRun& run) { return run.width == 1; });
    const long double stated = values[0];
    if (single && stated == static_cast<long double>(n - 1)) {
      join_apart();
      record.dt = StoreDouble(values[1]);
      if (!(*record.dt > 0))
        RefuseAt(text, rows.LineOf(0), "the time step is not a number of seconds above 0");
      if (!IsTimeStepInRange(*record.dt))
        RefuseAt(text, rows.LineOf(0), TimeStepOutOfRange(ShortestFloatText(*record.dt)));
      record.samples.assign(values.begin() + 2, values.end());
      record.notes.push_back("The first line read as the count and the time step");
      return record;
    }
  }
  // Every line the same width, but the last may be shorter.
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
  // Rows of separators alone (",,") hold no values: no time column or samples in them.
  if (k == 0)
    Refuse(text, "holds no samples: it is not a record file of a format the reader knows");
  if (k == 1) {
    if (options.column > 1) Refuse(text, "has one column only");
    join_apart();
    record.samples = std::move(values);
    return record;
  }

  const ValueBlocks blocks(values, apart);
  const bool time_first =
      !last_short && n >= 2 && EveryRow(n, split, [&](std::size_t begin, std::size_t end) {
        long double before = TimeAt(rows, blocks, begin - 1);
        bool all = true;
        ForEachRow(rows, blocks, begin, end, 0, [&](std::size_t, long double t) {
          all &= t > before;
          before = t;
        });
        return all;
      });
  const int column = options.column;
  if (column > static_cast<int>(k))
    Refuse(text, "has " + Count(k) + " columns, not " + Count(static_cast<std::size_t>(column)));
  if (column != 0 && last_short)
    RefuseAt(text, rows.LineOf(n - 1), "holds fewer values than the lines before it");

  if (time_first) {
    if (column == 1) Refuse(text, "its column 1 is the time");
    const int taken = column == 0 ? 2 : column;
    record.dt = TimeStepOf(text, rows, blocks, split);
    if (!IsTimeStepInRange(*record.dt))
      RefuseAt(text, rows.LineOf(1),
               TimeStepOutOfRange(ShortestFloatText(*record.dt)) + " (from the time column)");
    // The column is gathered in place at the start of the values (row r's value lies at
    // r * k + taken - 1 >= r, every line holding k values), which then become the samples:
    // no second block of memory to fault in. The rows of the pieces kept apart are gathered
    // from there, after the first block's own rows, into room the vector has (its values are
    // not moved: the blocks point into it). A large room beyond the samples goes back to the
    // system (a small one stays: its pages may be huge ones that the next record reuses).
    const long double start = TimeAt(rows, blocks, 0);
    std::vector<long double> elsewhere;  // where the vector has not the room
    if (values.capacity() >= n) {
      if (values.size() < n) values.resize(n);
    } else {
      elsewhere.resize(n);
    }
    long double* const out = elsewhere.empty() ? values.data() : elsewhere.data();
    // Copied as 16 bytes rather than loaded and stored as a number (slow for 80-bit values).
    ForEachRow(rows, blocks, 0, n, static_cast<std::size_t>(taken - 1),
               [out](std::size_t r, const long double& value) {
                 std::memcpy(out + r, &value, sizeof(long double));
               });
    if (!elsewhere.empty()) values = std::move(elsewhere);
    values.resize(n);
    constexpr std::size_t kLeastReleased = std::size_t{8} << 20;
    if (const std::size_t room = (values.capacity() - n) * sizeof(long double);
        room >= kLeastReleased)
      ReleasePages(values.data() + n, room);
    record.samples = std::move(values);
    record.notes.push_back("Column " + Count(static_cast<std::size_t>(taken)) + " of " + Count(k) +
                           " taken; time step from column 1");
    if (start != 0)
      record.notes.push_back("The time column starts at " +
                             FormatFixed(start, std::max(first_decimals, 0)) +
                             " s; its first sample is taken as t = 0");
    return record;
  }
  if (column != 0) {
    record.samples.reserve(n);
    ForEachRow(rows, blocks, 0, n, static_cast<std::size_t>(column - 1),
               [&record](std::size_t, long double value) { record.samples.push_back(value); });
    record.notes.push_back("Column " + Count(static_cast<std::size_t>(column)) + " of " + Count(k) +
                           " taken");
    return record;
  }
  if (!last_short && k <= 4)
    Refuse(text, "holds " + Count(k) +
                     " columns and none is a time column: it is not clear whether they are one "
                     "series in row order or " +
                     Count(k) + " series; name the column to read");
  join_apart();
  record.samples = std::move(values);
  record.notes.push_back(Count(k) + " values a line, read in row order");
  return record;
}

}  // namespace nj::record
