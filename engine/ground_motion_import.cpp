// The import of the ground-acceleration record: dt and ScaleFactor from their fields, the
// record's lines scaled at extended precision and rounded once into GM, then the statistics.
// Every field is written the moment its value is known, so a failure leaves exactly the
// fields of the steps before it changed.
#include "engine/ground_motion_import.h"

#include <limits>
#include <optional>
#include <utility>

#include "platform/checked_float.h"
#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "platform/line_list.h"
#include "platform/plain_number.h"
#include "platform/string_list.h"

namespace nj {

std::int32_t StepCountOf(std::size_t line_count) {
  constexpr std::size_t kMostSteps = std::numeric_limits<std::int32_t>::max() - 2;
  if (line_count > kMostSteps)
    throw Error(
        "The record has too many lines: " + FormatInteger(static_cast<std::int64_t>(line_count)) +
        ", at most " + FormatInteger(static_cast<std::int64_t>(kMostSteps)) + " can be imported");
  return static_cast<std::int32_t>(line_count);
}

namespace {

// Steps 1-11 over a record whose values come from `load` (step 3): it returns a source with
// Count() and Value(i), i from 0, where Value converts (or fetches) the i-th value.
template <typename Load>
ImportTexts RunImport(AnalysisState& state, std::string_view edit2_text,
                      std::string_view edit9_text, Load&& load,
                      std::vector<long double>* values_read = nullptr) {
  // 1, 2: each value is stored as soon as it is read.
  state.dt = StoreDouble(TextToFloat(edit2_text));
  state.ScaleFactor = StoreDouble(TextToFloat(edit9_text));

  // 3: the source lives only for this import and is released however it ends.
  auto record = load();

  // 4-6.
  state.Nstep = StepCountOf(record.Count());
  state.Duration = StoreDouble(static_cast<Ext>(state.Nstep) * state.dt);
  state.GM.Resize(state.Nstep + 2);

  // 7: a value that fails leaves its element, and those after it, as they were.
  if (values_read) values_read->assign(static_cast<std::size_t>(state.Nstep), 0);
  for (std::int32_t i = 1; i <= state.Nstep; ++i) {
    const Ext value = record.Value(static_cast<std::size_t>(i - 1));
    if (values_read) (*values_read)[static_cast<std::size_t>(i - 1)] = value;
    state.GM[i] = ScaleSample(value, state.ScaleFactor);
  }

  // 9, 10: both searches start from 0; the comparisons are written so that a sample equal to
  // the running extreme replaces it.
  state.GMMax = 0;
  state.GMMin = 0;
  for (std::int32_t i = 1; i <= state.Nstep; ++i) {
    if (!(state.GMMax > state.GM[i])) state.GMMax = state.GM[i];
    if (!(state.GMMin < state.GM[i])) state.GMMin = state.GM[i];
  }

  // 11.
  ImportTexts texts;
  texts.Edit8 = FormatFixed(state.GMMax, 3);
  texts.Edit7 = FormatFixed(state.GMMin, 3);
  texts.Edit4 = FormatInteger(state.Nstep);
  texts.Edit10 = FormatFixed(state.Duration, 3);
  return texts;
}

// The record's lines: straight from the file's bytes for the common file (no byte-order mark,
// text the code page reads as it is), each plain number by the exact fast reading, which gives
// TextToFloat's very value; otherwise, and for every other text, as LoadStringList splits them
// and TextToFloat reads them, with its message.
class LineSource {
 public:
  explicit LineSource(const std::string& path) {
    FileBytes bytes = ReadWholeFile(path);
    if (DecimalSeparator().size() == 1) {
      separator_ = DecimalSeparator()[0];
      stream_ = FileLineReader::Open(bytes);
    }
    if (!stream_) lines_ = SplitFileBytes(path, bytes);
  }
  std::size_t Count() const { return stream_ ? stream_->Count() : lines_.Count(); }
  // Value i, i = 0, 1, ... in turn.
  Ext Value(std::size_t i) {
    if (!stream_) return TextToFloat(lines_[i]);
    // The number is read where it stands, up to the end of the text rather than of its line
    // (the line's end is where the number and the blanks after it end), so that the plain
    // reading may look at its digits eight at a time.
    const char* p = stream_->Rest();
    const char* const end = stream_->End();
    while (p < end && *p == ' ') ++p;
    long double value;
    const char* after = ScanPlainNumber(p, end, separator_, value);
    if (after) {
      while (after < end && *after == ' ') ++after;
      if (after == end || *after == '\r' || *after == '\n') {
        stream_->SkipLineEndingAt(after);
        return value;
      }
    }
    return TextToFloat(stream_->Next());
  }

 private:
  char separator_ = '.';
  std::optional<FileLineReader> stream_;
  LineList lines_;
};

struct ValueSource {
  const std::vector<long double>& values;
  std::size_t Count() const { return values.size(); }
  Ext Value(std::size_t i) const { return values[i]; }
};

}  // namespace

ImportTexts ImportGroundMotion(AnalysisState& state, std::string_view edit2_text,
                               std::string_view edit9_text, const std::string& record_path,
                               std::vector<long double>* values_read) {
  return RunImport(
      state, edit2_text, edit9_text, [&] { return LineSource(record_path); }, values_read);
}

ImportTexts ImportGroundMotion(AnalysisState& state, std::string_view edit2_text,
                               std::string_view edit9_text,
                               const std::vector<long double>& values) {
  return RunImport(state, edit2_text, edit9_text, [&] { return ValueSource{values}; });
}

}  // namespace nj
