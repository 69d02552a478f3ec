// The report as a text file: CR LF after every line, the user's narrow code page, a UTF-8
// byte-order mark only when that code page is UTF-8.
#include "presentation/text_export.h"

#include <cstdint>
#include <cstring>

#include "platform/file_write.h"
#include "platform/format_settings.h"
#include "platform/text_codec.h"

namespace nj {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

bool IsAscii(std::string_view text) {
  // Eight bytes at a time: a report is tens of megabytes.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    any |= word;
  }
  for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
  return (any & kHighBits) == 0;
}

// True when the narrow code page writes every ASCII character as the same byte, as the usual
// code pages do; then an ASCII text needs no conversion.
bool NarrowKeepsAscii() {
  std::string ascii;
  for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
  return EncodeNarrow(ascii) == ascii;
}

}  // namespace

std::string ReportFileBytes(const LineList& ReportLines) {
  const bool utf8 = NarrowCodesetIsUtf8();
  std::string text;
  text.reserve((utf8 ? kUtf8Mark.size() : 0) + ReportLines.CharacterCount() +
               ReportLines.Count() * kLineEnd.size());
  if (utf8) text.append(kUtf8Mark);
  for (std::size_t i = 0; i < ReportLines.Count(); ++i) {
    text.append(ReportLines[i]);
    text.append(kLineEnd);
  }
  if (utf8 || (IsAscii(text) && NarrowKeepsAscii())) return text;
  return EncodeNarrow(text);
}

void ExportReport(const LineList& ReportLines, const std::string& path) {
  WriteWholeFile(path, ReportFileBytes(ReportLines));
}

}  // namespace nj
