// The record reader: decoding the file's text, recognising its format from the content, and
// handing it to the reader of that format.
#include "records/record_reader.h"

#include <filesystem>
#include <system_error>

#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/float_text.h"
#include "records/record_formats.h"
#include "records/record_text.h"

namespace nj {

namespace {

// The lines looked at for the origin a writer puts in a file's title or comments
// (records/record_writer.h): the PEER title, the CSV, sap2000 and midas comments.
constexpr std::size_t kOriginSearchLines = 8;

// "ARTIFICIAL ACCELEROGRAM ..." or "ADJUSTED ACCELEROGRAM ..." on one of the first lines gives
// the record its origin, and the line from those words on its note.
void TakeOrigin(const record::RecordText& text, Record& record) {
  for (std::size_t i = 0; i < kOriginSearchLines && text.HasLine(i); ++i) {
    const std::string_view line = text.Line(i);
    for (auto [words, origin] : {std::pair{"ARTIFICIAL ACCELEROGRAM", RecordOrigin::kArtificial},
                                 std::pair{"ADJUSTED ACCELEROGRAM", RecordOrigin::kAdjusted}}) {
      const std::size_t at = line.find(words);
      if (at == std::string_view::npos) continue;
      record.origin = origin;
      record.origin_note = record::HeaderText(line.substr(at));
      return;
    }
  }
}

}  // namespace

Record ReadRecordFile(const std::string& path, const RecordReadOptions& options) {
  const std::optional<FileBytes> bytes = ReadWholeFileUpTo(path, kMostRecordFileBytes);
  if (!bytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const std::string most = FormatInteger(static_cast<std::int64_t>(kMostRecordFileBytes));
    throw RecordFileError("Record file \"" + path + "\": is " +
                              (error ? "longer than the " + most
                                     : FormatInteger(static_cast<std::int64_t>(size)) +
                                           " bytes long, more than the " + most) +
                              " bytes a record file may have",
                          path);
  }
  return ReadRecordBytes(bytes->View(), path, options);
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
  if (record.dt && !record::IsTimeStepInRange(*record.dt))
    record::Refuse(text, record::TimeStepOutOfRange(ShortestFloatText(*record.dt)));
  if (options.require_dt && !record.dt)
    record::Refuse(text, "states no time step (" + record.format + ")");
  TakeOrigin(text, record);
  return record;
}

}  // namespace nj
