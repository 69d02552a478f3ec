// What the window says about the open record: its title, its information line and the text of
// its information box, made from what the file states and from the texts of the dt and
// amplification-factor fields. Texts follow the window's convention: Chinese with English
// technical words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"

namespace nj {

struct RecordSummary {
  std::string path;            // as given
  bool import_button = false;  // GM1.TXT through "导入地震波": a plain list of values
  std::string format;
  std::string event;
  std::string station;
  std::string component;
  std::string start_time;
  AccelerationUnit unit = AccelerationUnit::kUnknown;
  std::optional<double> file_dt;  // s, as the file states it
  std::vector<std::string> notes;
};

// The summary of a record the reader has read from `path`.
RecordSummary SummaryOf(const Record& record, const std::string& path);

// The file name of a path ("a/b/quake.AT2" -> "quake.AT2").
std::string FileNameOf(std::string_view path);

// The caption, then " — " and the record's file name, then what the file states of event,
// station and component in parentheses: "<caption> — RSN1.AT2 (Northridge, Sylmar, 360)".
std::string RecordTitle(std::string_view caption, const RecordSummary* record);

// The information line: format, unit and factor, dt and where it comes from, the units of the
// peaks, the reader's notes. `dt_text` and `factor_text` are the fields' texts now;
// `working_unit` the unit the window works in.
std::string RecordInfoLine(const RecordSummary* record, std::string_view dt_text,
                           std::string_view factor_text, AccelerationUnit working_unit);

// True when a dt is in force that the user should check: an opened file that states no dt
// (the field's is used), or a field's dt that contradicts the file's.
bool DtNeedsAttention(const RecordSummary& record, std::string_view dt_text);

// The information box: one line per thing the file states, then the reader's notes.
std::string RecordInfoText(const RecordSummary& record);

}  // namespace nj
