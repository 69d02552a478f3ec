// The report as a text file: CR LF after every line, the user's narrow code page, a UTF-8
// byte-order mark only when that code page is UTF-8. Made a line at a time into one buffer
// and handed on a piece at a time.
#include "presentation/text_export.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/file_write.h"
#include "platform/format_settings.h"
#include "platform/text_codec.h"
#include "platform/unicode.h"
#include "presentation/response_report.h"

namespace nj {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// The file's bytes, gathered a line at a time into a buffer that is handed to the sink, in
// the code page, whenever it holds piece_bytes or more. A line of up to kLineRoom bytes is
// made in the buffer itself; a longer one (possible only in a ReportLines filled by hand)
// goes on by itself.
class ReportTextWriter {
 public:
  static constexpr std::size_t kLineRoom = ReportRowFormatter::kRowCapacity + kLineEnd.size();

  ReportTextWriter(ByteSink& sink, std::size_t piece_bytes)
      : sink_(sink),
        piece_bytes_(std::max<std::size_t>(piece_bytes, 1)),
        buffer_(new char[piece_bytes_ + kLineRoom]),
        utf8_(NarrowCodesetIsUtf8()),
        keeps_ascii_(utf8_ || NarrowCodesetKeepsAscii()) {
    if (utf8_) Append(kUtf8Mark);
    FlushWhenFull();
  }

  void Line(std::string_view line) {
    if (line.size() + kLineEnd.size() <= kLineRoom) {
      Append(line);
      Append(kLineEnd);
    } else {
      Flush();
      Send(line);
      Send(kLineEnd);
    }
    FlushWhenFull();
  }

  // Room for one line of at most kLineRoom bytes, line end included, to be made in place and
  // then taken by EndLine.
  char* LineSpace() { return buffer_.get() + used_; }
  void EndLine(std::size_t bytes) {
    used_ += bytes;
    FlushWhenFull();
  }

  void Finish() { Flush(); }

 private:
  void Append(std::string_view bytes) {
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void FlushWhenFull() {
    if (used_ >= piece_bytes_) Flush();
  }
  void Flush() {
    if (used_ == 0) return;
    Send(std::string_view(buffer_.get(), used_));
    used_ = 0;
  }
  // A piece that ends at a line end (or is a whole line), converted on its own.
  void Send(std::string_view text) {
    if (utf8_ || (keeps_ascii_ && IsAscii(text)))
      sink_.Write(text);
    else
      sink_.Write(EncodeNarrow(text));
  }

  ByteSink& sink_;
  const std::size_t piece_bytes_;
  const std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  const bool utf8_;
  const bool keeps_ascii_;
};

class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& text) : text_(text) {}
  void Write(std::string_view bytes) override { text_.append(bytes); }

 private:
  std::string& text_;
};

class FileSink : public ByteSink {
 public:
  explicit FileSink(FileWriter& file) : file_(file) {}
  void Write(std::string_view bytes) override { file_.Write(bytes); }

 private:
  FileWriter& file_;
};

}  // namespace

void WriteReportText(const LineList& ReportLines, ByteSink& sink, std::size_t piece_bytes) {
  ReportTextWriter writer(sink, piece_bytes);
  for (std::size_t i = 0; i < ReportLines.Count(); ++i) writer.Line(ReportLines[i]);
  writer.Finish();
}

void WriteReportText(const AnalysisState& state, ByteSink& sink, std::size_t piece_bytes) {
  ReportTextWriter writer(sink, piece_bytes);
  writer.Line(kReportRule);
  writer.Line(kReportHeader);
  writer.Line(kReportRule);
  const ReportRowFormatter rows(state);
  for (std::int32_t i = 1; i <= rows.RowCount(); ++i) {
    char* const line = writer.LineSpace();
    const std::size_t length = rows.Format(i, line);
    std::memcpy(line + length, kLineEnd.data(), kLineEnd.size());
    writer.EndLine(length + kLineEnd.size());
  }
  writer.Finish();
}

std::string ReportFileBytes(const LineList& ReportLines) {
  std::string text;
  text.reserve(kUtf8Mark.size() + ReportLines.CharacterCount() +
               ReportLines.Count() * kLineEnd.size());
  StringSink sink(text);
  WriteReportText(ReportLines, sink);
  return text;
}

void ExportReport(const LineList& ReportLines, const std::string& path) {
  FileWriter file(path);
  FileSink sink(file);
  WriteReportText(ReportLines, sink);
  file.Commit();
}

void ExportReport(const AnalysisState& state, const std::string& path) {
  FileWriter file(path);
  FileSink sink(file);
  WriteReportText(state, sink);
  file.Commit();
}

}  // namespace nj
