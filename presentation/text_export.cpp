// The report as a text file: CR LF after every line, the user's narrow code page, a UTF-8
// byte-order mark only when that code page is UTF-8. Made a line at a time into one buffer
// and handed on a piece at a time.
#include "presentation/text_export.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core_count.h"
#include "platform/file_write.h"
#include "platform/format_settings.h"
#include "platform/in_order_jobs.h"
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

  // The code page as read once, on the thread that starts the report (NarrowCodesetKeepsAscii
  // is not for several threads at once).
  struct CodePage {
    bool utf8;
    bool keeps_ascii;
  };
  static CodePage CurrentCodePage() {
    const bool utf8 = NarrowCodesetIsUtf8();
    return {utf8, utf8 || NarrowCodesetKeepsAscii()};
  }

  ReportTextWriter(ByteSink& sink, std::size_t piece_bytes)
      : ReportTextWriter(sink, piece_bytes, CurrentCodePage(), true) {}
  // `file_start`: the text begins the file, which opens with the byte-order mark in UTF-8.
  ReportTextWriter(ByteSink& sink, std::size_t piece_bytes, CodePage code_page, bool file_start)
      : sink_(sink),
        piece_bytes_(std::max<std::size_t>(piece_bytes, 1)),
        buffer_(new char[piece_bytes_ + kLineRoom]),
        utf8_(code_page.utf8),
        keeps_ascii_(code_page.keeps_ascii) {
    if (utf8_ && file_start) Append(kUtf8Mark);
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

namespace {

// Rows first to last (1-based, both included) through the writer.
void WriteRows(const ReportRowFormatter& rows, std::int32_t first, std::int32_t last,
               ReportTextWriter& writer) {
  for (std::int32_t i = first; i <= last; ++i) {
    char* const line = writer.LineSpace();
    const std::size_t length = rows.Format(i, line);
    std::memcpy(line + length, kLineEnd.data(), kLineEnd.size());
    writer.EndLine(length + kLineEnd.size());
  }
}

// A block of rows made on any thread: its pieces (whole lines in the code page, each converted
// on its own as a piece of the whole would be), or what stopped them.
struct RowBlock : ByteSink {
  void Write(std::string_view bytes) override { pieces.emplace_back(bytes); }
  std::vector<std::string> pieces;
  std::exception_ptr error;
};

}  // namespace

void WriteReportText(const AnalysisState& state, ByteSink& sink, std::size_t piece_bytes) {
  const ReportTextWriter::CodePage code_page = ReportTextWriter::CurrentCodePage();
  const ReportRowFormatter rows(state);
  const std::int32_t count = rows.RowCount();
  const std::size_t blocks = (static_cast<std::size_t>(count) + kReportBlockRows - 1) /
                             static_cast<std::size_t>(kReportBlockRows);
  const int threads = static_cast<int>(CoreCount());
  if (blocks <= 1 || threads <= 1) {
    ReportTextWriter writer(sink, piece_bytes, code_page, true);
    writer.Line(kReportRule);
    writer.Line(kReportHeader);
    writer.Line(kReportRule);
    WriteRows(rows, 1, count, writer);
    writer.Finish();
    return;
  }
  {
    ReportTextWriter head(sink, piece_bytes, code_page, true);
    head.Line(kReportRule);
    head.Line(kReportHeader);
    head.Line(kReportRule);
    head.Finish();
  }
  // Blocks of rows are made side by side and handed to the sink in order, the sink written on
  // this thread only; at most a few blocks are held at once.
  InOrderPlan plan;
  plan.jobs = blocks;
  plan.threads = threads;
  plan.window = 2 * static_cast<std::size_t>(threads);
  std::vector<RowBlock> slots(std::min(plan.window, blocks));
  RunInOrder(
      plan,
      [&](std::size_t b) {
        RowBlock& block = slots[b % slots.size()];
        try {
          const std::int32_t first = static_cast<std::int32_t>(b) * kReportBlockRows + 1;
          const std::int32_t last = std::min(count, first + kReportBlockRows - 1);
          ReportTextWriter writer(block, piece_bytes, code_page, false);
          WriteRows(rows, first, last, writer);
          writer.Finish();
        } catch (...) {
          block.error = std::current_exception();
        }
      },
      [&](std::size_t b) {
        RowBlock& block = slots[b % slots.size()];
        std::vector<std::string> pieces = std::move(block.pieces);
        block.pieces.clear();
        if (block.error) std::rethrow_exception(std::exchange(block.error, nullptr));
        for (const std::string& piece : pieces) sink.Write(piece);
        return true;
      },
      [] {});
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
