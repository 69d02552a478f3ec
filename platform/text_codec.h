// Conversions between our UTF-8 text and the user's narrow code page (NarrowCodeset).
#pragma once

#include <string>
#include <string_view>

namespace nj {

// UTF-8 text to the narrow code page; a character the code page cannot hold becomes its
// default character ("?"). With a UTF-8 code page the text is returned unchanged.
std::string EncodeNarrow(std::string_view utf8);

// Bytes in the narrow code page to UTF-8; bytes that do not map become U+FFFD.
std::string DecodeNarrow(std::string_view bytes);

// Whether the narrow code page reads and writes every ASCII character (1 to 0x7F) as that same
// byte, as the usual code pages do (EBCDIC does not): then an ASCII text needs no conversion
// either way. Asked once per code page.
bool NarrowCodesetKeepsAscii();

}  // namespace nj
