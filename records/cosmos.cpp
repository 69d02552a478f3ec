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
#include <regex>

#include "platform/checked_float.h"
#include "platform/float_text.h"
#include "records/record_formats.h"

namespace nj::record {
namespace {

std::string Count(std::size_t n) { return FormatInteger(static_cast<std::int64_t>(n)); }

struct Section {
  std::size_t count = 0;
  std::size_t lines = 0;
  FortranFormat format;
};

// "<count> <what> follow on <lines> lines, Format= (<format>)".
Section SectionAt(const RecordText& text, std::size_t i, const char* what) {
  static const std::regex pattern(
      R"(^\s*(\d+)\s+(\S+)\s+values\s+follow\s+on\s+(\d+)\s+lines?\s*,\s*Format\s*=\s*(\(.*\)))",
      std::regex::icase);
  const std::string line = i < text.LineCount() ? std::string(text.Line(i)) : "";
  std::smatch m;
  std::optional<FortranFormat> format;
  if (!std::regex_search(line, m, pattern) || Upper(m[2].str()) != Upper(what) ||
      !(format = ParseFortranFormat(m[4].str())))
    RefuseAt(text, i,
             std::string("expected the line that opens the ") + what + " values, found '" +
                 HeaderText(line) + "'");
  return Section{CountAt(text, i, m[1].str()), CountAt(text, i, m[3].str()), *format};
}

const std::regex& CosmosFirstLine() {
  static const std::regex pattern(R"(\(Format\s+v\d+\.\d+\s+with\s+(\d+)\s+text\s+lines\))",
                                  std::regex::icase);
  return pattern;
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

}  // namespace

std::optional<Record> ReadCosmos(const RecordText& text) {
  if (text.LineCount() == 0) return std::nullopt;
  std::smatch m;
  const std::string first(text.Line(0));
  if (!std::regex_search(first, m, CosmosFirstLine())) return std::nullopt;

  std::size_t blocks = 0;
  for (std::size_t i = 0; i < text.LineCount(); ++i) {
    const std::string_view line = text.Line(i);
    if (line.find("text lines") == std::string_view::npos) continue;
    const std::string copy(line);
    if (std::regex_search(copy, CosmosFirstLine())) ++blocks;
  }

  std::size_t i = 0;
  std::size_t block = 0;
  while (i < text.LineCount()) {
    const std::string head(text.Line(i));
    if (!std::regex_search(head, m, CosmosFirstLine()))
      RefuseAt(text, i, "expected the first line of a channel, found '" + HeaderText(head) + "'");
    ++block;
    const std::size_t start = i;
    i += CountAt(text, i, m[1].str());

    const Section integers = SectionAt(text, i, "Integer-header");
    std::vector<long double> integer_header;
    i = ReadFixedValues(text, i + 1, integers.format, integers.count, integer_header);
    const Section reals = SectionAt(text, i, "Real-header");
    std::vector<long double> real_header;
    i = ReadFixedValues(text, i + 1, reals.format, reals.count, real_header);

    static const std::regex comments(R"(^\s*(\d+)\s+Comment\s+line)", std::regex::icase);
    const std::string comment_line = i < text.LineCount() ? std::string(text.Line(i)) : "";
    if (!std::regex_search(comment_line, m, comments))
      RefuseAt(
          text, i,
          "expected the line that opens the comments, found '" + HeaderText(comment_line) + "'");
    i += 1 + CountAt(text, i, m[1].str());

    // One or more data groups, up to "End-of-data".
    static const std::regex group(
        R"(^\s*(\d+)\s+(\w+)\s+pts\s*,.*units\s*=\s*([^(,]*)\((\d+)\)\s*,\s*Format\s*=\s*(\(.*\)))",
        std::regex::icase);
    while (i < text.LineCount() && !StartsWith(Upper(Trim(text.Line(i))), "END-OF-DATA")) {
      const std::string group_line(text.Line(i));
      std::optional<FortranFormat> format;
      if (!std::regex_search(group_line, m, group) || !(format = ParseFortranFormat(m[5].str())))
        RefuseAt(
            text, i,
            "expected the line that opens a data group, found '" + HeaderText(group_line) + "'");
      const std::size_t count = CountAt(text, i, m[1].str());
      const std::string quantity = Upper(m[2].str());
      const long unit_code = static_cast<long>(CountAt(text, i, m[4].str()));
      const std::string unit_text(Trim(m[3].str()));
      std::vector<long double> values;
      values.reserve(std::min<std::size_t>(count, 1u << 24));
      const std::size_t group_line_index = i;
      i = ReadFixedValues(text, i + 1, *format, count, values);
      RefuseExtraValues(text, i, count);
      if (quantity != "ACCELERATION") continue;

      const long stage = integer_header.empty() ? -1 : static_cast<long>(integer_header[0]);
      if (stage == 0 || unit_code == 50)
        RefuseAt(text, group_line_index,
                 "the file holds raw counts (V0), not corrected acceleration");
      Record record;
      record.format = stage == 1 ? "COSMOS V1" : stage == 2 ? "COSMOS V2" : "COSMOS";
      record.unit = UnitOfCode(unit_code, unit_text);
      if (record.unit == AccelerationUnit::kUnknown)
        record.notes.push_back("Unit \"" + HeaderText(unit_text) + "\" (code " +
                               FormatInteger(unit_code) + ") is not one the reader knows");
      // Real header #62: the sampling interval in milliseconds; the unknown value is negative.
      if (real_header.size() >= 62 && real_header[61] > 0)
        record.dt = StoreDouble(Divide(real_header[61], 1000.0L));
      if (start + 1 < text.LineCount()) record.event = HeaderText(text.Line(start + 1));
      for (std::size_t t = start; t < start + 8 && t < text.LineCount(); ++t) {
        const std::string_view line = text.Line(t);
        if (const std::size_t code = line.find("Code:"); code != std::string_view::npos) {
          const std::string_view rest = Trim(line.substr(code + 5));
          record.station = HeaderText(rest.substr(0, rest.find_first_of(" \t")));
          break;
        }
      }
      if (blocks > 1)
        record.notes.push_back("Channel " + Count(block) + " of " + Count(blocks) + " taken");
      record.samples = std::move(values);
      return record;
    }
    if (i < text.LineCount()) ++i;  // the End-of-data line
    (void)start;
  }
  Refuse(text, "the file holds no acceleration data");
}

std::optional<Record> ReadCgs(const RecordText& text) {
  static const std::regex accel(
      R"(^\s*(\d+)\s+points\s+of\s+accel\s+data\s+equally\s+spaced\s+at\s+(\S+)\s+sec\s*,\s*in\s+([^.(]*?)\s*\.?\s*(\(.*\)))",
      std::regex::icase);
  // The first group opens within the first channel's header; only then are the others counted.
  constexpr std::size_t kHeaderSearchLines = 200;
  std::size_t first = text.LineCount();
  std::size_t channels = 0;
  for (std::size_t i = 0; i < text.LineCount() && (channels > 0 || i < kHeaderSearchLines); ++i) {
    const std::string_view line = text.Line(i);
    if (line.find("accel data") == std::string_view::npos &&
        line.find("ACCEL DATA") == std::string_view::npos)
      continue;
    if (!std::regex_search(std::string(line), accel)) continue;
    if (channels++ == 0) first = i;
  }
  if (channels == 0) return std::nullopt;
  const std::string line(text.Line(first));
  std::smatch m;
  std::regex_search(line, m, accel);
  const std::optional<FortranFormat> format = ParseFortranFormat(m[4].str());
  if (!format)
    RefuseAt(text, first,
             "the data format '" + HeaderText(m[4].str()) + "' is not a Fortran field of numbers");
  Record record;
  record.format = "CGS V2";
  record.dt = TimeStepAt(text, first, m[2].str());
  record.unit = UnitOfCode(0, Trim(m[3].str()));
  if (record.unit == AccelerationUnit::kUnknown)
    record.notes.push_back("Unit \"" + HeaderText(m[3].str()) + "\" is not one the reader knows");
  const std::size_t count = CountAt(text, first, m[1].str());
  record.samples.reserve(std::min<std::size_t>(count, 1u << 24));
  RefuseExtraValues(text, ReadFixedValues(text, first + 1, *format, count, record.samples), count);
  if (channels > 1) record.notes.push_back("Channel 1 of " + Count(channels) + " taken");
  return record;
}

}  // namespace nj::record
