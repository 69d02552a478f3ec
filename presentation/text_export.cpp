// The report as a text file: CR LF after every line, the user's narrow code page, a UTF-8
// byte-order mark only when that code page is UTF-8.
#include "presentation/text_export.h"

#include "platform/file_write.h"
#include "platform/format_settings.h"
#include "platform/text_codec.h"
#include "platform/unicode.h"

namespace nj {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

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
  if (utf8 || (IsAscii(text) && NarrowCodesetKeepsAscii())) return text;
  return EncodeNarrow(text);
}

void ExportReport(const LineList& ReportLines, const std::string& path) {
  WriteWholeFile(path, ReportFileBytes(ReportLines));
}

}  // namespace nj
