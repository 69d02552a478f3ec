// UTF-8 validation and counting, UTF-16 decoding. The validators take eight ASCII bytes at a
// time: record files and reports are tens of megabytes of ASCII.
#include "platform/unicode.h"

#include <cstring>

namespace nj {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Needs eight readable bytes at p. The copy allows an address of any alignment, and byte order
// does not matter because the mask tests the same bit in each byte.
inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

}  // namespace

// The lead byte fixes the length and the range of the second byte, which alone rules out overlong
// forms, surrogates and values above U+10FFFF. For E0 9F BF, lo is A0, so 9F is refused.
std::size_t Utf8SequenceLength(std::string_view s) {
  if (s.empty()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;  // below: overlong
    if (c == 0xED) hi = 0x9F;  // above: surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;  // below: overlong
    if (c == 0xF4) hi = 0x8F;  // above: beyond U+10FFFF
  } else {
    return 0;
  }
  // Must come before p[1] and later bytes are read.
  if (s.size() < len) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (std::size_t k = 2; k < len; ++k)
    if ((p[k] & 0xC0) != 0x80) return 0;
  return len;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // i stands at the start of a sequence here, so skipping a word of ASCII cannot jump over a
    // sequence cut short. Words may begin at any offset.
    if (s.size() - i >= 8 && (LoadWord(s.data() + i) & kHighBits) == 0) {
      i += 8;
      continue;
    }
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = Utf8SequenceLength(s.substr(i));
    if (len == 0) return false;
    i += len;
  }
  return true;
}

bool IsAscii(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8)
    if (LoadWord(s.data() + i) & kHighBits) return false;
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

// cp is not checked: a surrogate would be written as three bytes, so DecodeUtf16 filters those out
// first.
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

std::string DecodeUtf16(std::string_view bytes, bool big_endian) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t k) -> std::uint32_t {
    const std::uint32_t a = p[2 * k], b = p[2 * k + 1];
    return big_endian ? (a << 8) | b : (b << 8) | a;
  };
  std::string out;
  // Exact for ASCII, one byte a unit; other text may make the string grow.
  out.reserve(units);
  for (std::size_t k = 0; k < units; ++k) {
    const std::uint32_t u = unit(k);
    // Leaves at once, so an odd byte after the terminator adds no U+FFFD.
    if (u == 0) return out;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 &&
               unit(k + 1) <= 0xDFFF) {
      // For D83D DE00 this is 10000 + (3D << 10) + 200 = 1F600, all hexadecimal.
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
      ++k;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // Uses up one unit only, so the next is decoded afresh: D800 D800 DC00 gives U+FFFD and then
      // U+10000.
      out += kReplacementCharacter;
    } else {
      AppendUtf8(out, u);
    }
  }
  if (bytes.size() % 2 != 0) out += kReplacementCharacter;
  return out;
}

std::int64_t CountCodePoints(std::string_view utf8) {
  std::int64_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::int64_t Utf16Length(std::string_view utf8) {
  std::int64_t units = CountCodePoints(utf8);
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    // The lead byte was already counted once as a code point; this adds the second unit of its
    // surrogate pair.
    units += c >= 0xF0 && c <= 0xF7;
  }
  return units;
}

}  // namespace nj
