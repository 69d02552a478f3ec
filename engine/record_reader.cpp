// The record reader: decoding the file's text, recognising its format from the content, and
// handing it to the reader of that format.
#include "engine/record_reader.h"

#include "engine/ground_motion_import.h"
#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/float_text.h"

namespace nj {
namespace {

[[noreturn]] void Refuse(const std::string& name, const std::string& reason) {
  throw Error("Record file \"" + name + "\": " + reason);
}

[[noreturn]] void RefuseAt(const std::string& name, std::size_t line, const std::string& reason) {
  throw Error("Record file \"" + name + "\", line " +
              FormatInteger(static_cast<std::int64_t>(line)) + ": " + reason);
}

}  // namespace

std::string_view UnitCsvText(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::kG:
      return "g";
    case AccelerationUnit::kCentimetrePerSecondSquared:
      return "cm/s^2";
    case AccelerationUnit::kMetrePerSecondSquared:
      return "m/s^2";
    case AccelerationUnit::kUnknown:
      break;
  }
  return "";
}

Record ReadRecordFile(const std::string& path, const RecordReadOptions& options) {
  const FileBytes bytes = ReadWholeFile(path);
  return ReadRecordBytes(bytes.View(), path, options);
}

Record ReadRecordBytes(std::string_view bytes, const std::string& name,
                       const RecordReadOptions& options) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  Record record;
  record.format = "Plain text";
  std::size_t line = 1;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') {
      if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++line;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < bytes.size() && bytes[end] != ' ' && bytes[end] != '\t' && bytes[end] != ',' &&
           bytes[end] != '\r' && bytes[end] != '\n')
      ++end;
    const std::string_view token = bytes.substr(i, end - i);
    long double value;
    if (!TryTextToFloat(token, value))
      RefuseAt(name, line, "'" + std::string(token) + "' is not a valid floating point value");
    record.samples.push_back(value);
    i = end;
  }
  if (record.samples.empty()) Refuse(name, "holds no samples");
  if (options.require_dt && !record.dt) Refuse(name, "states no time step");
  return record;
}

std::vector<double> ScaleSamples(const std::vector<long double>& samples, double scale_factor) {
  std::vector<double> scaled(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    scaled[i] = ScaleSample(samples[i], scale_factor);
  return scaled;
}

}  // namespace nj
