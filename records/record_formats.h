// The readers of each record format, tried in turn by ReadRecordBytes. Each recognises its
// format from the content and returns nothing when the text is not of it; once recognised, a
// file that contradicts itself is refused.
#pragma once

#include <optional>

#include "records/plain_lines.h"
#include "records/record.h"
#include "records/record_text.h"

namespace nj::record {

std::optional<Record> ReadKnet(const RecordText& text);    // K-NET and KiK-net ASCII
std::optional<Record> ReadEsm(const RecordText& text);     // ESM and AFAD ASCII
std::optional<Record> ReadCosmos(const RecordText& text);  // COSMOS V1 and V2
std::optional<Record> ReadCgs(const RecordText& text);     // CGS (CSMIP) V2
std::optional<Record> ReadPeer(const RecordText& text);    // PEER .AT2, all generations
// Plain text; always recognised, so tried last. A large text is read in pieces side by side as
// `split` allows (records/plain_lines.h): the record is the same for any split.
Record ReadPlain(const RecordText& text, const RecordReadOptions& options);
Record ReadPlain(const RecordText& text, const RecordReadOptions& options, const PlainSplit& split);

}  // namespace nj::record
