// The record reader: one reader for the ground-acceleration files that engineers download or
// keep, recognised from their content (the file name only breaks a tie):
//   PEER .AT2 (all three generations of the NPTS/DT line), K-NET and KiK-net ASCII, ESM and
//   AFAD ASCII, COSMOS V1/V2 and CGS V2, and plain text (one value per line, several values per
//   line, or columns with time first).
//
// Out come the acceleration samples in time order (the first at t = 0), each read as the
// import reads a number text and held at extended precision until it is scaled and rounded
// once; the time step when the file states it; the unit when the file states it; and what the
// file says of itself.
//
// Nothing is guessed silently: a file that cannot be read as a record, or that contradicts
// itself, is refused with an nj::Error whose message names the file and, where it helps, the
// line and the text found there:
//   Record file "<name>", line <n>: <reason>
//   Record file "<name>": <reason>
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

// The unit of the acceleration values as the file states it.
enum class AccelerationUnit {
  kUnknown,
  kG,                           // standard gravity
  kCentimetrePerSecondSquared,  // cm/s^2 (gal)
  kMetrePerSecondSquared,       // m/s^2
};

// The unit's text in a CSV column: "g", "cm/s^2", "m/s^2", or empty when unknown.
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
};

struct RecordReadOptions {
  // In a file of several columns: which column holds the acceleration, counted from 1. 0 takes
  // the usual one: the second when the first column is time, otherwise every value in row
  // order. Files of the database formats have one series and ignore it.
  int column = 0;
  // Refuse a file that states no time step (for callers that have no other source of dt).
  bool require_dt = false;
};

// Reads the record file at `path`. The path appears in every message as given.
Record ReadRecordFile(const std::string& path, const RecordReadOptions& options = {});

// The same on the file's whole content already in memory; `name` stands for the file in
// messages and breaks ties between formats by its extension.
Record ReadRecordBytes(std::string_view bytes, const std::string& name,
                       const RecordReadOptions& options = {});

// The samples multiplied by `scale_factor`, each product formed at extended precision and
// rounded once to double, exactly as the import scales its lines. A product beyond the
// 64-bit range fails with "Floating point overflow".
std::vector<double> ScaleSamples(const std::vector<long double>& samples, double scale_factor);

}  // namespace nj
