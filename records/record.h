// A ground-acceleration record as the record reader hands it on, whatever its file's format:
// the samples at extended precision, the time step and unit when the file states them, and
// what the file says of itself. Also the error that refuses a record file, naming it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "records/acceleration_unit.h"

namespace nj {

// Where a record's values come from: a recording, a record made up to match a spectrum, or a
// recording changed to match one. Written where a file's format has room and recognised again.
enum class RecordOrigin { kRecorded, kArtificial, kAdjusted };

// The unit's text in a CSV column: "g", "cm/s^2", "m/s^2", "mm/s^2", or empty when unknown.
std::string_view UnitCsvText(AccelerationUnit unit);

struct Record {
  // Acceleration samples in time order; samples[0] is at t = 0. Never empty.
  std::vector<long double> samples;
  // Time step in seconds, when the file states it (or, for time-first columns, derives it
  // from its time column).
  std::optional<double> dt;
  AccelerationUnit unit = AccelerationUnit::kUnknown;

  // What the file says of itself; empty where it says nothing.
  std::string format;      // e.g. "PEER NGA-West2 (.AT2)", "K-NET ASCII", "Plain text"
  std::string event;       // event name or origin time as written
  std::string station;     // station code or name
  std::string component;   // direction or channel
  std::string start_time;  // time of the first sample as written (K-NET: already corrected)
  // What the reader did that changes the numbers or picks among several, in plain words:
  // "Whole-record mean (6.757 cm/s^2) removed", "Channel 1 of 3 taken", ...
  std::vector<std::string> notes;

  RecordOrigin origin = RecordOrigin::kRecorded;
  // The origin in words, as the file states it and the writers put it:
  // "ARTIFICIAL ACCELEROGRAM, target gb50011,8,0.2,frequent,2, seed 3"; empty for a recording.
  std::string origin_note;
};

struct RecordReadOptions {
  // In a file of several columns: which column holds the acceleration, counted from 1. 0 takes
  // the usual one: the second when the first column is time, otherwise every value in row
  // order. Files of the database formats have one series and ignore it.
  int column = 0;
  // Refuse a file that states no time step (for callers that have no other source of dt).
  bool require_dt = false;
};

// A record file refused: the message names the file (and the line, where it helps):
//   Record file "<name>", line <n>: <reason>
//   Record file "<name>": <reason>
// and the file's name as given is kept apart, for callers that name it themselves.
class RecordFileError : public Error {
 public:
  RecordFileError(const std::string& message, std::string path)
      : Error(message), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace nj
