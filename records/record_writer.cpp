// The writers of record files for the analysis programs: the layouts of records/record_writer.h,
// values converted once into the unit asked and written as shortest round-trip texts.
#include "records/record_writer.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/float_text.h"
#include "platform/shortest_number.h"
#include "records/written_lines.h"

namespace nj {

namespace {

// ParseRecordFileFormat searches this table, so a new format must be added here as well as to
// RecordFileFormatName, or its name is never recognised.
constexpr RecordFileFormat kFormats[] = {RecordFileFormat::kPlain,   RecordFileFormat::kCsv,
                                         RecordFileFormat::kPeer,    RecordFileFormat::kPkpm,
                                         RecordFileFormat::kSap2000, RecordFileFormat::kMidas,
                                         RecordFileFormat::kOpenSees};

std::string Count(std::size_t n) { return FormatInteger(static_cast<std::int64_t>(n)); }

// A text of the record's (its name, what it says of itself, its origin) as it may stand on a
// header or comment line: each control character (a line break above all, which would end the
// line and make the rest data, or code in the .tcl) written as \xHH.
std::string HeaderWords(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, the bytes of a UTF-8 character are negative and would fail the test
    // below as if they were control characters. As unsigned char they are 0x80 or more and are
    // kept.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
      continue;
    }
    // The high four bits pick the first digit and the low four the second: a line feed, byte 10,
    // gives 0 and 10 and is written as \x0A.
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

// Empty for a recording; the csv, sap2000 and midas writers then leave the origin line out, and
// the peer writer puts the record's name in its title.
std::string OriginWords(const RecordSeries& series) {
  return HeaderWords(OriginLine(series.origin, series.origin_note));
}

[[noreturn]] void Refuse(const RecordSeries& series, const std::string& reason) {
  throw Error("Record \"" + series.name + "\": " + reason);
}

// The series as written: converted into the unit asked and checked finite.
struct Prepared {
  // Copies in the unit written, so the caller's samples stay as they are. Velocity and
  // displacement are filled only when the format or the quantity asked needs them, and an empty
  // one means "not written".
  std::vector<double> acceleration, velocity, displacement;
  AccelerationUnit unit = AccelerationUnit::kUnknown;
};

// Multiplies a copy of the values by the factor and refuses the first one that is not finite,
// counting samples from 1 in the message.
std::vector<double> Converted(const RecordSeries& series, std::span<const double> values,
                              double factor) {
  std::vector<double> out(values.begin(), values.end());
  if (factor != 1)
    for (double& v : out) v *= factor;
  // The check follows the conversion, so that it also catches a finite value that overflows in the
  // new unit: 1e308 times 980.665 is inf.
  for (std::size_t k = 0; k < out.size(); ++k)
    if (!std::isfinite(out[k]))
      Refuse(series, "sample " + Count(k + 1) + " is not a finite number (" +
                         (std::isnan(out[k]) ? "nan"
                          : out[k] > 0       ? "inf"
                                             : "-inf") +
                         ") and cannot be written");
  return out;
}

// Every refusal that depends on the series or on the options' unit and quantity is made here,
// before any text is emitted. The emitters rely on it: they index the series without checking
// lengths again.
Prepared Prepare(const RecordSeries& series, const RecordWriteOptions& options) {
  if (series.acceleration.empty()) Refuse(series, "no samples to write");
  // Written as !(dt > 0) and not as dt <= 0 so that a NaN, for which every comparison is false, is
  // refused too; isfinite then refuses infinity.
  if (!(series.dt > 0) || !std::isfinite(series.dt))
    Refuse(series, "the time step is not a positive number");
  Prepared p;
  // When no unit is asked, the series keeps its own and the factor stays 1. A series of unknown
  // unit can thus be written, as long as no conversion is asked of it.
  p.unit = options.unit == AccelerationUnit::kUnknown ? series.unit : options.unit;
  double factor = 1;
  if (p.unit != series.unit) {
    const std::optional<double> f = AccelerationConversion(series.unit, p.unit);
    if (!f)
      Refuse(series, "its unit is not known, so it cannot be written in " +
                         std::string(AccelerationUnitName(p.unit)));
    factor = *f;
  }
  // csv writes every series it has and ignores options.quantity; each other format writes just
  // one.
  const bool one_series = options.format != RecordFileFormat::kCsv;
  const bool acceleration_only =
      options.format == RecordFileFormat::kPeer || options.format == RecordFileFormat::kMidas;
  if (one_series && acceleration_only && options.quantity != RecordQuantity::kAcceleration)
    Refuse(series, "the " + std::string(RecordFileFormatName(options.format)) +
                       " format holds accelerations only");
  // A quantity asked for must have as many samples as the acceleration, which is not empty here,
  // so an absent series is refused. A series that is present but of another length is refused in
  // every format, even one that would not write it.
  for (auto [quantity, values, word] :
       {std::tuple{RecordQuantity::kVelocity, series.velocity, "velocity"},
        std::tuple{RecordQuantity::kDisplacement, series.displacement, "displacement"}}) {
    if (one_series && options.quantity == quantity && values.size() != series.acceleration.size())
      Refuse(series, std::string("has no ") + word + " to write");
    if (!values.empty() && values.size() != series.acceleration.size())
      Refuse(series, std::string("its ") + word + " is not as long as its acceleration");
  }
  // The acceleration is converted whatever the quantity, because the headers take the point count
  // from it. A velocity file is therefore also refused when an acceleration sample is not finite.
  p.acceleration = Converted(series, series.acceleration, factor);
  // The factor of the acceleration serves velocity and displacement too: their units are the
  // acceleration's times s or s², and the seconds do not change.
  if (!one_series || options.quantity == RecordQuantity::kVelocity)
    p.velocity = Converted(series, series.velocity, factor);
  if (!one_series || options.quantity == RecordQuantity::kDisplacement)
    p.displacement = Converted(series, series.displacement, factor);
  return p;
}

// Returns a reference into p, which must outlive its use. The vector is filled only if Prepare was
// given the same quantity.
const std::vector<double>& TheSeries(const Prepared& p, RecordQuantity quantity) {
  switch (quantity) {
    case RecordQuantity::kVelocity:
      return p.velocity;
    case RecordQuantity::kDisplacement:
      return p.displacement;
    case RecordQuantity::kAcceleration:
      break;
  }
  return p.acceleration;
}

// The power of seconds that turns the acceleration unit into the quantity's own: with cm/s2, 0
// gives cm/s2, 1 gives cm/s and 2 gives cm.
int SecondsPower(RecordQuantity quantity) {
  return quantity == RecordQuantity::kAcceleration ? 0
         : quantity == RecordQuantity::kVelocity   ? 1
                                                   : 2;
}

std::string_view QuantityWord(RecordQuantity quantity) {
  return quantity == RecordQuantity::kAcceleration ? "acceleration"
         : quantity == RecordQuantity::kVelocity   ? "velocity"
                                                   : "displacement";
}

// The time of sample k: (first_index + k)·dt, rounded once.
double SampleTimeOf(const RecordSeries& series, std::size_t k) {
  // Both terms are converted before they are added, since a negative first_index added to an
  // unsigned k could wrap round to a huge number. With first_index -2 and dt 0.01, sample 0 is at
  // -0.02 and sample 2 at 0.
  const long double index =
      static_cast<long double>(series.first_index) + static_cast<long double>(k);
  return static_cast<double>(index * static_cast<long double>(series.dt));
}

void EmitValues(const TextSink& sink, const std::vector<double>& values) {
  EmitLines(sink, values.size(), 1, [&](std::string& out, std::size_t from, std::size_t to) {
    // Room for about 24 characters a value spares reallocations; it is an estimate and not a
    // limit, as the string still grows when it must.
    out.reserve(out.size() + (to - from) * 24);
    for (std::size_t k = from; k < to; ++k) {
      AppendRoundTripNumber(out, values[k]);
      out += '\n';
    }
  });
}

// Header lines always say something about the unit, so that a reader is not left to assume one
// when it is unknown.
std::string UnitWords(const Prepared& p, RecordQuantity quantity) {
  const std::string unit = AccelerationUnitTimesSeconds(p.unit, SecondsPower(quantity));
  return unit.empty() ? "unit not stated" : unit;
}

// "acceleration in cm/s2, dt 0.01 s, 4000 points"
std::string Summary(const RecordSeries& series, const Prepared& p, RecordQuantity quantity) {
  // The acceleration's count holds for the quantity named as well, since Prepare has refused a
  // series of another length.
  return std::string(QuantityWord(quantity)) + " in " + UnitWords(p, quantity) + ", dt " +
         RoundTripNumberText(series.dt) + " s, " + Count(p.acceleration.size()) + " points";
}

void CsvEmit(const RecordSeries& series, const Prepared& p, const TextSink& sink) {
  std::string text;
  const std::string origin = OriginWords(series);
  if (!origin.empty()) text += "# " + origin + "\n";
  // Starts with the comma that parts it from the column before, and leaves out the brackets when
  // the unit has no text.
  auto column = [&](std::string_view word, int power) {
    const std::string unit = AccelerationUnitTimesSeconds(p.unit, power);
    return "," + std::string(word) + (unit.empty() ? "" : " (" + unit + ")");
  };
  text += "time (s)" + column("acceleration", 0);
  // The header and the rows below use the same test, an empty vector, and the same order of
  // series. Change them together, or the names no longer stand over their values.
  if (!p.velocity.empty()) text += column("velocity", 1);
  if (!p.displacement.empty()) text += column("displacement", 2);
  text += '\n';
  sink(text);
  EmitLines(sink, p.acceleration.size(), 1,
            [&](std::string& out, std::size_t from, std::size_t to) {
              out.reserve(out.size() + (to - from) * 80);
              for (std::size_t k = from; k < to; ++k) {
                AppendRoundTripNumber(out, SampleTimeOf(series, k));
                for (const std::vector<double>* values :
                     {&p.acceleration, &p.velocity, &p.displacement}) {
                  if (values->empty()) continue;
                  out += ',';
                  AppendRoundTripNumber(out, (*values)[k]);
                }
                out += '\n';
              }
            });
}

// The peer and midas writers each have their own spelling of the units (CM/S2 here, CM/SEC2 in
// MidasUnit), so the two functions cannot be merged.
std::string PeerUnit(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::kG:
      return "G";
    case AccelerationUnit::kMetrePerSecondSquared:
      return "M/S2";
    case AccelerationUnit::kCentimetrePerSecondSquared:
      return "CM/S2";
    case AccelerationUnit::kMillimetrePerSecondSquared:
      return "MM/S2";
    case AccelerationUnit::kUnknown:
      break;
  }
  return "UNKNOWN";
}

void PeerEmit(const RecordSeries& series, const Prepared& p, const TextSink& sink) {
  std::string title = OriginWords(series);
  if (title.empty()) title = "NJ-SDOF record " + HeaderWords(series.name);
  // Empty parts are skipped together with their comma: an event and a station alone give "event,
  // station". A part's place on the line therefore does not tell which one it is.
  std::string described;
  for (const std::string* part :
       {&series.event, &series.start_time, &series.station, &series.component}) {
    if (part->empty()) continue;
    described += (described.empty() ? "" : ", ") + HeaderWords(*part);
  }
  if (described.empty()) described = HeaderWords(series.name);
  std::string text = title + "\n" + described + "\nACCELERATION TIME SERIES IN UNITS OF " +
                     PeerUnit(p.unit) + "\nNPTS= " + Count(p.acceleration.size()) +
                     ", DT= " + RoundTripNumberText(series.dt) + " SEC\n";
  // Five values a line, each right-aligned in 16 columns (wider when its text is).
  const std::size_t n = p.acceleration.size();
  sink(text);
  EmitLines(sink, n, 5, [&](std::string& out, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      const std::string value = RoundTripNumberText(p.acceleration[k]);
      // A text of 9 characters gets 7 blanks before it. One of 16 or more still gets a single
      // blank, without which it would run into the value before it.
      out.append(value.size() < 16 ? 16 - value.size() : 1, ' ');
      out += value;
      // The break depends on the sample's index in the whole series and not on its place in this
      // piece. With 7 samples, breaks follow k = 4 and k = 6; with 10, the last sample meets both
      // conditions and still gets one break.
      if (k % 5 == 4 || k + 1 == n) out += '\n';
    }
  });
}

