// The open record's title, information line and information box.
#include "presentation/record_summary.h"

#include "platform/checked_float.h"
#include "presentation/field_numbers.h"
#include "presentation/spectrum_quantity.h"
#include "presentation/working_unit.h"

namespace nj {

namespace {

// Empty parts are skipped and the separator goes in only once there is text before it, so none is
// doubled or left at an end: "Northridge", "" and "360" joined by ", " give "Northridge, 360".
std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// A factor that does not read is shown as "?" and yields no scaled unit, so a record of known unit
// then ends in the "converts into no unit" text.
std::string UnitPart(const RecordSummary& record, std::optional<double> factor,
                     AccelerationUnit working_unit) {
  const std::string factor_text = factor ? DisplayNumber(*factor, 8) : std::string("?");
  if (record.unit == AccelerationUnit::kUnknown)
    return "单位 Unit: 未知 unknown (放大系数 factor ×" + factor_text + ")";
  std::string text = "单位 Unit: " + std::string(UnitText(record.unit));
  const std::optional<AccelerationUnit> scaled =
      factor ? ScaledUnit(record.unit, *factor, working_unit) : std::nullopt;
  if (scaled) {
    // The arrow is left out only when the unit stays the same and the factor is exactly 1. Any
    // other factor shows the resulting unit, even if it is the same one.
    if (*scaled != record.unit || *factor != 1) text += " → " + std::string(UnitText(*scaled));
    return text + " (×" + factor_text + ")";
  }
  return text + " ×" + factor_text + " (放大系数不是单位换算 the factor converts into no unit)";
}

// A dt text that does not read is shown in quotes as typed, so the user sees what is in the field.
std::string DtPart(const RecordSummary& record, std::string_view dt_text) {
  const std::optional<double> dt = ReadFieldNumber(dt_text);
  const std::string typed =
      dt ? "dt = " + DisplayNumber(*dt, 8) + " s" : "dt \"" + std::string(dt_text) + "\"";
  if (record.file_dt) {
    // The doubles are compared exactly, without tolerance. A field that does not read fails this
    // test too and falls through to the contradiction text.
    if (dt && *dt == *record.file_dt) return typed + " (文件 from the file)";
    return typed + " ≠ 文件 file dt = " + DisplayNumber(*record.file_dt, 8) +
           " s (输入值与文件不符 the typed dt contradicts the file)";
  }
  if (record.import_button) return typed + " (时间间隔字段 from the dt field)";
  return typed + " (文件未给出 dt, 使用时间间隔字段 the file states no dt: the field's is used)";
}

// With a scaled unit the factor is already part of it and is not shown. Otherwise the peaks are
// given as the record's unit times seconds and the factor: an unknown unit with factor 2 gives
// "记录单位 record units·s² ×2" for displacement.
std::string PeaksPart(const RecordSummary& record, std::optional<double> factor,
                      AccelerationUnit working_unit) {
  const std::optional<AccelerationUnit> scaled =
      factor ? ScaledUnit(record.unit, *factor, working_unit) : std::nullopt;
  if (scaled)
    return "峰值 Peaks: 位移 Disp " + UnitTimesSeconds(*scaled, 2) + ", 速度 Vel " +
           UnitTimesSeconds(*scaled, 1) + ", 加速度 Acc " + UnitTimesSeconds(*scaled, 0);
  const std::string base = record.unit == AccelerationUnit::kUnknown
                               ? std::string("记录单位 record units")
                               : std::string(UnitText(record.unit));
  // Left empty when the factor does not read, so the units then stand without any factor.
  const std::string times = factor ? " ×" + DisplayNumber(*factor, 8) : std::string();
  return "峰值 Peaks: 位移 Disp " + base + "·s²" + times + ", 速度 Vel " + base + "·s" + times +
         ", 加速度 Acc " + base + times;
}

}  // namespace

// import_button keeps its default of false here; a caller summarising a GM1.TXT import has to set
// it itself.
RecordSummary SummaryOf(const Record& record, const std::string& path) {
  RecordSummary summary;
  summary.path = path;
  summary.format = record.format;
  summary.event = record.event;
  summary.station = record.station;
  summary.component = record.component;
  summary.start_time = record.start_time;
  summary.unit = record.unit;
  summary.file_dt = record.dt;
  summary.notes = record.notes;
  return summary;
}

// Both kinds of slash are searched for, whatever the platform. A path without one is returned
// whole, and one ending in a slash gives an empty name.
std::string FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A null record gives the caption alone. The parentheses appear only if the file states at least
// one of event, station and component.
std::string RecordTitle(std::string_view caption, const RecordSummary* record) {
  std::string title(caption);
  if (!record) return title;
  title += " — " + FileNameOf(record->path);
  const std::string stated = Join({record->event, record->station, record->component}, ", ");
  if (!stated.empty()) title += " (" + stated + ")";
  return title;
}

// The factor is read once and handed to both the unit and the peaks part, so the two cannot
// disagree about it. A null record gives the hint on how to open one.
std::string RecordInfoLine(const RecordSummary* record, std::string_view dt_text,
                           std::string_view factor_text, AccelerationUnit working_unit) {
  if (!record)
    return "未打开地震波 No record: 文件 File › 打开地震波文件 Open record… (Ctrl+O), 或 or "
           "导入地震波 (GM1.TXT)";
  const std::optional<double> factor = ReadFieldNumber(factor_text);
  const std::string format = record->import_button
                                 ? "格式 Format: GM1.TXT, 每行一个值 one value a line"
                                 : "格式 Format: " + record->format;
  std::vector<std::string> parts = {format, UnitPart(*record, factor, working_unit),
                                    DtPart(*record, dt_text),
                                    PeaksPart(*record, factor, working_unit)};
  if (!record->notes.empty()) parts.push_back("说明 Notes: " + Join(record->notes, "; "));
  return Join(parts, "  |  ");
}

bool DtNeedsAttention(const RecordSummary& record, std::string_view dt_text) {
  // An imported list has no dt of its own to contradict, so it is settled before the missing
  // file_dt below could count against it.
  if (record.import_button) return false;
  if (!record.file_dt) return true;
  const std::optional<double> dt = ReadFieldNumber(dt_text);
  // The same exact comparison as in DtPart, so this answer agrees with the information line. A
  // field that does not read needs attention as well.
  return !dt || *dt != *record.file_dt;
}

// Describes the file alone: neither the dt field nor the factor enters, unlike the information
// line.
std::string RecordInfoText(const RecordSummary& record) {
  std::string text = "文件 File: " + record.path + "\n";
  // An empty value writes no line, so what the file leaves unstated is simply absent. Unit and dt
  // are passed a text of their own for that case and so keep their lines.
  auto line = [&](const char* caption, const std::string& value) {
    if (!value.empty()) text += std::string(caption) + value + "\n";
  };
  line("格式 Format: ",
       record.import_button ? "GM1.TXT, 每行一个值 one value a line" : record.format);
  line("地震 Event: ", record.event);
  line("台站 Station: ", record.station);
  line("分量 Component: ", record.component);
  line("起始时间 Start time: ", record.start_time);
  line("单位 Unit: ", record.unit == AccelerationUnit::kUnknown
                          ? "未知 unknown"
                          : std::string(UnitText(record.unit)));
  line("dt: ", record.file_dt ? DisplayNumber(*record.file_dt, 8) + " s"
                              : std::string("文件未给出 not stated by the file"));
  text += "说明 Notes:";
  // Completes the caption's line when there are no notes; otherwise the notes follow as one bullet
  // a line.
  if (record.notes.empty()) text += " 无 none";
  text += "\n";
  for (const std::string& note : record.notes) text += "  • " + note + "\n";
  return text;
}

}  // namespace nj
