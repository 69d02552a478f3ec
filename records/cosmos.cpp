// COSMOS V1/V2 (the COSMOS strong-motion format) and CGS (CSMIP) V2. Both print their data in
// Fortran fixed-width fields, where a negative value that fills its field runs into the one
// before it ("1.171726-12.626200"), so values are sliced by the field width the file states.
//
// COSMOS, per channel block:
//   line 1          "Corrected acceleration  (Format v01.20 with 13 text lines)"
//   text lines      event, station ("Code:AK-BMR"), times, ...
//   "100 Integer-header values follow on 10 lines, Format= (10I8)"   #1 processing stage
//   "100 Real-header values follow on 20 lines, Format= (5F15.6)"    #62 dt in milliseconds
//   "6 Comment line(s) follow, each starting with a "|":"
//   "42000 acceleration pts, approx 210 secs, units=cm/sec2(04),Format=(1E15.6)"
//   the values, then "End-of-data for ChanBNZ acceleration"
// Several blocks may follow one another; the first acceleration block is read.
// CGS V2: per channel an acceleration, a velocity and a displacement group, each opened by
//   "15050 points of accel data equally spaced at  .020 sec, in cm/sec2. (8f10.6)";
// the first acceleration group is read.
#include <algorithm>

#include "platform/checked_float.h"
#include "platform/float_text.h"
#include "records/fixed_fields.h"
#include "records/free_values.h"
#include "records/header_scan.h"
#include "records/pattern.h"
#include "records/record_formats.h"

