// The response report: a fixed-width table of the response history, one row per step.
//   line 1   51 hyphens
//   line 2   "      TIME        GM      DISP       VEL       ACC" (five fields of 10)
//   line 3   51 hyphens
//   3 + i    Time[i] "%0.3F", GM[i], Disp[i], Vel[i], Acc[i] "%0.4F", each right-aligned
//            to 10 by AlignRight, with no separator; a longer text is never cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/analysis_state.h"
#include "platform/float_text.h"
#include "platform/line_list.h"

namespace nj {

inline constexpr std::string_view kReportRule =
    "---------------------------------------------------";
inline constexpr std::string_view kReportHeader =
    "      TIME        GM      DISP       VEL       ACC";

// Blanks before text to make it width UTF-16 code units long; a longer text is unchanged.
std::string AlignRight(std::int32_t width, std::string_view text);

// Clears ReportLines and fills it with the report of the state (rows 1 to Nstep).
// Precondition: Time, GM, Disp, Vel and Acc have at least Nstep + 1 elements.
void BuildReport(const AnalysisState& state, LineList& ReportLines);

// The data rows of the report of a state, one at a time into the caller's buffer, so that a
// report can be written out as it is made instead of being held whole. The rows are those of
// BuildReport, byte for byte. The decimal separator is read once, when the formatter is made.
class ReportRowFormatter {
 public:
  // Room that any row needs: five fields, each at most one number text.
  static constexpr std::size_t kRowCapacity = 5 * kFixedTextCapacity;

  // Same precondition as BuildReport; the state must outlive the formatter.
  explicit ReportRowFormatter(const AnalysisState& state);
  // Nstep, or 0 when Nstep is 0 or negative.
  std::int32_t RowCount() const { return rows_; }
  // Writes the row of step i (1 to RowCount()) at out, which has room for kRowCapacity bytes,
  // without a line end; returns its length in bytes.
  std::size_t Format(std::int32_t i, char* out) const;

 private:
  const AnalysisState& state_;
  std::int32_t rows_;
  std::string separator_;
  bool ascii_separator_;
};

}  // namespace nj
