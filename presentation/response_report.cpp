// The response report: the fixed-width table of Time, GM, Disp, Vel and Acc built from the
// analysis state, one row per step.
#include "presentation/response_report.h"

#include <cstddef>
#include <cstring>

#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "platform/unicode.h"

namespace nj {
namespace {

constexpr std::int32_t kFieldWidth = 10;
constexpr int kTimeDecimals = 3;
constexpr int kValueDecimals = 4;

void AppendAlignedRight(std::string& out, std::int32_t width, std::string_view text) {
  const std::int64_t blanks = static_cast<std::int64_t>(width) - Utf16Length(text);
  if (blanks > 0) out.append(static_cast<std::size_t>(blanks), ' ');
  out.append(text);
}

}  // namespace

std::string AlignRight(std::int32_t width, std::string_view text) {
  std::string out;
  AppendAlignedRight(out, width, text);
  return out;
}

ReportRowFormatter::ReportRowFormatter(const AnalysisState& state)
    : state_(state),
      rows_(state.Nstep > 0 ? state.Nstep : 0),
      separator_(DecimalSeparator()),
      ascii_separator_(separator_.size() == 1) {}

// A number text is written backwards behind a run of blanks, so that the field's 10 characters
// can be copied as they stand when the text fits. With a one-byte separator every number text
// is ASCII and its length in bytes is its length in UTF-16 code units.
std::size_t ReportRowFormatter::Format(std::int32_t i, char* out) const {
  char scratch[kFixedTextCapacity];
  char* const scratch_end = scratch + sizeof scratch;
  std::size_t length = 0;
  auto append_field = [&](double value, int decimals) {
    std::memset(scratch_end - kFieldWidth, ' ', kFieldWidth);
    const char* text = FormatFixedBackward(scratch_end, value, decimals, separator_);
    const std::size_t bytes = static_cast<std::size_t>(scratch_end - text);
    if (ascii_separator_ && bytes <= static_cast<std::size_t>(kFieldWidth)) {
      std::memcpy(out + length, scratch_end - kFieldWidth, kFieldWidth);
      length += kFieldWidth;
      return;
    }
    const std::int64_t units = ascii_separator_ ? static_cast<std::int64_t>(bytes)
                                                : Utf16Length(std::string_view(text, bytes));
    if (units < kFieldWidth) {
      const std::size_t blanks = static_cast<std::size_t>(kFieldWidth - units);
      std::memset(out + length, ' ', blanks);
      length += blanks;
    }
    std::memcpy(out + length, text, bytes);
    length += bytes;
  };
  append_field(state_.Time[i], kTimeDecimals);
  append_field(state_.GM[i], kValueDecimals);
  append_field(state_.Disp[i], kValueDecimals);
  append_field(state_.Vel[i], kValueDecimals);
  append_field(state_.Acc[i], kValueDecimals);
  return length;
}

void BuildReport(const AnalysisState& state, LineList& ReportLines) {
  ReportLines.Clear();
  const ReportRowFormatter formatter(state);
  const std::size_t rows = static_cast<std::size_t>(formatter.RowCount());
  // A regular row is five fields of 10 characters; a decimal separator of several UTF-8 bytes
  // adds its extra bytes once per field. Reserving that much up front keeps a long report from
  // growing its buffer by doubling.
  const std::size_t separator_extra = DecimalSeparator().size() - 1;
  const std::size_t row_bytes = 5 * (kFieldWidth + separator_extra);
  ReportLines.Reserve(rows + 3, 2 * kReportRule.size() + kReportHeader.size() + rows * row_bytes);

  ReportLines.Append(kReportRule);
  ReportLines.Append(kReportHeader);
  ReportLines.Append(kReportRule);

  // Each row is formatted in one buffer and appended once.
  char row[ReportRowFormatter::kRowCapacity];
  for (std::int32_t i = 1; i <= formatter.RowCount(); ++i)
    ReportLines.Append(std::string_view(row, formatter.Format(i, row)));
}

}  // namespace nj
