// Narrow code page conversions through iconv; UTF-8 code pages pass text through, with
// invalid bytes replaced when decoding.
#include "platform/text_codec.h"

#include <errno.h>
#include <iconv.h>

#include "platform/format_settings.h"
#include "platform/unicode.h"

namespace nj {
namespace {

// Converts through a 4096-byte buffer, putting replacement where iconv stops at input it cannot
// convert. If iconv has no such conversion, the text comes back unchanged.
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
    // E2BIG only means buf is full: its content is already appended, and the loop carries on from
    // where iconv left in.
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // An unmappable or invalid input: replace one input character and go on.
      out.append(replacement);
      std::size_t skip = 1;
      if (std::string_view(from) == "UTF-8") {
        const std::size_t len = Utf8SequenceLength(std::string_view(in, in_left));
        skip = len ? len : 1;
      }
      in += skip;
      in_left -= skip;
      // Returns the converter to its initial state before it meets the input after the gap.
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
      const std::size_t len = Utf8SequenceLength(bytes.substr(i));
      // No valid sequence starts here, so one byte is replaced and the next tried afresh: EF BB 31
      // gives two U+FFFD and "1".
      if (len == 0) {
        out.append(kReplacementCharacter);
        ++i;
      } else {
        out.append(bytes.substr(i, len));
        i += len;
      }
    }
    return out;
  }
  return Convert(bytes, "UTF-8", NarrowCodeset().c_str(), kReplacementCharacter);
}

bool NarrowCodesetKeepsAscii() {
  static std::string asked;
  static bool keeps = false;
  // The probe converts 127 characters both ways, so its answer is kept until the code page name
  // changes.
  if (asked != NarrowCodeset()) {
    std::string ascii;
    for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
    keeps = DecodeNarrow(ascii) == ascii && EncodeNarrow(ascii) == ascii;
    asked = NarrowCodeset();
  }
  return keeps;
}

}  // namespace nj
