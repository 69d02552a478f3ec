// nj-sdof-suite's verbs: target, measures and match.
#include "suite_cli/suite_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "cli/output_guard.h"
#include "measures/fourier_spectrum.h"
#include "measures/ground_motion_measures.h"
#include "platform/checked_float.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/sample_scale.h"
#include "presentation/measures_csv.h"
#include "presentation/spectrum_csv.h"
#include "presentation/suite_report.h"
#include "records/record_reader.h"
#include "suite/gravity_units.h"

namespace nj {
namespace {

constexpr const char* kProgram = "nj-sdof-suite: ";

std::string NumberText(double v) {
  std::string s;
  AppendShortestNumber(s, v);
  return s;
}

// A failure that is not the reader's own refusal (which names the file already) is named
// after the record it happened to.
std::string RecordMessage(const std::string& path, const std::exception& e) {
  if (dynamic_cast<const RecordFileError*>(&e)) return e.what();
  return "Record file \"" + path + "\": " + e.what();
}

// The unit column: the record's unit, and with a scale other than 1 "*" and the scale.
std::string UnitText(AccelerationUnit unit, double scale) {
  std::string s(UnitCsvText(unit));
  if (scale != 1) s += "*" + NumberText(scale);
  return s;
}

struct LoadedRecord {
  Record record;       // as read; samples at extended precision
  SuiteRecord scaled;  // samples times --scale
};

LoadedRecord Load(const std::string& path, const SuiteProgramOptions& o) {
  LoadedRecord r;
  r.record = ReadRecordFile(path);
  const Record& rec = r.record;
  if (rec.dt) {
    if (o.dt && *o.dt != *rec.dt)
      throw Error("the file states a time step of " + NumberText(*rec.dt) + " s, not the " +
                  NumberText(*o.dt) + " s of --dt");
    r.scaled.dt = *rec.dt;
  } else if (o.dt) {
    r.scaled.dt = *o.dt;
  } else {
    throw Error("the file states no time step: give one with --dt");
  }
  r.scaled.name = path;
  r.scaled.unit = rec.unit != AccelerationUnit::kUnknown ? rec.unit : o.units;
  r.scaled.samples = ScaleSamples(rec.samples, o.scale);
  return r;
}

// Writes to the file, or to `out` when there is none; false (and a message) on failure.
bool Emit(const std::optional<std::string>& file, const std::string& bytes, std::ostream& out,
          std::ostream& err) {
  try {
    if (file) {
      WriteWholeFile(*file, bytes);
    } else {
      out << bytes << std::flush;
      if (!out) throw Error("Stream write error.");
    }
    return true;
  } catch (const std::exception& e) {
    err << kProgram << DisplayMessage(e.what()) << '\n';
    return false;
  }
}

int RunTarget(const SuiteProgramOptions& o, std::ostream& out, std::ostream& err) {
  TargetSpectrum target;
  try {
    target = TargetSpectrum::Parse(o.target);
    target.CheckDamping(o.damping);
  } catch (const std::exception& e) {
    err << kProgram << DisplayMessage(e.what()) << '\n';
    return 2;
  }
  std::string csv = "period,SA\n";
  bool left_out = false;
  for (double t : o.periods) {
    if (!target.Defined(t)) {
      left_out = true;
      continue;
    }
    AppendShortestNumber(csv, t);
    csv += ',';
    AppendShortestNumber(csv, target.Value(t, o.damping));
    csv += '\n';
  }
  if (left_out) err << kProgram << "note: " << target.Note() << '\n';
  return Emit(o.output, csv, out, err) ? 0 : 1;
}

int RunMeasures(const SuiteProgramOptions& o, std::ostream& out, std::ostream& err) {
  std::string csv(kMeasuresCsvHeader);
  std::string fourier(kFourierCsvHeader);
  bool failed = false;
  for (const std::string& path : o.records) {
    try {
      const LoadedRecord r = Load(path, o);
      MeasureOptions mo;
      mo.dt = r.scaled.dt;
      if (const std::optional<double> g = GravityInUnit(r.scaled.unit))
        mo.unit_in_mps2 = 9.80665 / *g;
      mo.bracket_threshold_g = o.bracket_g;
      mo.threads = o.jobs;
      const GroundMotionMeasures m = ComputeGroundMotionMeasures(r.scaled.samples, mo);
      const std::string unit = UnitText(r.scaled.unit, o.scale);
      std::string fourier_rows;
      if (o.fourier)
        AppendFourierCsvRows(fourier_rows, path, unit,
                             ComputeFourierAmplitudeSpectrum(r.scaled.samples, r.scaled.dt));
      AppendMeasuresCsvRow(csv, path, unit, r.scaled.dt, r.scaled.samples.size(), m);
      fourier += fourier_rows;
      for (const std::string& note : m.notes)
        err << kProgram << "note: \"" << path << "\": " << note << '\n';
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      err << kProgram << DisplayMessage(RecordMessage(path, e)) << '\n';
      failed = true;
    }
  }
  bool written = Emit(o.output, csv, out, err);
  if (o.fourier) written = Emit(o.fourier, fourier, out, err) && written;
  return failed || !written ? 1 : 0;
}

// The file name for a scaled record in the folder: the source's stem and "_scaled.txt", with
// "_2", "_3", ... when that name is taken in this run or is one of the inputs.
std::string ScaledName(const std::string& source, const std::string& folder,
                       std::set<std::string>& taken, const std::vector<std::string>& inputs) {
  const std::string stem = std::filesystem::path(source).stem().string();
  for (int n = 1;; ++n) {
    const std::string name = stem + (n == 1 ? "" : "_" + std::to_string(n)) + "_scaled.txt";
    const std::string path = (std::filesystem::path(folder) / name).string();
    bool input = false;
    for (const std::string& i : inputs) input = input || cli::SameFile(path, i);
    if (!input && taken.insert(name).second) return name;
  }
}

bool WriteScaled(const SuiteProgramOptions& o, const SuiteResult& r,
                 const std::vector<std::string>& sources, std::ostream& err) {
  const std::string& folder = *o.write_scaled;
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    err << kProgram << DisplayMessage(FileErrorMessage(FileAction::kCreate, folder, errno)) << '\n';
    return false;
  }
  std::string index = "file,source,dt,unit,scale\n";
  std::set<std::string> taken{"index.csv"};
  bool ok = true;
  for (std::size_t j : r.chosen) {
    for (std::size_t k : r.members[j].records) {
      const std::string& source = sources[k];
      try {
        // Read again: the values are the file's own, scaled once at extended precision by the
        // product of --scale and the suite's factor.
        const LoadedRecord rec = Load(source, o);
        const long double factor =
            static_cast<long double>(o.scale) * static_cast<long double>(r.members[j].factor);
        std::string text;
        text.reserve(rec.record.samples.size() * 24);
        for (long double a : rec.record.samples) {
          AppendShortestNumber(text, StoreDouble(a * factor));
          text += '\n';
        }
        const std::string name = ScaledName(source, folder, taken, o.records);
        WriteWholeFile((std::filesystem::path(folder) / name).string(), text);
        index += name + ",";
        std::string quoted;
        if (source.find_first_of(",\"\r\n") == std::string::npos) {
          quoted = source;
        } else {
          quoted = "\"";
          for (char c : source) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
          quoted += "\"";
        }
        index += quoted + "," + NumberText(rec.scaled.dt) + "," +
                 std::string(UnitCsvText(rec.scaled.unit)) + "," +
                 NumberText(static_cast<double>(factor)) + "\n";
      } catch (const std::bad_alloc&) {
        throw;
      } catch (const std::exception& e) {
        err << kProgram << DisplayMessage(RecordMessage(source, e)) << '\n';
        ok = false;
      }
    }
  }
  const std::string index_path = (std::filesystem::path(folder) / "index.csv").string();
  bool is_input = false;
  for (const std::string& i : o.records) is_input = is_input || cli::SameFile(index_path, i);
  if (is_input) {
    err << kProgram << "\"" << index_path << "\" is one of the records: index not written\n";
    return false;
  }
  return Emit(index_path, index, std::cout, err) && ok;
}

int RunMatch(const SuiteProgramOptions& o, std::ostream& out, std::ostream& err) {
  TargetSpectrum target;
  try {
    target = TargetSpectrum::Parse(o.target);
    target.CheckDamping(o.damping);
  } catch (const std::exception& e) {
    err << kProgram << DisplayMessage(e.what()) << '\n';
    return 2;
  }
  // Records that cannot be read or have no unit are left out (and named); with --rotd a pair
  // is left out whole.
  std::vector<SuiteRecord> records;
  std::vector<std::string> sources;
  std::size_t failed = 0;
  const std::size_t step = o.rotd ? 2 : 1;
  for (std::size_t i = 0; i < o.records.size(); i += step) {
    std::vector<LoadedRecord> group;
    for (std::size_t k = i; k < i + step; ++k) {
      const std::string& path = o.records[k];
      try {
        LoadedRecord r = Load(path, o);
        if (!GravityInUnit(r.scaled.unit))
          throw Error(
              "the file states no unit of acceleration, so it cannot be compared with "
              "a target: give one with --units");
        group.push_back(std::move(r));
      } catch (const std::bad_alloc&) {
        throw;
      } catch (const std::exception& e) {
        err << kProgram << DisplayMessage(RecordMessage(path, e)) << '\n';
      }
    }
    if (group.size() != step) {
      failed += step;
      continue;
    }
    for (std::size_t k = 0; k < step; ++k) {
      sources.push_back(o.records[i + k]);
      records.push_back(std::move(group[k].scaled));
    }
  }
  if (records.empty()) {
    err << kProgram << "no record could be used\n";
    return 1;
  }
  SuiteOptions so;
  so.structure_periods = o.structure_periods;
  so.damping = o.damping;
  so.range = o.range;
  so.method = o.method;
  so.target_pga = o.pga;
  so.lift = o.lift;
  so.rotd = o.rotd;
  so.select = o.select;
  so.factor_low = o.factor_low;
  so.factor_high = o.factor_high;
  so.threads = o.jobs;
  SuiteResult result;
  try {
    result = MatchSuite(target, records, so);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    err << kProgram << DisplayMessage(e.what()) << '\n';
    return 1;
  }
  SuiteReportInputs in;
  in.target = &target;
  in.result = &result;
  in.options = &so;
  in.failed_records = failed;
  for (const SuiteMember& m : result.members) in.units.push_back(UnitText(m.unit, o.scale));
  bool ok = Emit(o.output, SuiteReport(in), out, err);
  if (o.csv) ok = Emit(o.csv, SuiteCsv(in), out, err) && ok;
  if (o.spectra) ok = Emit(o.spectra, SuiteSpectraCsv(in), out, err) && ok;
  if (o.write_scaled) ok = WriteScaled(o, result, sources, err) && ok;
  return failed > 0 || !ok ? 1 : 0;
}

}  // namespace

int RunSuiteProgram(const SuiteProgramOptions& o, std::ostream& out, std::ostream& err) {
  switch (o.verb) {
    case SuiteVerb::kTarget:
      return RunTarget(o, out, err);
    case SuiteVerb::kMeasures:
      return RunMeasures(o, out, err);
    case SuiteVerb::kMatch:
      return RunMatch(o, out, err);
  }
  return 2;
}

}  // namespace nj
