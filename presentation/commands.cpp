// The import and analysis commands over a CommandView.
#include "presentation/commands.h"

#include "engine/ground_motion_import.h"
#include "engine/nigam_jennings.h"
#include "platform/float_text.h"
#include "presentation/suite_inputs.h"

namespace nj {

namespace {

// Steps 8 and after of the import: the memo, the four statistics, the selector, the chart.
void ShowImport(CommandView& view, const ImportTexts& texts) {
  view.ClearMemo();
  view.SetFieldText(Field::Edit8, texts.Edit8);
  view.SetFieldText(Field::Edit7, texts.Edit7);
  view.SetFieldText(Field::Edit4, texts.Edit4);
  view.SetFieldText(Field::Edit10, texts.Edit10);
  view.SelectFirstSeries();
  // In DrawChart's numbering 1 is the ground motion; the response histories may still belong to an
  // earlier record.
  view.DRAW_IMAGE(1);
}

}  // namespace

void RunImportCommand(AnalysisState& state, CommandView& view, const std::string& record_path,
                      std::vector<long double>* values_read) {
  const std::string dt_text = view.FieldText(Field::Edit2);
  const std::string scale_text = view.FieldText(Field::Edit9);
  // The import runs while this argument is evaluated, so one that throws leaves the memo,
  // statistics and chart as they were.
  ShowImport(view, ImportGroundMotion(state, dt_text, scale_text, record_path, values_read));
}

Record RunOpenCommand(AnalysisState& state, CommandView& view, const std::string& record_path) {
  // Reading comes first: if it throws, neither the state nor a field has changed.
  Record record = ReadInputRecord(record_path);
  ImportOpenedRecord(state, view, record);
  return record;
}

void ImportOpenedRecord(AnalysisState& state, CommandView& view, const Record& record) {
  // A time step found in the record replaces the typed one, and must do so before Edit2 is read
  // below; without one the typed text stands. If the import then throws, Edit2 keeps the record's
  // value.
  if (record.dt) view.SetFieldText(Field::Edit2, ShortestFloatText(*record.dt));
  const std::string dt_text = view.FieldText(Field::Edit2);
  const std::string scale_text = view.FieldText(Field::Edit9);
  ShowImport(view, ImportGroundMotion(state, dt_text, scale_text, record.samples));
}

void RunAnalysisCommand(AnalysisState& state, CommandView& view) {
  const std::string period_text = view.FieldText(Field::Edit1);
  const std::string damping_text = view.FieldText(Field::Edit3);
  // Read from the field again, so a time step typed since the import reaches RunAnalysis.
  const std::string dt_text = view.FieldText(Field::Edit2);
  const PeakTexts peaks = RunAnalysis(state, period_text, damping_text, dt_text);
  view.SetFieldText(Field::Edit5, peaks.Edit5);
  view.SetFieldText(Field::Edit11, peaks.Edit11);
  view.SetFieldText(Field::Edit6, peaks.Edit6);
  // Comes last, once the three peak fields hold the new results.
  view.print_report();
}

}  // namespace nj