// The count and dt on the first line are all the file says of itself: neither the quantity nor the
// unit is written, so the user has to keep track of both.
void PkpmEmit(const RecordSeries& series, const Prepared& p, RecordQuantity quantity,
              const TextSink& sink) {
  // PKPM's wave files have no room for a unit; conventions differ between versions [U].
  std::string text = Count(p.acceleration.size()) + " " + RoundTripNumberText(series.dt) + "\n";
  sink(text);
  EmitValues(sink, TheSeries(p, quantity));
}

// Each header line, also those inside the joined strings, must start with "$". There are four for
// a recording and five when an origin line is added, which matters to whoever sets the number of
// lines to skip.
void Sap2000Emit(const RecordSeries& series, const Prepared& p, RecordQuantity quantity,
                 const TextSink& sink) {
  std::string text = "$ NJ-SDOF record " + HeaderWords(series.name) + "\n";
  const std::string origin = OriginWords(series);
  if (!origin.empty()) text += "$ " + origin + "\n";
  text += "$ " + std::string(QuantityWord(quantity)) + " in " + UnitWords(p, quantity) + "\n$ dt " +
          RoundTripNumberText(series.dt) + " s (values at equal intervals)\n$ " +
          Count(p.acceleration.size()) + " points\n";
  sink(text);
  EmitValues(sink, TheSeries(p, quantity));
}

