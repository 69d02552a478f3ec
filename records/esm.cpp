// ESM ASCII (also written by AFAD): 64 header lines "KEY: value", split at the first colon
// (values may hold colons), then one value per line. SAMPLING_INTERVAL_S gives dt, NDATA the
// count, UNITS the unit and DATA_TYPE the quantity (any case); only acceleration is read.
#include <map>

#include "platform/float_text.h"
#include "records/free_values.h"
#include "records/record_formats.h"

namespace nj::record {
namespace {

// The header lines are gathered into a map from key to value and line number, and the first line
// without a well-formed key ends the header and starts the data. The fields are then checked and
// copied into the record, and the samples are read last and counted against NDATA. Only a first
// line that does not start with EVENT_NAME: gives no record; the later checks refuse the file
// instead, mostly at the line of the field concerned.
bool IsKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '/' || c == '^' ||
         c == '.' || c == '-';
}

// The key of a "KEY: value" line, or empty.
std::string_view KeyOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view key = line.substr(0, colon);
  // A space or lower-case letter before the colon means no key, so "Event: x" ends the header.
  for (char c : key)
    if (!IsKeyCharacter(c)) return {};
  return key;
}

}  // namespace

std::optional<Record> ReadEsm(const RecordText& text) {
  if (!text.HasLine(0) || !StartsWith(text.Line(0), "EVENT_NAME:")) return std::nullopt;
  std::map<std::string, std::pair<std::string, std::size_t>, std::less<>> header;
  std::size_t data = 0;
  for (; data < text.LineCount(); ++data) {
    const std::string_view line = text.Line(data);
    const std::string_view key = KeyOf(line);
    if (key.empty()) break;
    // emplace keeps the first of two lines with the same key. The line number is stored for
    // messages.
    header.emplace(std::string(key),
                   std::make_pair(std::string(Trim(line.substr(key.size() + 1))), data));
  }
  // A missing key and an empty value both read as empty text.
  auto value = [&](std::string_view key) -> std::string {
    const auto it = header.find(key);
    return it == header.end() ? std::string() : it->second.first;
  };
  auto line_of = [&](std::string_view key) {
    const auto it = header.find(key);
    return it == header.end() ? data : it->second.second;
  };
  // Only the presence of these keys is checked here; their values are checked below.
  for (const char* key : {"NDATA", "SAMPLING_INTERVAL_S", "DATA_TYPE"})
    if (header.find(std::string_view(key)) == header.end())
      Refuse(text, std::string("the header has no ") + key + " line");

  Record record;
  record.format = "ESM ASCII";
  if (const std::string format = value("HEADER_FORMAT"); !format.empty())
    record.format += " (" + HeaderText(format) + ")";
  const std::string type = Upper(value("DATA_TYPE"));
  if (type != "ACCELERATION")
    RefuseAt(text, line_of("DATA_TYPE"),
             "the file holds " + HeaderText(value("DATA_TYPE")) + ", not acceleration");
  // Only "gal" is matched in any case. A missing or empty UNITS is accepted and leaves the unit
  // unset.
  const std::string units = value("UNITS");
  if (units == "cm/s^2" || units == "cm/s/s" || Upper(units) == "GAL")
    record.unit = AccelerationUnit::kCentimetrePerSecondSquared;
  else if (units == "m/s^2" || units == "m/s/s")
    record.unit = AccelerationUnit::kMetrePerSecondSquared;
  else if (units == "g")
    record.unit = AccelerationUnit::kG;
  else if (!units.empty())
    RefuseAt(text, line_of("UNITS"), "'" + HeaderText(units) + "' is not a unit of acceleration");

  record.event = HeaderText(value("EVENT_NAME"));
  // Gives "name (id)", or the id alone when there is no name.
  if (const std::string id = value("EVENT_ID"); !id.empty())
    record.event += record.event.empty() ? HeaderText(id) : " (" + HeaderText(id) + ")";
  record.station = HeaderText(value("NETWORK"));
  if (const std::string code = value("STATION_CODE"); !code.empty())
    record.station += (record.station.empty() ? "" : ".") + HeaderText(code);
  record.component = HeaderText(value("STREAM"));
  record.start_time = HeaderText(value("DATE_TIME_FIRST_SAMPLE_YYYYMMDD_HHMMSS"));

  const std::string dt = value("SAMPLING_INTERVAL_S");
  // An empty interval is not refused; dt then stays as the record was created.
  if (!dt.empty()) record.dt = TimeStepAt(text, line_of("SAMPLING_INTERVAL_S"), dt);
  const std::string ndata = value("NDATA");
  long double count;
  // The range is tested before the cast, which is undefined for values that size_t cannot hold.
  // The round trip refuses fractions: 12.5 becomes 12 and differs.
  if (!TryDotNumber(ndata, count) || count < 0 || count > 1e15L ||
      count != static_cast<long double>(static_cast<std::size_t>(count)))
    RefuseAt(text, line_of("NDATA"), "NDATA '" + HeaderText(ndata) + "' is not a count");
  ReadFreeValues(text, data, record.samples);
  if (static_cast<long double>(record.samples.size()) != count)
    RefuseAt(text, line_of("NDATA"),
             "the header states NDATA = " + HeaderText(ndata) + " but " +
                 FormatInteger(static_cast<std::int64_t>(record.samples.size())) +
                 " values follow");
  return record;
}

}  // namespace nj::record
