// Unicode text helpers, written once for the whole program: our texts are UTF-8 in memory;
// files may come in UTF-16, and the window measures widths in UTF-16 code units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nj {

// U+FFFD, which stands in for what cannot be decoded.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at the start of `s` (1 to 4), or 0 when there is
// none: strict UTF-8, with no overlong forms, no encoded surrogates, nothing above U+10FFFF and
// no sequence cut short by the end of `s`.
std::size_t Utf8SequenceLength(std::string_view s);

// Whether all of `s` is strict UTF-8 in the sense of Utf8SequenceLength.
bool IsValidUtf8(std::string_view s);

// Whether every byte of `s` is below 0x80.
bool IsAscii(std::string_view s);

// Appends the UTF-8 form of the code point `cp` (at most U+10FFFF, not a surrogate).
void AppendUtf8(std::string& out, std::uint32_t cp);

// UTF-16 bytes (without a byte-order mark) to UTF-8, up to the first code unit 0. A surrogate
// without its partner, and an odd byte left at the end, each become U+FFFD: decoding never
// fails.
std::string DecodeUtf16(std::string_view bytes, bool big_endian);

// The number of code points of a UTF-8 text: its bytes that do not continue a sequence.
std::int64_t CountCodePoints(std::string_view utf8);

// The length of a UTF-8 text in UTF-16 code units: one per code point and a second for each
// above U+FFFF (lead bytes F0..F7).
std::int64_t Utf16Length(std::string_view utf8);

}  // namespace nj