namespace nj::record {
namespace {

std::string Count(std::size_t n) { return FormatInteger(static_cast<std::int64_t>(n)); }

struct Section {
  std::size_t count = 0;
  std::size_t lines = 0;
  FortranFormat format;
};

// The line `after` lines below line i, where the header at line i states `stated` `what`:
// refused there when the file ends before that line.
std::size_t Skip(const RecordText& text, std::size_t i, std::size_t after, std::string_view stated,
                 const char* what) {
  if (after > text.LineCount() - i)
    RefuseAt(text, i,
             "the header states " + std::string(stated) + " " + what +
                 ", more than the file holds (" + Count(text.LineCount()) + " lines)");
  return i + after;
}

// What line i holds, for a message: its text, or the end of the file.
std::string Found(const RecordText& text, std::size_t i) {
  return i < text.LineCount() ? "found '" + HeaderText(text.Line(i)) + "'"
                              : "found the end of the file";
}

// Refuses at line i, or at the last line when i is past the end of the file.
[[noreturn]] void RefuseNear(const RecordText& text, std::size_t i, const std::string& reason) {
  if (text.LineCount() == 0) Refuse(text, reason);
  RefuseAt(text, std::min(i, text.LineCount() - 1), reason);
}

// "<count> <what> follow on <lines> lines, Format= (<format>)".
Section SectionAt(const RecordText& text, std::size_t i, const char* what) {
  static const RE2 pattern(
      R"((?i)^\s*(\d+)\s+(\S+)\s+values\s+follow\s+on\s+(\d+)\s+lines?\s*,\s*Format\s*=\s*(\(.*\)))",
      PatternOptions());
  const std::string_view line = i < text.LineCount() ? text.Line(i) : std::string_view();
  re2::StringPiece count, name, lines, format_text;
  std::optional<FortranFormat> format;
  if (!RE2::PartialMatch(Piece(line), pattern, &count, &name, &lines, &format_text) ||
      Upper(View(name)) != Upper(what) || !(format = ParseFortranFormat(View(format_text))))
    RefuseNear(
        text, i,
        std::string("expected the line that opens the ") + what + " values, " + Found(text, i));
  return Section{CountAt(text, i, View(count)), CountAt(text, i, View(lines)), *format};
}

// The patterns are compiled the first time they are needed (once, safely from any thread), so
// that reading a file of another format compiles none of them.
const RE2& CosmosFirstLine() {
  static const RE2 pattern(R"((?i)\(Format\s+v\d+\.\d+\s+with\s+(\d+)\s+text\s+lines\))",
                           PatternOptions());
  return pattern;
}

const RE2& CgsAccelLine() {
  static const RE2 pattern(
      R"((?i)^\s*(\d+)\s+points\s+of\s+accel\s+data\s+equally\s+spaced\s+at\s+(\S+)\s+sec\s*,\s*in\s+([^.(]*?)\s*\.?\s*(\(.*\)))",
      PatternOptions());
  return pattern;
}

// Whether `text` holds `word` (lower case ASCII) in any case: the quick test before a pattern
// that ignores case.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         }) != text.end();
}

// Whether the line holds "(Format" in any case, as a COSMOS block's first line does: the
// cheap test before the pattern.
bool MentionsFormat(std::string_view line) {
  for (std::size_t k = line.find('('); k != std::string_view::npos; k = line.find('(', k + 1))
    if (Upper(line.substr(k + 1, 6)) == "FORMAT") return true;
  return false;
}

AccelerationUnit UnitOfCode(long code, std::string_view text) {
  if (code == 2) return AccelerationUnit::kG;
  if (code == 4 || code == 10) return AccelerationUnit::kCentimetrePerSecondSquared;
  const std::string upper = Upper(text);
  if (upper == "G") return AccelerationUnit::kG;
  if (upper == "CM/SEC2" || upper == "CM/S/S" || upper == "CM/SEC/SEC" || upper == "GAL")
    return AccelerationUnit::kCentimetrePerSecondSquared;
  return AccelerationUnit::kUnknown;
}

// The blocks of the file, counted by their first lines (in any case).
std::size_t CountBlocks(const RecordText& text) {
  std::size_t blocks = 0;
  for (std::size_t i = 0; i < text.LineCount(); ++i) {
    const std::string_view line = text.Line(i);
    if (!ContainsIgnoringCase(line, "text lines")) continue;
    if (RE2::PartialMatch(Piece(line), CosmosFirstLine())) ++blocks;
  }
  return blocks;
}

// A block's headers: where it starts, its integer and real header values, and the line after
// its comments (where its data groups begin).
struct BlockHeaders {
  std::size_t start = 0;
  std::vector<long double> integers;
  std::vector<long double> reals;
  std::size_t groups = 0;
};

// Reads the headers of the block whose first line is line i.
BlockHeaders ReadBlockHeaders(const RecordText& text, std::size_t i) {
  re2::StringPiece m1;
  const std::string_view head = text.Line(i);
  if (!RE2::PartialMatch(Piece(head), CosmosFirstLine(), &m1))
    RefuseAt(text, i, "expected the first line of a channel, found '" + HeaderText(head) + "'");
  BlockHeaders headers;
  headers.start = i;
  // The count of text lines includes the first line.
  i = Skip(text, i, CountAt(text, i, View(m1)), View(m1), "text lines");

  const Section integers = SectionAt(text, i, "Integer-header");
  i = ReadFixedValues(text, i + 1, integers.format, integers.count, headers.integers);
  const Section reals = SectionAt(text, i, "Real-header");
  i = ReadFixedValues(text, i + 1, reals.format, reals.count, headers.reals);

  static const RE2 comments(R"((?i)^\s*(\d+)\s+Comment\s+line)", PatternOptions());
  if (i >= text.LineCount() || !RE2::PartialMatch(Piece(text.Line(i)), comments, &m1))
    RefuseNear(text, i, "expected the line that opens the comments, " + Found(text, i));
  headers.groups = Skip(text, i, 1 + CountAt(text, i, View(m1)), View(m1), "comment lines");
  return headers;
}

// The line that opens a data group: "<count> <quantity> pts, ... units=<unit>(<code>),
// Format=(<format>)".
struct GroupLine {
  std::size_t count = 0;
  std::string quantity;  // upper case
  long unit_code = 0;
  std::string unit_text;
  FortranFormat format;
};

GroupLine ReadGroupLine(const RecordText& text, std::size_t i) {
  static const RE2 group(
      R"((?i)^\s*(\d+)\s+(\w+)\s+pts\s*,.*units\s*=\s*([^(,]*)\((\d+)\)\s*,\s*Format\s*=\s*(\(.*\)))",
      PatternOptions());
  const std::string_view line = text.Line(i);
  re2::StringPiece m1, m2, m3, m4, m5;
  std::optional<FortranFormat> format;
  if (!RE2::PartialMatch(Piece(line), group, &m1, &m2, &m3, &m4, &m5) ||
      !(format = ParseFortranFormat(View(m5))))
    RefuseAt(text, i,
             "expected the line that opens a data group, found '" + HeaderText(line) + "'");
  GroupLine group_line;
  group_line.count = CountAt(text, i, View(m1));
  group_line.quantity = Upper(View(m2));
  group_line.unit_code = static_cast<long>(CountAt(text, i, View(m4)));
  group_line.unit_text = std::string(Trim(View(m3)));
  group_line.format = *format;
  return group_line;
}

// The station code ("Code:AK-BMR") from the block's first eight lines, or "" when none says it.
std::string StationOf(const RecordText& text, std::size_t start) {
  for (std::size_t t = start; t < start + 8 && t < text.LineCount(); ++t) {
    const std::string_view line = text.Line(t);
    if (const std::size_t code = line.find("Code:"); code != std::string_view::npos) {
      const std::string_view rest = Trim(line.substr(code + 5));
      return HeaderText(rest.substr(0, rest.find_first_of(" \t")));
    }
  }
  return "";
}

// The record of the acceleration group opened at line `at` of a block: its processing stage
// (integer header #1; raw counts are refused), unit, dt (real header #62, in milliseconds),
// event and station.
Record AccelerationRecord(const RecordText& text, const BlockHeaders& headers,
                          const GroupLine& group, std::size_t at) {
  const long stage = headers.integers.empty() ? -1 : static_cast<long>(headers.integers[0]);
  if (stage == 0 || group.unit_code == 50)
    RefuseAt(text, at, "the file holds raw counts (V0), not corrected acceleration");
  Record record;
  record.format = stage == 1 ? "COSMOS V1" : stage == 2 ? "COSMOS V2" : "COSMOS";
  record.unit = UnitOfCode(group.unit_code, group.unit_text);
  if (record.unit == AccelerationUnit::kUnknown)
    record.notes.push_back("Unit \"" + HeaderText(group.unit_text) + "\" (code " +
                           FormatInteger(group.unit_code) + ") is not one the reader knows");
  // Real header #62: the sampling interval in milliseconds; the unknown value is negative.
  if (headers.reals.size() >= 62 && headers.reals[61] > 0) {
    const long double ms = headers.reals[61];
    if (!(ms >= 1e3L * kShortestTimeStep && ms <= 1e3L * kLongestTimeStep))
      RefuseAt(text, at,
               "the sampling interval of real header value 62, " + FormatFixed(ms, 6) +
                   " ms, is outside the range of a record's time step, 0.000001 s to 10 s");
    record.dt = StoreDouble(Divide(ms, 1000.0L));
  }
  if (headers.start + 1 < text.LineCount()) record.event = HeaderText(text.Line(headers.start + 1));
  record.station = StationOf(text, headers.start);
  return record;
}

}  // namespace

