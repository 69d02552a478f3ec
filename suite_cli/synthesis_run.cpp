// nj-sdof-suite generate and adjust: spectrum-compatible records written with their origin.
#include "suite_cli/synthesis_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "cli/program_exit.h"
#include "design/target_text.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/same_file.h"
#include "platform/shortest_number.h"
#include "presentation/spectrum_csv.h"
#include "presentation/suite_inputs.h"
#include "records/acceleration_unit.h"
#include "synthesis/record_adjustment.h"

namespace nj {
namespace {

// Every message on the error stream starts with this, so lines from different steps can be traced
// to this program.
constexpr const char* kProgram = "nj-sdof-suite: ";

// A field is quoted only if it holds a comma, a quote or a line break, and inner quotes are
// doubled: a"b becomes "a""b", while a plain name passes unchanged.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// Takes a ratio, not a percentage: 0.05 gives "5.0 %".
std::string Percent(double ratio) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f %%", 100 * ratio);
  return buf;
}

// Why a record is not written: its best errors against the tolerance.
std::string NotReached(const SynthesisResult& r, const SynthesisProgramOptions& o) {
  // The errors run parallel to r.periods, so the index found here also picks the period named in
  // the message. There must be at least one error.
  const std::vector<double>& e = r.match.misfit.errors;
  std::size_t worst = 0;
  // Errors are signed, so magnitudes are compared; the strict comparison keeps the first period on
  // a tie.
  for (std::size_t j = 1; j < e.size(); ++j)
    if (std::abs(e[j]) > std::abs(e[worst])) worst = j;
  return "the spectrum stays " + Percent(r.match.misfit.max_error) + " off the target at " +
         ShortestNumberText(r.periods[worst]) + " s (mean " + Percent(r.match.misfit.mean_error) +
         ") after " + std::to_string(r.match.max_error_history.size() - 1) +
         " iterations, beyond the tolerance of " + Percent(o.tolerance) + " (mean " +
         Percent(o.mean_tolerance) + "): not written";
}

// One line of index.csv, made only for a record that was written. The errors stay ratios here
// (0.08, not 8), and seed is text so that an adjusted record can leave it empty.
struct IndexRow {
  std::string file, kind, seed;
  double dt = 0;
  std::size_t npts = 0;
  double pga_g = 0, max_error = 0, mean_error = 0;
  int iterations = 0;
};

// The order of the appends below must follow the header's columns. Only file and target can carry
// text from the user and so go through CsvField; kind is a fixed word and seed is digits or empty.
// The unit column is the one asked for the record files, while pga_g stays in g whatever that unit
// is.
std::string IndexText(const std::vector<IndexRow>& rows, const SynthesisProgramOptions& o) {
  std::string csv = "file,kind,seed,target,dt,unit,npts,pga_g,max_error,mean_error,iterations\n";
  for (const IndexRow& r : rows) {
    csv += CsvField(r.file) + ',' + r.kind + ',' + r.seed + ',' + CsvField(o.target) + ',';
    AppendShortestNumber(csv, r.dt);
    csv += ',' + std::string(AccelerationUnitName(o.unit)) + ',' + std::to_string(r.npts) + ',';
    AppendShortestNumber(csv, r.pga_g);
    csv += ',';
    AppendShortestNumber(csv, r.max_error);
    csv += ',';
    AppendShortestNumber(csv, r.mean_error);
    csv += ',' + std::to_string(r.iterations) + '\n';
  }
  return csv;
}

// Largest absolute value, so a negative peak counts too; 0 for an empty record.
double Peak(const std::vector<double>& x) {
  double p = 0;
  for (double a : x) p = std::max(p, std::abs(a));
  return p;
}

// The inputs no written file may replace: the records and the target's file.
std::vector<std::string> InputsOf(const SynthesisProgramOptions& o) {
  std::vector<std::string> inputs = o.records;
  // A target that names no file adds nothing, and then only the records are protected.
  if (const std::optional<std::string> file = TargetFileOf(o.target)) inputs.push_back(*file);
  return inputs;
}

// "<stem><extension>" in the folder, or "<stem>_2<extension>", "_3" ... : the first that is
// none of the inputs, not index.csv and not a name the run has taken already.
std::string FreeName(const SynthesisProgramOptions& o, const std::string& stem,
                     const std::vector<std::string>& inputs, std::set<std::string>& taken) {
  const std::string extension(RecordFileExtension(o.format));
  for (int k = 1;; ++k) {
    // The first try has no number: a_adjusted, then a_adjusted_2, a_adjusted_3, each followed by
    // the format's extension.
    const std::string name = stem + (k == 1 ? "" : "_" + std::to_string(k)) + extension;
    const std::string path = (std::filesystem::path(o.output_dir) / name).string();
    // Names of this run are compared as text, inputs by file identity, so an input reached by
    // another spelling of its path is still recognised. A file left by an earlier run does not
    // move the number on unless it is an input.
    bool clear = name != "index.csv" && !taken.count(name);
    for (const std::string& input : inputs) clear = clear && !SameFile(path, input);
    // The OpenSees format has a second path, the script's, derived from the record's; a name is
    // free only if neither path is an input.
    if (o.format == RecordFileFormat::kOpenSees)
      for (const std::string& input : inputs)
        clear = clear && !SameFile(OpenSeesScriptPath(path), input);
    if (!clear) continue;
    // The name is reserved before anything is written and is not given back if the record later
    // fails.
    taken.insert(name);
    return name;
  }
}

// Writes one record in g into the folder; the paths written, or a message on `err`.
bool WriteOne(const SynthesisProgramOptions& o, const std::string& path,
              const std::vector<double>& samples_g, double dt, const std::string& name,
              RecordOrigin origin, const std::string& note, std::ostream& err) {
  const RecordSeries series = MadeRecordSeries(samples_g, dt, name, origin, note);
  RecordWriteOptions write;
  write.format = o.format;
  write.unit = o.unit;
  // A failed write becomes a message and false, so the caller can mark the run as failed and go on
  // with the next record.
  try {
    WriteRecordFile(path, series, write);
    return true;
  } catch (const std::exception& e) {
    err << kProgram << DisplayMessage(e.what()) << '\n';
    return false;
  }
}

// The terms generate and adjust share: damping, control periods, tolerances, PGA, the match's
// settings and threads (ArtificialSettings and AdjustSettings alike).
template <class Settings>
void SetMatchTerms(const SynthesisProgramOptions& o, Settings& s) {
  s.damping = o.damping;
  s.periods = o.control;
  s.tolerance = o.tolerance;
  s.mean_tolerance = o.mean_tolerance;
  s.pga_rule = o.pga_rule;
  s.pga = o.pga;
  // These three override only when given, so each settings type keeps its own default; for
  // generate that is kGenerateIterations, 40.
  if (o.max_iterations) s.max_iterations = *o.max_iterations;
  if (o.cutoff) s.cutoff = *o.cutoff;
  if (o.relaxation) s.relaxation = *o.relaxation;
  s.threads = o.jobs;
}

// The amplitude corrections, cancel flag and progress callback are not set here and keep the
// defaults of ArtificialSettings.
ArtificialSettings GenerateSettings(const SynthesisProgramOptions& o) {
  ArtificialSettings s;
  SetMatchTerms(o, s);
  s.duration = o.duration;
  s.dt = o.dt;
  s.envelope = o.envelope;
  return s;
}

// The index and the table, once every record is done; the exit status.
int Finish(const SynthesisProgramOptions& o, const std::vector<IndexRow>& rows,
           const std::string& table, bool failed, std::ostream& out, std::ostream& err) {
  try {
    // The index goes first, so if it cannot be written no table is printed. With no rows it still
    // holds the header line.
    WriteWholeFile((std::filesystem::path(o.output_dir) / "index.csv").string(),
                   IndexText(rows, o));
    cli::WriteChecked(out, table);
    cli::FlushChecked(out);
  } catch (const std::exception& e) {
    err << kProgram << DisplayMessage(e.what()) << '\n';
    return cli::kExitFailed;
  }
  // Reached when the outputs succeeded; a single failed record is still enough for the failing
  // status.
  return failed ? cli::kExitFailed : cli::kExitDone;
}

int RunGenerate(const SynthesisProgramOptions& o, const TargetSpectrum& target, std::ostream& out,
                std::ostream& err) {
  const ArtificialSettings settings = GenerateSettings(o);
  std::vector<IndexRow> rows;
  std::string table;
  char line[256];
  // The widths must agree with the row format further down: an error there is %8.1f plus the
  // percent sign, nine characters, under a %9s heading.
  std::snprintf(line, sizeof line, "%-28s %6s %7s %10s %9s %9s %10s\n", "file", "seed", "npts",
                "PGA (g)", "max err", "mean err", "iterations");
  table += line;
  bool failed = false;
  const std::vector<std::string> inputs = InputsOf(o);
  std::set<std::string> taken;
  for (int i = 0; i < o.count; ++i) {
    // Seeds are consecutive: a count of 3 from seed 7 makes 7, 8 and 9. A seed that misses the
    // tolerance is not replaced by another, so fewer than count records may be written.
    const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(i);
    SynthesisResult r;
    try {
      r = GenerateArtificialRecord(target, settings, seed);
    } catch (const Error& e) {
      // The settings themselves are refused: the same for every seed.
      err << kProgram << DisplayMessage(e.what()) << '\n';
      // Returns without Finish, so this path writes no index and prints no table.
      return cli::kExitUsage;
    }
    if (!r.match.accepted) {
      err << kProgram << "seed " << seed << ": " << NotReached(r, o) << '\n';
      failed = true;
      continue;
    }
    const std::string file = FreeName(o, "artificial_seed" + std::to_string(seed), inputs, taken);
    const std::string path = (std::filesystem::path(o.output_dir) / file).string();
    const std::string note =
        "ARTIFICIAL ACCELEROGRAM, target " + o.target + ", seed " + std::to_string(seed);
    if (!WriteOne(o, path, r.samples, r.dt, file, RecordOrigin::kArtificial, note, err)) {
      failed = true;
      continue;
    }
    // The PGA is measured on the final samples, not copied from the value asked to be held.
    IndexRow row{file,
                 "artificial",
                 std::to_string(seed),
                 r.dt,
                 r.samples.size(),
                 Peak(r.samples),
                 r.match.misfit.max_error,
                 r.match.misfit.mean_error,
                 r.match.iterations};
    // The cast makes the seed match %llu, since the type behind std::uint64_t differs between
    // platforms.
    std::snprintf(line, sizeof line, "%-28s %6llu %7zu %10.6f %8.1f%% %8.1f%% %10d\n", file.c_str(),
                  static_cast<unsigned long long>(seed), row.npts, row.pga_g, 100 * row.max_error,
                  100 * row.mean_error, row.iterations);
    table += line;
    rows.push_back(row);
  }
  return Finish(o, rows, table, failed, out, err);
}

// Columns line up with the heading in AdjustTable. The two errors come as ratios and are shown as
// percentages; the other figures are printed as they are.
std::string FiguresLine(const char* label, const RecordFigures& f) {
  char line[256];
  std::snprintf(line, sizeof line, "  %-8s %8.1f%% %8.1f%% %10.6f %11.3f %10.3f %10.2f\n", label,
                100 * f.max_error, 100 * f.mean_error, f.pga, f.pgv, f.pgd, f.d5_95);
  return line;
}

// No duration, step or envelope is set: the samples and their step come from the record being
// adjusted.
AdjustSettings AdjustSettingsOf(const SynthesisProgramOptions& o) {
  AdjustSettings settings;
  SetMatchTerms(o, settings);
  return settings;
}

// The adjust table's lines of one record: before and after, the correlation and iterations.
std::string AdjustTable(const std::string& path, const std::string& file, const AdjustResult& r) {
  std::string table = ShownText(path) + " -> " + file + "\n";
  char line[256];
  std::snprintf(line, sizeof line, "  %-8s %9s %9s %10s %11s %10s %10s\n", "", "max err",
                "mean err", "PGA (g)", "PGV (cm/s)", "PGD (cm)", "D5-95 (s)");
  table += line;
  table += FiguresLine("before", r.before);
  table += FiguresLine("after", r.after);
  std::snprintf(line, sizeof line, "  correlation with the scaled original %.3f, %d iterations\n",
                r.correlation, r.result.match.iterations);
  table += line;
  return table;
}

int RunAdjust(const SynthesisProgramOptions& o, const TargetSpectrum& target, std::ostream& out,
              std::ostream& err) {
  const AdjustSettings settings = AdjustSettingsOf(o);
  SuiteInputOptions in;
  in.dt = o.record_dt;
  in.units = o.units;
  std::vector<IndexRow> rows;
  const std::vector<std::string> inputs = InputsOf(o);
  std::set<std::string> names;
  std::string table;
  bool failed = false;
  for (const std::string& path : o.records) {
    std::vector<double> samples_g;
    double dt = 0;
    try {
      const LoadedSuiteRecord loaded = LoadSuiteRecord(path, in, true);
      const std::optional<double> to_g =
          AccelerationConversion(loaded.scaled.unit, AccelerationUnit::kG);
      // The target is in g, so the samples are brought to g before matching, whatever unit the
      // record was loaded in.
      for (double a : loaded.scaled.samples) samples_g.push_back(a * *to_g);
      dt = loaded.scaled.dt;
    } catch (const std::exception& e) {
      err << kProgram << SuiteRecordMessage(path, e) << '\n';
      failed = true;
      continue;
    }
    AdjustResult r;
    try {
      r = AdjustRecord(samples_g, dt, target, settings);
    } catch (const Error& e) {
      // Unlike in generate, a refusal here skips only this record, because it can depend on the
      // record's own length and step and the next one may pass.
      err << kProgram << "Record file \"" << path << "\": " << DisplayMessage(e.what()) << '\n';
      failed = true;
      continue;
    }
    // The name is chosen before the match is judged because the table shows it either way. So with
    // two inputs called a from different folders, the second becomes a_adjusted_2 even if the
    // first is not written.
    const std::string file =
        FreeName(o, std::filesystem::path(path).stem().string() + "_adjusted", inputs, names);
    // The before and after figures are shown for a rejected record as well, followed by a line
    // saying it was not written; the index leaves it out.
    table += AdjustTable(path, file, r);
    if (!r.result.match.accepted) {
      err << kProgram << "Record file \"" << path << "\": " << NotReached(r.result, o) << '\n';
      table += "  not written: not within the tolerance\n";
      failed = true;
      continue;
    }
    const std::string out_path = (std::filesystem::path(o.output_dir) / file).string();
    const std::string note = "ADJUSTED ACCELEROGRAM, " +
                             std::filesystem::path(path).filename().string() +
                             " matched to target " + o.target;
    if (!WriteOne(o, out_path, r.result.samples, dt, file, RecordOrigin::kAdjusted, note, err)) {
      failed = true;
      continue;
    }
    // Seed is empty, as no random phases are drawn from one here. The errors are those of the
    // after figures, so the index agrees with the table.
    rows.push_back(IndexRow{file, "adjusted", "", dt, r.result.samples.size(),
                            Peak(r.result.samples), r.after.max_error, r.after.mean_error,
                            r.result.match.iterations});
  }
  return Finish(o, rows, table, failed, out, err);
}

}  // namespace

// The target and damping are checked before the folder is made, so a refused target leaves nothing
// on disk.
int RunSynthesisProgram(const SynthesisProgramOptions& o, std::ostream& out, std::ostream& err) {
  std::optional<TargetSpectrum> target;
  try {
    target = TargetSpectrum::Parse(o.target);
    target->CheckDamping(o.damping);
  } catch (const std::exception& e) {
    err << kProgram << DisplayMessage(e.what()) << '\n';
    return cli::kExitUsage;
  }
  std::error_code ec;
  // A folder that already exists is no error. The error_code form reports failure without
  // throwing, and the is_directory test also covers a path taken by something else, where ec may
  // be clear.
  std::filesystem::create_directories(o.output_dir, ec);
  if (ec || !std::filesystem::is_directory(o.output_dir)) {
    err << kProgram << "Cannot make the folder \"" << ShownPath(o.output_dir) << "\". "
        << (ec ? ec.message() : std::string("It is not a folder")) << '\n';
    return cli::kExitFailed;
  }
  return o.adjust ? RunAdjust(o, *target, out, err) : RunGenerate(o, *target, out, err);
}

}  // namespace nj
