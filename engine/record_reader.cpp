// The record reader: decoding the file's text, recognising its format from the content, and
// handing it to the reader of that format.
#include "engine/record_reader.h"

#include "engine/ground_motion_import.h"
#include "engine/record_formats.h"
#include "engine/record_text.h"
#include "platform/error.h"
#include "platform/file_read.h"

namespace nj {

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
  const record::RecordText text(bytes, name);
  // The database formats announce themselves on their first lines; plain text is what is
  // left.
  std::optional<Record> read;
  for (auto reader :
       {record::ReadKnet, record::ReadEsm, record::ReadCosmos, record::ReadCgs, record::ReadPeer}) {
    read = reader(text);
    if (read) break;
  }
  Record record = read ? std::move(*read) : record::ReadPlain(text, options);
  if (record.samples.empty()) record::Refuse(text, "holds no samples");
  if (options.require_dt && !record.dt)
    record::Refuse(text, "states no time step (" + record.format + ")");
  return record;
}

std::vector<double> ScaleSamples(const std::vector<long double>& samples, double scale_factor) {
  std::vector<double> scaled(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    scaled[i] = ScaleSample(samples[i], scale_factor);
  return scaled;
}

}  // namespace nj