std::string MidasUnit(AccelerationUnit unit) {
  switch (unit) {
    case AccelerationUnit::kG:
      return "G";
    case AccelerationUnit::kMetrePerSecondSquared:
      return "M/SEC2";
    case AccelerationUnit::kCentimetrePerSecondSquared:
      return "CM/SEC2";
    case AccelerationUnit::kMillimetrePerSecondSquared:
      return "MM/SEC2";
    case AccelerationUnit::kUnknown:
      break;
  }
  return "UNKNOWN";
}

// Each row carries its own time, which starts at first_index·dt, so leading pads keep their
// negative times here as they do in csv.
void MidasEmit(const RecordSeries& series, const Prepared& p, const TextSink& sink) {
  std::string text = "; NJ-SDOF record " + HeaderWords(series.name) + "\n";
  const std::string origin = OriginWords(series);
  if (!origin.empty()) text += "; " + origin + "\n";
  text += "; " + Summary(series, p, RecordQuantity::kAcceleration) + "\n*UNIT, " +
          MidasUnit(p.unit) + "\n*TYPE, ACCEL\n*DATA\n";
  sink(text);
  EmitLines(sink, p.acceleration.size(), 1,
            [&](std::string& out, std::size_t from, std::size_t to) {
              for (std::size_t k = from; k < to; ++k) {
                AppendRoundTripNumber(out, SampleTimeOf(series, k));
                out += ", ";
                AppendRoundTripNumber(out, p.acceleration[k]);
                out += '\n';
              }
            });
}

}  // namespace

