// The import and analysis commands as the window runs them, written once for every front end:
// the window and the batch program each provide a CommandView over their own fields, memo,
// selector and picture, and run the same steps in the same order with the same messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis_state.h"
#include "engine/ground_motion_import.h"
#include "records/record_reader.h"

namespace nj {

enum class Field {
  Edit1,   // input: period T (s)
  Edit2,   // input: time step dt (s)
  Edit3,   // input: damping ratio
  Edit9,   // input: amplification factor of the record
  Edit4,   // output: Nstep
  Edit10,  // output: Duration
  Edit8,   // output: GMMax
  Edit7,   // output: GMMin
  Edit5,   // output: PeakDisp
  Edit11,  // output: PeakVel
  Edit6,   // output: PeakAcc
};

// The text a field shows when the window opens, which nj-sdof-batch takes as its default too:
// the four inputs have theirs, the outputs are empty.
constexpr std::string_view StartingText(Field field) {
  switch (field) {
    case Field::Edit1:
      return "1.9264";
    case Field::Edit2:
      return "0.02";
    case Field::Edit3:
      return "0.05";
    case Field::Edit9:
      return "1000";
    default:
      return "";
  }
}

class CommandView {
 public:
  virtual ~CommandView() = default;
  virtual std::string FieldText(Field field) = 0;
  virtual void SetFieldText(Field field, const std::string& text) = 0;
  // Empties the report memo (ReportLines is not touched).
  virtual void ClearMemo() = 0;
  // Selects the selector's first item from code; this raises no change event.
  virtual void SelectFirstSeries() = 0;
  virtual void DRAW_IMAGE(std::int32_t KI) = 0;
  virtual void print_report() = 0;
};

// "导入地震波": the import of the record ("GM1.TXT", resolved in the working directory of the
// moment), then the memo cleared, the four statistics shown, the selector on its first item and
// the ground-acceleration chart. `values_read`, when given, receives the record's unscaled
// values (see ImportGroundMotion).
void RunImportCommand(AnalysisState& state, CommandView& view,
                      const std::string& record_path = kRecordFileName,
                      std::vector<long double>* values_read = nullptr);

// "打开地震波文件 Open record…": the same import with the record reader in place of "GM1.TXT".
// The file is read first; if it cannot be read the error rises and nothing at all has changed.
// When the file states its time step, Edit2 is then set to that dt as the shortest text that
// reads back to the same double; then the import runs as the button's does (Edit2 and Edit9
// read, the values scaled by Edit9 at extended precision and rounded once, the statistics, the
// memo, the selector and the chart). Returns the record as read.
Record RunOpenCommand(AnalysisState& state, CommandView& view, const std::string& record_path);
// The same after the reading, for a caller that read the record itself and keeps it.
void ImportOpenedRecord(AnalysisState& state, CommandView& view, const Record& record);

// "分析计算": the analysis, the three peaks shown, then print_report. The chart is not redrawn.
void RunAnalysisCommand(AnalysisState& state, CommandView& view);

}  // namespace nj
