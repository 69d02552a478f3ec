// Patterns over a record file's text. Every pattern is an RE2 expression: RE2 matches in time
// linear in the text looked at and without recursion, so no line, however long or however
// made, can hang or overflow the reader. Bytes are taken as Latin-1 characters (one byte, one
// character) so that text in any code page is matched byte by byte.
#pragma once

#include <re2/re2.h>

#include <string>
#include <string_view>

namespace nj::record {

// The options every pattern of the reader is compiled with.
RE2::Options PatternOptions();

inline re2::StringPiece Piece(std::string_view s) { return re2::StringPiece(s.data(), s.size()); }
inline std::string_view View(const re2::StringPiece& s) {
  return std::string_view(s.data(), s.size());
}

}  // namespace nj::record
