// nj-sdof-spectrum's run over its records.
#include "spectrum_cli/spectrum_run.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "cli/program_exit.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/sample_scale.h"
#include "presentation/spectrum_csv.h"
#include "records/record_reader.h"
#include "spectra/rotd_spectrum.h"

namespace nj {
namespace {

// A failure that is not the reader's own refusal (which names the file already) is named
// after the record it happened to.
std::string RecordError(const std::string& path, const std::string& message) {
  return "Record file \"" + path + "\": " + message;
}

std::string NumberText(double v) {
  std::string s;
  AppendShortestNumber(s, v);
  return s;
}

struct LoadedRecord {
  std::vector<double> samples;  // scaled
  double dt = 0;
  AccelerationUnit unit = AccelerationUnit::kUnknown;
};

LoadedRecord Load(const std::string& path, const SpectrumProgramOptions& o) {
  Record record = ReadRecordFile(path);
  LoadedRecord r;
  if (record.dt) {
    if (o.dt && *o.dt != *record.dt)
      throw Error("the file states a time step of " + NumberText(*record.dt) + " s, not the " +
                  NumberText(*o.dt) + " s of --dt");
    r.dt = *record.dt;
  } else if (o.dt) {
    r.dt = *o.dt;
  } else {
    throw Error("the file states no time step: give one with --dt");
  }
  r.unit = record.unit != AccelerationUnit::kUnknown ? record.unit : o.units;
  r.samples = ScaleSamples(record.samples, o.scale);
  return r;
}

// The engine refuses a response beyond the range of a double; this guards the text itself.
template <typename Values>
void CheckFinite(const std::vector<Values>& values) {
  for (const Values& v : values) {
    const double* begin = reinterpret_cast<const double*>(&v);
    for (std::size_t i = 0; i < sizeof(Values) / sizeof(double); ++i)
      if (!std::isfinite(begin[i]))
        throw Error("its spectrum holds a value beyond the range of a double");
  }
}

// Where the CSV goes: standard output, checked at every write, or the file of --output,
// put in place only by Commit.
class CsvSink {
 public:
  CsvSink(const SpectrumProgramOptions& o, std::ostream& out) : out_(out) {
    if (o.output) file_ = std::make_unique<FileWriter>(*o.output);
  }
  void Write(std::string_view bytes) {
    if (file_) {
      file_->Write(bytes);
    } else {
      cli::WriteChecked(out_, bytes);
      cli::FlushChecked(out_);
    }
  }
  void Commit() {
    if (file_) file_->Commit();
  }

 private:
  std::ostream& out_;
  std::unique_ptr<FileWriter> file_;
};

// The rows of one job (a record, or a pair with --rotd). `doing` says what was being done
// when memory ran out.
std::string JobRows(const SpectrumProgramOptions& o, std::size_t job, SpectrumOptions& so,
                    std::string& current, std::string& doing) {
  const std::size_t step = o.rotd ? 2 : 1;
  const std::string& first = o.records[job * step];
  current = first;
  doing = "reading the record";
  LoadedRecord a = Load(first, o);
  so.dt = a.dt;
  std::string rows;
  const std::string unit = ScaledUnitText(UnitCsvText(a.unit), o.scale);
  if (!o.rotd) {
    doing = "its spectrum of " + std::to_string(a.samples.size()) + " samples";
    const Spectrum spectrum = ComputeSpectrum(a.samples, so);
    CheckFinite(spectrum.values);
    AppendSpectrumCsvRows(rows, first, unit, spectrum);
    return rows;
  }
  const std::string& second = o.records[job * step + 1];
  current = second;
  LoadedRecord b = Load(second, o);
  if (b.dt != a.dt)
    throw Error("its time step " + NumberText(b.dt) + " s differs from the " + NumberText(a.dt) +
                " s of \"" + first + "\", its pair");
  if (b.samples.size() != a.samples.size())
    throw Error("its " + std::to_string(b.samples.size()) + " samples differ from the " +
                std::to_string(a.samples.size()) + " of \"" + first + "\", its pair");
  if (b.unit != a.unit) throw Error("its unit differs from that of \"" + first + "\", its pair");
  current = first + "+" + second;
  doing = "the RotD spectrum of two components of " + std::to_string(a.samples.size()) + " samples";
  const RotDSpectrum spectrum = ComputeRotDSpectrum(a.samples, b.samples, so);
  CheckFinite(spectrum.values);
  AppendRotDCsvRows(rows, current, unit, spectrum);
  return rows;
}

}  // namespace

int RunSpectrumProgram(const SpectrumProgramOptions& o, std::ostream& out, std::ostream& err,
                       cli::ProgressStyle progress, std::chrono::milliseconds progress_after,
                       std::chrono::milliseconds progress_every) {
  const std::size_t jobs = o.records.size() / (o.rotd ? 2 : 1);
  cli::ProgressLine line(err, progress, "nj-sdof-spectrum", jobs, "records", progress_after,
                         progress_every);
  const auto fail = [&](const std::string& message) {
    line.Clear();
    err << "nj-sdof-spectrum: " << DisplayMessage(message) << '\n' << std::flush;
  };
  std::unique_ptr<CsvSink> sink;
  try {
    sink = std::make_unique<CsvSink>(o, out);
    sink->Write(o.rotd ? kRotDCsvHeader : kSpectrumCsvHeader);
  } catch (const std::exception& e) {
    fail(e.what());
    return cli::kExitFailed;
  }
  SpectrumOptions so;
  so.periods = o.periods;
  so.dampings = o.dampings;
  so.method = o.method;
  so.refinement = o.refinement;
  so.threads = o.jobs;
  bool failed = false, done = false;
  for (std::size_t job = 0; job < jobs; ++job) {
    std::string current, doing, rows;
    try {
      so.progress = [&](double f) { line.Show(job, f); };
      rows = JobRows(o, job, so, current, doing);
    } catch (const std::bad_alloc&) {
      fail(RecordError(current, cli::NotEnoughMemory(doing)));
      failed = true;
      continue;
    } catch (const std::exception& e) {
      const auto* refused = dynamic_cast<const RecordFileError*>(&e);
      fail(refused ? std::string(e.what()) : RecordError(current, e.what()));
      failed = true;
      continue;
    }
    try {
      line.Clear();
      sink->Write(rows);
    } catch (const std::bad_alloc&) {
      fail(cli::NotEnoughMemory("the CSV of --output"));
      return cli::kExitFailed;
    } catch (const std::exception& e) {
      fail(e.what());
      return cli::kExitFailed;
    }
    done = true;
    line.Show(job + 1, 0);
  }
  line.Clear();
  // With no record done an existing output file keeps what it held.
  if (done) {
    try {
      sink->Commit();
    } catch (const std::exception& e) {
      fail(e.what());
      return cli::kExitFailed;
    }
  }
  return failed ? cli::kExitFailed : cli::kExitDone;
}

}  // namespace nj
