// Narrow code page conversions through iconv; UTF-8 code pages pass text through, with
// invalid bytes replaced when decoding.
#include "platform/text_codec.h"

#include <errno.h>
#include <iconv.h>

#include <cstdint>

#include "platform/format_settings.h"

namespace nj {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not valid.
std::size_t ValidSequenceLength(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t len;
  std::uint32_t min;
  std::uint32_t cp;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    min = 0x80;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    min = 0x800;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    min = 0x10000;
    cp = c & 0x07;
  } else
    return 0;
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

std::string Convert(std::string_view text, const char* to, const char* from,
                    std::string_view replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 2 + 8);
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char buf[4096];
  while (in_left > 0) {
    char* o = buf;
    std::size_t o_left = sizeof buf;
    const std::size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buf, static_cast<std::size_t>(o - buf));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // An unmappable or invalid input: replace one input character and go on.
      out.append(replacement);
      std::size_t skip = 1;
      if (std::string_view(from) == "UTF-8") {
        const std::size_t len = ValidSequenceLength(std::string_view(in, in_left), 0);
        skip = len ? len : 1;
      }
      in += skip;
      in_left -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string EncodeNarrow(std::string_view utf8) {
  if (NarrowCodesetIsUtf8()) return std::string(utf8);
  return Convert(utf8, NarrowCodeset().c_str(), "UTF-8", "?");
}

std::string DecodeNarrow(std::string_view bytes) {
  if (NarrowCodesetIsUtf8()) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
      const std::size_t len = ValidSequenceLength(bytes, i);
      if (len == 0) {
        out.append(kReplacement);
        ++i;
      } else {
        out.append(bytes.substr(i, len));
        i += len;
      }
    }
    return out;
  }
  return Convert(bytes, "UTF-8", NarrowCodeset().c_str(), kReplacement);
}

}  // namespace nj