std::string_view RecordFileFormatName(RecordFileFormat format) {
  switch (format) {
    case RecordFileFormat::kPlain:
      return "plain";
    case RecordFileFormat::kCsv:
      return "csv";
    case RecordFileFormat::kPeer:
      return "peer";
    case RecordFileFormat::kPkpm:
      return "pkpm";
    case RecordFileFormat::kSap2000:
      return "sap2000";
    case RecordFileFormat::kMidas:
      return "midas";
    case RecordFileFormat::kOpenSees:
      return "opensees";
  }
  return "";
}

// The match is exact and case-sensitive: "csv" is found, "CSV" is not.
std::optional<RecordFileFormat> ParseRecordFileFormat(std::string_view text) {
  for (RecordFileFormat format : kFormats)
    if (RecordFileFormatName(format) == text) return format;
  return std::nullopt;
}

std::string_view RecordFileExtension(RecordFileFormat format) {
  switch (format) {
    case RecordFileFormat::kCsv:
      return ".csv";
    case RecordFileFormat::kPeer:
      return ".AT2";
    case RecordFileFormat::kPkpm:
      return ".x";
    case RecordFileFormat::kMidas:
      return ".thd";
    case RecordFileFormat::kPlain:
    case RecordFileFormat::kSap2000:
    case RecordFileFormat::kOpenSees:
      break;
  }
  return ".txt";
}

// A recording gives no line even when it has a note. For the other origins the note takes
// precedence over the fixed words.
std::string OriginLine(RecordOrigin origin, const std::string& note) {
  if (origin == RecordOrigin::kRecorded) return "";
  if (!note.empty()) return note;
  return origin == RecordOrigin::kArtificial ? "ARTIFICIAL ACCELEROGRAM" : "ADJUSTED ACCELEROGRAM";
}

namespace {

// Expects p to come from Prepare with these same options. An opensees data file is the same as a
// plain one; its script is made apart, by OpenSeesScriptText.
void EmitRecordFile(const RecordSeries& series, const RecordWriteOptions& options,
                    const Prepared& p, const TextSink& sink) {
  switch (options.format) {
    case RecordFileFormat::kCsv:
      return CsvEmit(series, p, sink);
    case RecordFileFormat::kPeer:
      return PeerEmit(series, p, sink);
    case RecordFileFormat::kPkpm:
      return PkpmEmit(series, p, options.quantity, sink);
    case RecordFileFormat::kSap2000:
      return Sap2000Emit(series, p, options.quantity, sink);
    case RecordFileFormat::kMidas:
      return MidasEmit(series, p, sink);
    case RecordFileFormat::kPlain:
    case RecordFileFormat::kOpenSees:
      break;
  }
  EmitValues(sink, TheSeries(p, options.quantity));
}

}  // namespace