std::optional<Record> ReadCosmos(const RecordText& text) {
  if (!text.HasLine(0)) return std::nullopt;
  if (!MentionsFormat(text.Line(0)) || !RE2::PartialMatch(Piece(text.Line(0)), CosmosFirstLine()))
    return std::nullopt;
  const std::size_t blocks = CountBlocks(text);
  std::size_t i = 0;
  std::size_t block = 0;
  while (i < text.LineCount()) {
    const BlockHeaders headers = ReadBlockHeaders(text, i);
    ++block;
    i = headers.groups;
    // One or more data groups, up to "End-of-data"; the first acceleration group is the record.
    while (i < text.LineCount() && !StartsWith(Upper(Trim(text.Line(i))), "END-OF-DATA")) {
      const std::size_t at = i;
      const GroupLine group = ReadGroupLine(text, at);
      std::vector<long double> values;
      ReserveSamples(values, std::min<std::size_t>(group.count, 1u << 24));
      i = ReadFixedValues(text, at + 1, group.format, group.count, values);
      RefuseExtraValues(text, i, group.count);
      if (group.quantity != "ACCELERATION") continue;
      Record record = AccelerationRecord(text, headers, group, at);
      if (blocks > 1)
        record.notes.push_back("Channel " + Count(block) + " of " + Count(blocks) + " taken");
      record.samples = std::move(values);
      return record;
    }
    if (i < text.LineCount()) ++i;  // the End-of-data line
  }
  Refuse(text, "the file holds no acceleration data");
}

std::optional<Record> ReadCgs(const RecordText& text) {
  // The first group opens within the first channel's header; only then are the others counted.
  constexpr std::size_t kHeaderSearchLines = 200;
  std::size_t first = 0;
  std::size_t channels = 0;
  for (std::size_t i = 0; (channels > 0 || i < kHeaderSearchLines) && text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    if (!BeginsLikeCgsAccelLine(line)) continue;
    if (!RE2::PartialMatch(Piece(line), CgsAccelLine())) continue;
    if (channels++ == 0) first = i;
  }
  if (channels == 0) return std::nullopt;
  re2::StringPiece count_text, dt_text, unit_piece, format_piece;
  RE2::PartialMatch(Piece(text.Line(first)), CgsAccelLine(), &count_text, &dt_text, &unit_piece,
                    &format_piece);
  const std::string_view unit_text = View(unit_piece), format_text = View(format_piece);
  const std::optional<FortranFormat> format = ParseFortranFormat(format_text);
  if (!format)
    RefuseAt(text, first,
             "the data format '" + HeaderText(format_text) + "' is not a Fortran field of numbers");
  Record record;
  record.format = "CGS V2";
  record.dt = TimeStepAt(text, first, View(dt_text));
  record.unit = UnitOfCode(0, Trim(unit_text));
  if (record.unit == AccelerationUnit::kUnknown)
    record.notes.push_back("Unit \"" + HeaderText(unit_text) + "\" is not one the reader knows");
  const std::size_t count = CountAt(text, first, View(count_text));
  ReserveSamples(record.samples, std::min<std::size_t>(count, 1u << 24));
  RefuseExtraValues(text, ReadFixedValues(text, first + 1, *format, count, record.samples), count);
  if (channels > 1) record.notes.push_back("Channel 1 of " + Count(channels) + " taken");
  return record;
}

}  // namespace nj::record
