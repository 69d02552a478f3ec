// The record reader: one reader for the ground-acceleration files that engineers download or
// keep, recognised from their content (the file name only breaks a tie):
//   PEER .AT2 (all three generations of the NPTS/DT line), K-NET and KiK-net ASCII, ESM and
//   AFAD ASCII, COSMOS V1/V2 and CGS V2, and plain text (one value per line, several values per
//   line, or columns with time first).
//
// Out come the acceleration samples in time order (the first at t = 0), each read as the
// import reads a number text and held at extended precision until it is scaled and rounded
// once; the time step when the file states it; the unit when the file states it; and what the
// file says of itself.
//
// Nothing is guessed silently: a file that cannot be read as a record, or that contradicts
// itself, is refused with a RecordFileError (records/record.h) whose message names the file and,
// where it helps, the line and the text found there:
//   Record file "<name>", line <n>: <reason>
//   Record file "<name>": <reason>
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "records/record.h"

namespace nj {

// The largest record file read: 1 GiB, some 60 million values, far beyond any recording (a
// record of 10 million samples written one a line takes about 150 MB). A larger file is
// refused before it is read, so that a huge or sparse file cannot take the memory it would
// need.
inline constexpr std::size_t kMostRecordFileBytes = std::size_t{1} << 30;

// Reads the record file at `path`. The path appears in every message as given.
Record ReadRecordFile(const std::string& path, const RecordReadOptions& options = {});

// The same on the file's whole content already in memory; `name` stands for the file in
// messages and breaks ties between formats by its extension.
Record ReadRecordBytes(std::string_view bytes, const std::string& name,
                       const RecordReadOptions& options = {});

}  // namespace nj
