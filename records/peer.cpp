// PEER strong-motion files (.AT2): a few header lines, then whitespace-separated values from
// t = 0. The line holding the count and time step is looked for among the first lines, in any
// of its generations:
//   "NPTS=  4000, DT= .01000 SEC"            the 1999-2000 database (also "dt=", no unit)
//   "7165    0.0050    NPTS, DT"             NGA-West1: numbers first, labels last
//   "NPTS=   7999, DT=   .0050 SEC,"         NGA-West2, also with text after DT ("0 POLE @ ...")
//   "NPTS =  10102 , DT =   .0050 SEC,"      hand-edited copies
// NPTS and DT are matched independently, in any order and case. The quantity and unit come from
// the line saying "... IN UNITS OF G"; velocity and displacement files are refused. These lines
// are found by hand-written scanners (records/header_scan.h): every PEER file has them, and
// compiling patterns for them would cost more than reading a small record.
#include "platform/float_text.h"
#include "records/free_values.h"
#include "records/header_scan.h"
#include "records/record_formats.h"

namespace nj::record {
namespace {

constexpr std::size_t kHeaderSearchLines = 8;

struct CountLine {
  std::size_t line = 0;
  std::string npts;
  std::string dt;
  bool west1 = false;
};

std::optional<CountLine> FindCountLine(const RecordText& text) {
  for (std::size_t i = 0; i < kHeaderSearchLines && text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    if (const std::optional<West1CountLine> west1 = MatchWest1CountLine(line))
      return CountLine{i, std::string(west1->npts), std::string(west1->dt), true};
    if (const std::optional<std::string_view> npts = FindNptsValue(line)) {
      const std::optional<std::string_view> dt = FindDtValue(line);
      if (!dt) RefuseAt(text, i, "NPTS is stated without DT: '" + HeaderText(line) + "'");
      return CountLine{i, std::string(*npts), std::string(*dt), false};
    }
  }
  return std::nullopt;
}

std::string Extension(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  const std::size_t slash = name.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return Upper(name.substr(dot + 1));
}

AccelerationUnit UnitOf(const std::string& word) {
  if (word == "G") return AccelerationUnit::kG;
  for (const char* cm : {"CM/S/S", "CM/S2", "CM/S^2", "CM/SEC/SEC", "CM/SEC2", "CM/SEC^2", "GAL"})
    if (word == cm) return AccelerationUnit::kCentimetrePerSecondSquared;
  for (const char* m : {"M/S/S", "M/S2", "M/S^2", "M/SEC/SEC", "M/SEC2", "M/SEC^2"})
    if (word == m) return AccelerationUnit::kMetrePerSecondSquared;
  for (const char* mm : {"MM/S/S", "MM/S2", "MM/S^2", "MM/SEC/SEC", "MM/SEC2", "MM/SEC^2"})
    if (word == mm) return AccelerationUnit::kMillimetrePerSecondSquared;
  return AccelerationUnit::kUnknown;
}

// The quantity and unit stated before the count line: "ACCELERATION TIME SERIES IN UNITS OF G".
void TakeQuantity(const RecordText& text, std::size_t count_line, Record& record) {
  for (std::size_t i = 0; i < count_line; ++i) {
    const std::string line = Upper(Trim(text.Line(i)));
    const std::optional<std::string_view> stated = FindUnitsOf(line);
    if (!stated) continue;
    std::string unit(*stated);
    while (!unit.empty() && unit.back() == '.') unit.pop_back();
    const std::string quantity = line.substr(0, line.find_first_of(" \t"));
    if (quantity == "VELOCITY" || quantity == "DISPLACEMENT")
      RefuseAt(text, i,
               std::string("the file holds ") +
                   (quantity == "VELOCITY" ? "velocity" : "displacement") + " (units " +
                   HeaderText(unit) + "), not acceleration");
    record.unit = UnitOf(unit);
    if (record.unit == AccelerationUnit::kUnknown)
      record.notes.push_back("Unit \"" + HeaderText(unit) +
                             "\" as stated is not one the reader knows");
    return;
  }
}

// Line 2 of a database file: "<event>, <date>, <station>, <component>" or
// "<event> <date>, <station>, <component>".
void TakeDescription(std::string_view line, Record& record) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    parts.push_back(HeaderText(line.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 3) {
    record.event = HeaderText(line);
    return;
  }
  record.component = parts.back();
  record.station = parts[parts.size() - 2];
  for (std::size_t k = 0; k + 2 < parts.size(); ++k) record.event += (k ? ", " : "") + parts[k];
}

}  // namespace

std::optional<Record> ReadPeer(const RecordText& text) {
  const std::optional<CountLine> count = FindCountLine(text);
  if (!count) return std::nullopt;
  Record record;

  const std::string first = count->line > 0 ? Upper(text.Line(0)) : "";
  const bool database = first.find("PEER") != std::string::npos ||
                        first.find("PACIFIC ENGINEERING") != std::string::npos;
  if (count->west1)
    record.format = "PEER .AT2 (NGA-West1)";
  else if (first.find("PEER NGA") != std::string::npos)
    record.format = "PEER .AT2 (NGA-West2)";
  else if (database)
    record.format = "PEER .AT2 (PEER Strong Motion Database)";
  else
    record.format = "PEER-style .AT2";

  TakeQuantity(text, count->line, record);
  const std::string extension = Extension(text.Name());
  if (extension == "VT2" || extension == "DT2")
    Refuse(text, std::string("a .") + extension + " file holds " +
                     (extension == "VT2" ? "velocity" : "displacement") + ", not acceleration");
  if (database && count->line >= 2) TakeDescription(text.Line(1), record);

  record.dt = TimeStepAt(text, count->line, count->dt);
  const std::size_t npts = CountAt(text, count->line, count->npts);
  // The stated count is trusted for the reservation only as far as the text could hold it.
  ReserveSamples(record.samples, std::min<std::size_t>(npts, 1u << 24));
  ReadFreeValues(text, count->line + 1, record.samples);
  if (record.samples.size() != npts)
    RefuseAt(text, count->line,
             "the header states NPTS = " + count->npts + " but " +
                 FormatInteger(static_cast<std::int64_t>(record.samples.size())) +
                 " values follow");
  return record;
}

}  // namespace nj::record