// Collects in memory the pieces that WriteRecordFile sends to disk, so both give the same text.
// For opensees this is the data alone, without the script.
std::string RecordFileText(const RecordSeries& series, const RecordWriteOptions& options) {
  const Prepared p = Prepare(series, options);
  std::string text;
  EmitRecordFile(series, options, p, [&](std::string_view piece) { text += piece; });
  return text;
}

// Prepares the series itself, so it can be called on its own and raises the same refusals as the
// data file's text.
std::string OpenSeesScriptText(const RecordSeries& series, const RecordWriteOptions& options,
                               const std::string& data_file_name) {
  const Prepared p = Prepare(series, options);
  std::string quoted;
  for (char c : data_file_name) {
    // Inside a Tcl string in double quotes these characters would end the string, escape the next
    // one, or start a variable or command substitution. A file named a$1.txt is written as
    // a\$1.txt.
    if (c == '"' || c == '\\' || c == '$' || c == '[' || c == ']') quoted += '\\';
    quoted += c;
  }
  return "# NJ-SDOF record " + HeaderWords(series.name) + ": " +
         Summary(series, p, options.quantity) + "\n# The values are in " +
         UnitWords(p, options.quantity) +
         ": change -factor to turn them into the model's units.\n" + "timeSeries Path 1 -dt " +
         RoundTripNumberText(series.dt) + " -filePath \"" + quoted + "\" -factor 1.0\n";
}

// Only the last extension is replaced: rec.1.txt gives rec.1.tcl.
std::string OpenSeesScriptPath(const std::string& data_path) {
  std::filesystem::path path(data_path);
  path.replace_extension(".tcl");
  return path.string();
}

std::vector<std::string> WriteRecordFile(const std::string& path, const RecordSeries& series,
                                         const RecordWriteOptions& options) {
  // Everything is checked before the file is opened; the text goes to the file as it is made,
  // so that the disk writes while the rest is made.
  const Prepared p = Prepare(series, options);
  std::string script;
  // If replacing the extension leaves the path unchanged, data and script would be one file, and
  // the script, written last, would overwrite the samples.
  if (options.format == RecordFileFormat::kOpenSees && OpenSeesScriptPath(path) == path)
    Refuse(series,
           "an opensees file named .tcl would be replaced by its own script: give the "
           "data file another extension");
  // The script's text is made before the data file is opened, so a refusal from it leaves nothing
  // written. It names the data file without its folder.
  if (options.format == RecordFileFormat::kOpenSees)
    script = OpenSeesScriptText(series, options, std::filesystem::path(path).filename().string());
  FileWriter file(path);
  EmitRecordFile(series, options, p, [&](std::string_view piece) { file.Write(piece); });
  // The script is written only after this, so a failure in writing the data leaves no new script
  // pointing to samples that are not there.
  file.Commit();
  if (options.format != RecordFileFormat::kOpenSees) return {path};
  const std::string script_path = OpenSeesScriptPath(path);
  WriteWholeFile(script_path, script);
  return {path, script_path};
}

// Velocity and displacement stay empty and first_index stays 0, so a series made here can be
// written only as acceleration, starting at time 0.
RecordSeries SeriesOf(const Record& record, std::span<const double> samples, double dt,
                      const std::string& name) {
  RecordSeries s;
  s.acceleration = samples;
  s.dt = dt;
  s.unit = record.unit;
  s.name = name;
  s.event = record.event;
  s.station = record.station;
  s.component = record.component;
  s.start_time = record.start_time;
  s.origin = record.origin;
  s.origin_note = record.origin_note;
  return s;
}

RecordSeries MadeRecordSeries(std::span<const double> samples_g, double dt, std::string name,
                              RecordOrigin origin, std::string note) {
  RecordSeries series;
  // A span holds no samples of its own: the caller's array must live until the series has been
  // written. The name and the note are owned by the series.
  series.acceleration = samples_g;
  series.dt = dt;
  series.unit = AccelerationUnit::kG;
  series.name = std::move(name);
  series.origin = origin;
  series.origin_note = std::move(note);
  // Event, station, component and start time are left empty, so the peer writer's second line
  // falls back to the name.
  return series;
}

}  // namespace nj
