// Loading a text file into lines, as the record import reads "GM1.TXT".
//
// Encoding, from the first bytes: EF BB BF is UTF-8 (skipped; an invalid sequence fails the
// whole load with "No mapping for the Unicode character exists in the target multi-byte code
// page"); otherwise FF FE is UTF-16 little-endian, FE FF UTF-16 big-endian (skipped);
// otherwise the bytes are in the user's narrow code page (NarrowCodeset), where bytes that do
// not map are replaced, never an error.
// Lines: CR LF, a lone LF and a lone CR each end a line (LF CR is two breaks); a break at the
// very end starts no further line; lines are not trimmed; the text ends at its first NUL. An
// empty file, or one holding only a byte-order mark, has no lines.
// The file is read by ReadWholeFile (its errors: "Cannot open file ...", a file too large for the
// memory available).
#pragma once

#include <string>
#include <string_view>

#include "platform/line_list.h"

namespace nj {

inline constexpr const char* kNoMappingMessage =
    "No mapping for the Unicode character exists in the target multi-byte code page";

LineList LoadStringList(const std::string& path);

// The decoding and splitting on bytes already in memory (the file's whole content).
LineList SplitFileText(std::string_view bytes);

}  // namespace nj
