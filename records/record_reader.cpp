// The record reader: decoding the file's text, recognising its format from the content, and
// handing it to the reader of that format.
#include "records/record_reader.h"

#include "platform/error.h"
#include "platform/file_read.h"
#include "records/record_formats.h"
#include "records/record_text.h"

namespace nj {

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

}  // namespace nj
