// nj-sdof-process's run over its records.
#include "process_cli/process_run.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <system_error>

#include "cli/program_exit.h"
#include "measures/peak_motion.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/float_text.h"
#include "platform/same_file.h"
#include "presentation/suite_inputs.h"

namespace nj {
namespace {

namespace fs = std::filesystem;

// Six significant digits, as a summary shows its figures.
std::string Figure(double x) { return FormatSignificant(x, 6); }

// The `power` is how many times seconds multiply the acceleration unit: 0 for an acceleration, 1
// for a velocity, 2 for a displacement. When the unit has no text, the number stands alone,
// without a trailing space.
std::string WithUnit(double x, AccelerationUnit unit, int power) {
  const std::string u = AccelerationUnitTimesSeconds(unit, power);
  return Figure(x) + (u.empty() ? "" : " " + u);
}

// The largest absolute value, so {-3, 2} gives 3. An empty span gives 0, and a NaN is passed over
// because std::max keeps `p` when the comparison is false.
double Peak(std::span<const double> x) {
  double p = 0;
  for (double v : x) p = std::max(p, std::fabs(v));
  return p;
}

// The factor from `from` into `to`, g taken as `gravity` cm/s² when one is given; none when
// either unit is unknown (and they differ).
std::optional<double> Conversion(AccelerationUnit from, AccelerationUnit to,
                                 std::optional<double> gravity) {
  if (!gravity || from == to) return AccelerationConversion(from, to);
  // Only g takes the caller's figure; the other units keep their fixed size.
  const auto size = [&](AccelerationUnit u) {
    return u == AccelerationUnit::kG ? static_cast<long double>(*gravity) : UnitSizeInCmPerS2(u);
  };
  // Written as a negated `>` so that a NaN size is turned away along with zero and negative ones
  // before the division.
  if (!(size(from) > 0) || !(size(to) > 0)) return std::nullopt;
  // With gravity 980, going from g to a unit of 1 cm/s² gives 980 / 1 = 980; the reverse gives 1 /
  // 980.
  return static_cast<double>(size(from) / size(to));
}

// The series converted into the unit written with the run's g: the writer then writes it as it
// is. `store` keeps the converted values.
void ConvertWithGravity(RecordSeries& series, AccelerationUnit unit, double gravity,
                        std::vector<std::vector<double>>& store) {
  const std::optional<double> factor = Conversion(series.unit, unit, gravity);
  if (!factor || *factor == 1) return;
  for (std::span<const double>* values :
       {&series.acceleration, &series.velocity, &series.displacement}) {
    // The series holds only spans, so the scaled copy has to live in the caller's `store`, which
    // must outlast the writing of the series.
    std::vector<double>& converted = store.emplace_back(values->begin(), values->end());
    for (double& v : converted) v *= *factor;
    *values = converted;
  }
  // Set after all three spans are replaced, so that values and unit agree; with the old unit left
  // here the writer would convert the values a second time.
  series.unit = unit;
}

bool IsOneOf(const std::string& path, const std::vector<std::string>& paths) {
  // The comparison of normalised paths needs no file on disk, so it also matches an output name
  // that is chosen but not yet written: "out/./a.txt" equals "out/a.txt".
  const fs::path absolute = fs::absolute(path).lexically_normal();
  for (const std::string& p : paths)
    if (SameFile(path, p) || fs::absolute(p).lexically_normal() == absolute) return true;
  return false;
}

// One record done: its summary and where it went.
std::string ProcessOne(const ProcessProgramOptions& o, const std::string& path,
                       std::vector<std::string>& taken, cli::TextOutput& out,
                       cli::TextOutput& err) {
  SuiteInputOptions in;
  in.dt = o.dt;
  in.units = o.units;
  in.scale = o.scale;
  LoadedSuiteRecord loaded = LoadSuiteRecord(path, in, /*require_unit=*/false);
  // A --dt or --units the file contradicts: the file's is kept, and that is said.
  for (const std::string& note : loaded.notes)
    err.Put("nj-sdof-process: note: \"" + ShownText(path) + "\": " + note + '\n');
  // A reference into `loaded`, which therefore has to stay alive to the end of the function, as
  // the summary reads the scaled samples again.
  const SuiteRecord& raw = loaded.scaled;
  loaded.record.samples = {};
  const processing::ProcessedRecord r =
      processing::ProcessRecord(raw.samples, raw.dt, o.processing);

  RecordSeries series =
      SeriesOf(loaded.record, r.acceleration, r.dt, fs::path(path).filename().string());
  // The processed values are still in the unit of the scaled input; conversion comes later, here
  // for a given g or otherwise in the writer.
  series.unit = raw.unit;
  series.velocity = r.velocity;
  series.displacement = r.displacement;
  series.first_index = r.first_index;
  std::vector<std::vector<double>> converted;
  converted.reserve(3);
  if (o.gravity && o.unit != AccelerationUnit::kUnknown)
    ConvertWithGravity(series, o.unit, *o.gravity, converted);
  const RecordWriteOptions write{o.format, o.unit, o.quantity};

  std::string written;
  if (o.output) {
    for (const std::string& f : WriteRecordFile(*o.output, series, write))
      written += (written.empty() ? "" : ", ") + f;
  } else if (o.output_dir) {
    // The name enters `taken` before the file is written, so it stays reserved for the rest of the
    // run even if the write then throws.
    const std::string name = ProcessedFileName(*o.output_dir, path, o.format, o.records, taken);
    for (const std::string& f :
         WriteRecordFile((fs::path(*o.output_dir) / name).string(), series, write))
      written += (written.empty() ? "" : ", ") + f;
  } else {
    cli::WriteChecked(out, RecordFileText(series, write));
    cli::FlushChecked(out);
  }

  // The summary, in the unit written.
  const AccelerationUnit unit = o.unit == AccelerationUnit::kUnknown ? raw.unit : o.unit;
  // Uses the same g as the written values, so the summary and the file agree. Without a known
  // conversion the figures keep their own numbers.
  const double factor = Conversion(raw.unit, unit, o.gravity).value_or(1);
  // Peaks of the scaled but unprocessed record, to set against those of the processed one below.
  const PeakMotion before = ComputePeakMotion(raw.samples, raw.dt);
  std::string s =
      ShownText(path) + ": " + std::to_string(raw.samples.size()) + " samples, dt " +
      ShortestFloatText(raw.dt) + " s" +
      (unit == AccelerationUnit::kUnknown ? ", unit not stated"
                                          : ", in " + std::string(AccelerationUnitName(unit))) +
      (o.gravity ? ", g taken as " + ShortestFloatText(*o.gravity) + " cm/s2" : "") + "\n";
  for (const std::string& note : r.notes) s += "  " + note + "\n";
  if (r.notes.empty()) s += "  No processing asked: the record integrated as it is\n";
  s += "  PGA " + WithUnit(before.pga * factor, unit, 0) + " before, " +
       WithUnit(Peak(r.acceleration) * factor, unit, 0) + " after\n";
  // One factor serves velocity and displacement too, since integrating over seconds leaves the
  // acceleration scale unchanged.
  s += "  PGV " + WithUnit(before.pgv * factor, unit, 1) + " before, " +
       WithUnit(Peak(r.velocity) * factor, unit, 1) + " after\n";
  s += "  PGD " + WithUnit(before.pgd * factor, unit, 2) + " before, " +
       WithUnit(Peak(r.displacement) * factor, unit, 2) + " after\n";
  // Taking the last values relies on the processed record having at least one sample.
  s += "  Final velocity " + WithUnit(r.velocity.back() * factor, unit, 1) +
       ", final displacement " + WithUnit(r.displacement.back() * factor, unit, 2) + "\n";
  s += "  " + std::to_string(r.acceleration.size()) + " samples written at dt " +
       ShortestFloatText(r.dt) + " s as " + std::string(RecordFileFormatName(o.format)) +
       (written.empty() ? " to standard output" : ": " + written) + "\n";
  return s;
}

}  // namespace

std::string ProcessedFileName(const std::string& folder, const std::string& path,
                              RecordFileFormat format, const std::vector<std::string>& inputs,
                              std::vector<std::string>& taken) {
  const std::string stem = fs::path(path).stem().string();
  // The loop ends because `inputs` and `taken` are finite. Two inputs a/x.txt and b/x.txt give the
  // stem x first, then x_2.
  for (int n = 1;; ++n) {
    const std::string name =
        stem + (n == 1 ? "" : "_" + std::to_string(n)) + std::string(RecordFileExtension(format));
    std::vector<std::string> files = {(fs::path(folder) / name).string()};
    if (format == RecordFileFormat::kOpenSees) files.push_back(OpenSeesScriptPath(files[0]));
    bool clear = true;
    // Only inputs and this run's own outputs block a name; any other file already in the folder
    // does not.
    for (const std::string& f : files) clear = clear && !IsOneOf(f, inputs) && !IsOneOf(f, taken);
    if (!clear) continue;
    // Both names of a pair are reserved together, so record and script share one number.
    taken.insert(taken.end(), files.begin(), files.end());
    return name;
  }
}

int RunProcessProgram(const ProcessProgramOptions& o, cli::TextOutput& out, cli::TextOutput& err) {
  cli::TextOutput& summary = o.output || o.output_dir ? out : err;
  bool failed = false;
  // Reports and remembers a failure but does not stop the run; each caller decides whether to
  // return or go on.
  const auto fail = [&](const std::string& message) {
    err.Put("nj-sdof-process: " + DisplayMessage(message) + '\n');
    err.Flush();
    failed = true;
  };
  if (o.output_dir) {
    std::error_code error;
    fs::create_directories(*o.output_dir, error);
    // A folder that already exists is no error. The second test catches a path that is there but
    // is not a folder.
    if (error || !fs::is_directory(*o.output_dir)) {
      fail("Cannot make the folder \"" + *o.output_dir +
           "\": " + (error ? error.message() : "a file of that name is there"));
      return cli::kExitFailed;
    }
  }
  // Shared by all records of the run, which is what keeps equal stems from different folders
  // apart.
  std::vector<std::string> taken;
  for (const std::string& path : o.records) {
    std::string text;
    try {
      text = ProcessOne(o, path, taken, out, err);
    } catch (const std::bad_alloc&) {
      fail("Record file \"" + path + "\": " + cli::NotEnoughMemory("its processing"));
      continue;
    } catch (const std::exception& e) {
      // A failed standard output would fail for the later records as well, so the run stops here.
      // When writing to files, the error counts against this record only.
      if (e.what() == std::string(kStreamWriteError) && !o.output && !o.output_dir) {
        fail(e.what());
        return cli::kExitFailed;
      }
      fail(SuiteRecordMessage(path, e));
      continue;
    }
    if (!summary.Put(text) || !summary.Flush()) {
      // If the summary was going to the error stream itself, there is nowhere left to report, and
      // only the exit status tells.
      if (&summary == &out) fail(kStreamWriteError);
      return cli::kExitFailed;
    }
  }
  return failed ? cli::kExitFailed : cli::kExitDone;
}

}  // namespace nj
