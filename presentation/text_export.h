// The report as a text file: every line followed by CR LF, the last included, in the user's
// narrow code page (with EF BB BF first when that is UTF-8).
//
// The bytes are made a line at a time into one reused buffer and handed on in pieces of about
// kReportPieceBytes, so that a report of a million rows is never held whole a second time: the
// window's export writes ReportLines as it stands, and a program without a memo writes the
// report of the analysis state straight from the series, never building ReportLines. Every
// piece ends at a line end; each is converted to the code page on its own, which gives the
// bytes of the whole text converted at once for the code pages this program meets (they keep
// no state from one character to the next).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/analysis_state.h"
#include "platform/line_list.h"

namespace nj {

inline constexpr std::size_t kReportPieceBytes = std::size_t{256} << 10;
// A report of the state longer than this many rows is made in blocks of them, side by side on
// the cores, and handed to the sink in order: the same bytes, in pieces that also end where a
// block ends (so a block's last piece may be shorter).
inline constexpr std::int32_t kReportBlockRows = 16384;

// Where the file's bytes go, a piece at a time, in order.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// The file of ReportLines, or of the report that BuildReport makes of the state (same
// precondition), handed to sink. piece_bytes is the size at which a piece is handed on
// (tests make it small); the bytes do not depend on it.
void WriteReportText(const LineList& ReportLines, ByteSink& sink,
                     std::size_t piece_bytes = kReportPieceBytes);
void WriteReportText(const AnalysisState& state, ByteSink& sink,
                     std::size_t piece_bytes = kReportPieceBytes);

// The file's bytes in one string.
std::string ReportFileBytes(const LineList& ReportLines);

// Writes the file at path, replacing it safely (platform/file_write.h).
void ExportReport(const LineList& ReportLines, const std::string& path);
void ExportReport(const AnalysisState& state, const std::string& path);

}  // namespace nj
