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
// The lines are read first (ScanLines: a fast path for lines of plain numbers, runs of lines in
// pieces by records/plain_lines.h, the general reading of tokens for the rest); then one
// function per rule above decides, with the columns' readings of records/plain_columns.h.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/checked_float.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "platform/plain_number.h"
#include "records/free_values.h"
#include "records/plain_columns.h"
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

// The line being read: its index, its first value's, its count of values, and its first
// value's text (for the places of a time column's printing).
struct LineRead {
  std::size_t line;
  std::size_t first;
  std::uint32_t count;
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
    LineRead row{i, values.size(), 0, nullptr, nullptr};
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
  GatherColumnInPlace(scan.values, scan.rows, blocks, static_cast<std::size_t>(taken - 1));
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
  AppendColumn(scan.rows, blocks, static_cast<std::size_t>(column - 1), record.samples);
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
