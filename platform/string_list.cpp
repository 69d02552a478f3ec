// Loading a text file into lines: the whole file is read in one piece, its encoding is taken
// from the byte-order mark, and the decoded text is split at CR LF, LF and CR.
#include "platform/string_list.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/format_settings.h"
#include "platform/text_codec.h"

namespace nj {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// ---------------------------------------------------------------------------------------------
// Decoding.

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF, no sequence
// cut short by the end of the text.
bool IsValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* const end = p + s.size();
  while (p < end) {
    // Eight ASCII bytes at a time: the common case of a record file.
    if (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
    }
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (end - p < len) return false;
    if (p[1] < lo || p[1] > hi) return false;
    for (int k = 2; k < len; ++k)
      if ((p[k] & 0xC0) != 0x80) return false;
    p += len;
  }
  return true;
}

bool IsAscii(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

// Whether the narrow code page reads every ASCII byte as the same character, so that a text
// of ASCII bytes needs no conversion. Asked once per code page.
bool NarrowCodesetKeepsAscii() {
  static std::string asked;
  static bool keeps = false;
  if (asked != NarrowCodeset()) {
    std::string ascii;
    for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
    keeps = DecodeNarrow(ascii) == ascii;
    asked = NarrowCodeset();
  }
  return keeps;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 to UTF-8, up to the first code unit 0 (where the text ends anyway). A surrogate
// without its partner, and an odd byte left at the end, each become U+FFFD: the load never
// fails on a UTF-16 file.
std::string DecodeUtf16(std::string_view bytes, bool big_endian) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t k) -> std::uint32_t {
    const std::uint32_t a = p[2 * k], b = p[2 * k + 1];
    return big_endian ? (a << 8) | b : (b << 8) | a;
  };
  std::string out;
  out.reserve(units);
  std::size_t k = 0;
  for (; k < units; ++k) {
    const std::uint32_t u = unit(k);
    if (u == 0) return out;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 &&
               unit(k + 1) <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
      ++k;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out += kReplacement;
    } else {
      AppendUtf8(out, u);
    }
  }
  if (bytes.size() % 2 != 0) out += kReplacement;
  return out;
}

// ---------------------------------------------------------------------------------------------
// Splitting.

// Line breaks are found eight bytes at a time: BytesEqual marks, exactly, the bytes of a
// little-endian word that equal c with their high bit.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kLow7Bits = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

inline std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) {
  const std::uint64_t t = word ^ (kEveryByte * c);
  return ~(((t & kLow7Bits) + kLow7Bits) | t) & kHighBits;
}

inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// The first CR or LF at or after p, or end.
inline const char* FindBreak(const char* p, const char* end) {
  while (end - p >= 8) {
    const std::uint64_t w = LoadWord(p);
    const std::uint64_t breaks = BytesEqual(w, '\n') | BytesEqual(w, '\r');
    if (breaks) return p + (std::countr_zero(breaks) >> 3);
    p += 8;
  }
  while (p < end && *p != '\n' && *p != '\r') ++p;
  return p;
}

// Calls line(view) for every line of text, which holds no NUL.
template <typename Sink>
void ForEachLine(std::string_view text, Sink&& line) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* start = p;
    p = FindBreak(p, end);
    line(std::string_view(start, static_cast<std::size_t>(p - start)));
    if (p < end && *p == '\r') ++p;
    if (p < end && *p == '\n') ++p;
  }
}

struct TextShape {
  std::size_t lines = 0;
  std::size_t characters = 0;  // without the line breaks
};

// The lines of a text: one per LF and per CR not followed by LF among all but the last
// character, and one for the last character, which either ends the last line or belongs to
// it.
TextShape ShapeOf(std::string_view text) {
  TextShape shape;
  if (text.empty()) return shape;
  const char* p = text.data();
  const std::size_t n = text.size();
  std::size_t breaks = 0;
  std::size_t break_characters = 0;
  std::size_t i = 0;
  for (; i + 8 < n; i += 8) {
    const std::uint64_t w = LoadWord(p + i);
    const std::uint64_t lf = BytesEqual(w, '\n'), cr = BytesEqual(w, '\r');
    // The LF marks moved onto the byte before each, the byte after the word included.
    const std::uint64_t lf_next = (lf >> 8) | (std::uint64_t{p[i + 8] == '\n'} << 63);
    breaks += static_cast<std::size_t>(std::popcount(lf) + std::popcount(cr & ~lf_next));
    break_characters += static_cast<std::size_t>(std::popcount(lf | cr));
  }
  for (; i + 1 < n; ++i) {
    const bool lf = p[i] == '\n', cr = p[i] == '\r';
    breaks += lf || (cr && p[i + 1] != '\n');
    break_characters += lf || cr;
  }
  break_characters += p[n - 1] == '\n' || p[n - 1] == '\r';
  shape.lines = breaks + 1;
  shape.characters = n - break_characters;
  return shape;
}

LineList SplitDecodedText(std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  LineList list;
  const TextShape shape = ShapeOf(text);
  list.Reserve(shape.lines, shape.characters);
  ForEachLine(text, [&](std::string_view line) { list.Append(line); });
  return list;
}

}  // namespace

LineList SplitFileText(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    const std::string_view text = bytes.substr(3);
    if (!IsValidUtf8(text)) throw Error(kNoMappingMessage);
    return SplitDecodedText(text);
  }
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE")
    return SplitDecodedText(DecodeUtf16(bytes.substr(2), false));
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF")
    return SplitDecodedText(DecodeUtf16(bytes.substr(2), true));

  // The narrow code page. The common record (ASCII, or valid UTF-8 under a UTF-8 code page)
  // is split straight from the file's bytes without a decoded copy.
  if (NarrowCodesetIsUtf8() ? IsValidUtf8(bytes) : IsAscii(bytes) && NarrowCodesetKeepsAscii())
    return SplitDecodedText(bytes);
  return SplitDecodedText(DecodeNarrow(bytes));
}

LineList LoadStringList(const std::string& path) {
  const FileBytes bytes = ReadWholeFile(path);
  try {
    return SplitFileText(bytes.View());
  } catch (const std::bad_alloc&) {
    throw Error(TooLargeMessage(path, bytes.size));  // the lines do not fit beside the bytes
  }
}

}  // namespace nj
