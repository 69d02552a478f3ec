// Record files for the analysis programs, written from samples at equal steps:
//   plain    one value a line, nothing else (the form every program reads)
//   csv      "# <origin>" when not a recording, a header naming each column with its unit
//            ("time (s),acceleration (cm/s2)[,velocity (cm/s),displacement (cm)]"), then a row a
//            sample
//   peer     the .AT2 layout: a title line (the origin for a record that is not a recording),
//            "<event>, <date>, <station>, <component>", "ACCELERATION TIME SERIES IN UNITS OF
//            G", "NPTS=  n, DT=  dt SEC", then 5 values a line
//   pkpm     "n dt" on the first line, then one value a line (SATWE's wave files .x/.y/.z; the
//            file has no room for its unit, whose convention differs between versions [U])
//   sap2000  "$" comment lines (record, origin, unit, dt, count), then one value a line at
//            equal intervals (a "function from file" with its header lines skipped)
//   midas    *.thd: ";" comment lines, "*UNIT, <unit>", "*TYPE, ACCEL", "*DATA", then
//            "time, value" lines
//   opensees one value a line, plus FILE.tcl beside it holding the timeSeries Path line that
//            loads it (-dt, -filePath, -factor 1.0) and a comment naming the unit
// Values, times and dt are written as their shortest round-trip texts with "." (std::to_chars,
// 17 digits where our reader would round the shortest one otherwise), so a file read back, by
// our reader or another, gives the same doubles. Every value must be finite: a NaN or infinity is
// refused, not written.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/acceleration_unit.h"
#include "records/record.h"

namespace nj {

enum class RecordFileFormat { kPlain, kCsv, kPeer, kPkpm, kSap2000, kMidas, kOpenSees };

// "plain", "csv", "peer", "pkpm", "sap2000", "midas", "opensees" and back (none for any other
// text); the choices for help texts.
std::string_view RecordFileFormatName(RecordFileFormat format);
std::optional<RecordFileFormat> ParseRecordFileFormat(std::string_view text);
inline constexpr const char* kRecordFileFormatChoices =
    "plain, csv, peer, pkpm, sap2000, midas or opensees";
// The extension a written file takes: ".txt" (plain, sap2000, opensees), ".csv", ".AT2",
// ".x" (pkpm), ".thd" (midas).
std::string_view RecordFileExtension(RecordFileFormat format);

enum class RecordQuantity { kAcceleration, kVelocity, kDisplacement };

// What a writer writes: the series at equal steps dt, the first at time first_index·dt
// (negative for a record with leading zero pads), in `unit` (velocity in unit·s, displacement
// in unit·s²).
struct RecordSeries {
  std::span<const double> acceleration;
  std::span<const double> velocity;      // empty, or as long as acceleration (csv, quantity)
  std::span<const double> displacement;  // likewise
  double dt = 0;
  long first_index = 0;
  AccelerationUnit unit = AccelerationUnit::kUnknown;
  // For titles and comments: the record's name (its file's), what it says of itself.
  std::string name;
  std::string event, station, component, start_time;
  RecordOrigin origin = RecordOrigin::kRecorded;
  std::string origin_note;
};

// The series of a record made by the tool (artificial or adjusted): accelerations in g at `dt`,
// named, with its origin and the note saying how it was made.
RecordSeries MadeRecordSeries(std::span<const double> samples_g, double dt, std::string name,
                              RecordOrigin origin, std::string note);

struct RecordWriteOptions {
  RecordFileFormat format = RecordFileFormat::kPlain;
  // The unit written; kUnknown writes the series' own. Converted through standard gravity.
  AccelerationUnit unit = AccelerationUnit::kUnknown;
  // The one series of the formats of one value a line (all but csv, which writes every series
  // it has). peer and midas hold accelerations only.
  RecordQuantity quantity = RecordQuantity::kAcceleration;
};

// The origin's line: the note when there is one, otherwise "ARTIFICIAL ACCELEROGRAM" or
// "ADJUSTED ACCELEROGRAM"; "" for a recording.
std::string OriginLine(RecordOrigin origin, const std::string& note);

// The file's text. Errors (platform/error.h), naming the record:
//   Record "<name>": no samples to write
//   Record "<name>": sample <k> is not a finite number (<text>) and cannot be written
//   Record "<name>": the time step is not a positive number
//   Record "<name>": its unit is not known, so it cannot be written in <unit>
//   Record "<name>": the <format> format holds accelerations only
//   Record "<name>": has no velocity (or displacement) to write
std::string RecordFileText(const RecordSeries& series, const RecordWriteOptions& options);

// The .tcl beside an opensees data file `data_file_name` (the name as the script should give
// it to -filePath): a comment naming the unit, dt and count, and
//   timeSeries Path 1 -dt <dt> -filePath <data_file_name> -factor 1.0
std::string OpenSeesScriptText(const RecordSeries& series, const RecordWriteOptions& options,
                               const std::string& data_file_name);

// Writes the file at `path` whole or not at all (platform/file_write.h); for opensees also the
// script at `path` with its extension replaced by ".tcl" (refused, before anything is written,
// for a `path` ending in ".tcl"). Returns the paths written. Raises what RecordFileText raises
// and the file writer's errors; nothing is written when the text cannot be made.
std::vector<std::string> WriteRecordFile(const std::string& path, const RecordSeries& series,
                                         const RecordWriteOptions& options);

// The script's path beside an opensees data file: its extension replaced by ".tcl" (or ".tcl"
// added when it has none).
std::string OpenSeesScriptPath(const std::string& data_path);

// A series of a read record's acceleration in its own unit: name, origin and what it says of
// itself taken from the record. `samples` must outlive the series.
RecordSeries SeriesOf(const Record& record, std::span<const double> samples, double dt,
                      const std::string& name);

}  // namespace nj
