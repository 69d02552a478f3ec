// nj-sdof-spectrum's run over its records.
#include "spectrum_cli/spectrum_run.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/sample_scale.h"
#include "presentation/spectrum_csv.h"
#include "records/record_reader.h"
#include "spectra/rotd_spectrum.h"

namespace nj {
namespace {

using Clock = std::chrono::steady_clock;

// "3/10 records, about 12 s left" on one line of the terminal, redrawn in place.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool enabled, std::size_t total, std::chrono::milliseconds after)
      : err_(err), enabled_(enabled), total_(total), after_(after) {}

  void Show(std::size_t done, double fraction_of_next) {
    if (!enabled_) return;
    const auto now = Clock::now();
    if (now - start_ < after_) return;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const double done_share = (static_cast<double>(done) + fraction_of_next) / total_;
    std::string line = "\r" + std::to_string(done) + "/" + std::to_string(total_) + " records";
    if (done_share > 0)
      line +=
          ", about " +
          std::to_string(static_cast<long>(std::ceil(elapsed * (1 - done_share) / done_share))) +
          " s left";
    err_ << line << "\x1b[K" << std::flush;
    shown_ = true;
  }

  // Clears the line before any other text goes to the error stream, and at the end.
  void Clear() {
    if (!shown_) return;
    err_ << "\r\x1b[K" << std::flush;
    shown_ = false;
  }

 private:
  std::ostream& err_;
  bool enabled_;
  std::size_t total_;
  std::chrono::milliseconds after_;
  Clock::time_point start_ = Clock::now();
  bool shown_ = false;
};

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

}  // namespace

int RunSpectrumProgram(const SpectrumProgramOptions& o, std::ostream& out, std::ostream& err,
                       bool progress, std::chrono::milliseconds progress_after) {
  const std::size_t step = o.rotd ? 2 : 1;
  const std::size_t jobs = o.records.size() / step;
  ProgressLine line(err, progress, jobs, progress_after);
  std::string csv(o.rotd ? kRotDCsvHeader : kSpectrumCsvHeader);
  if (!o.output) {
    out << csv << std::flush;
    csv.clear();
  }
  SpectrumOptions so;
  so.periods = o.periods;
  so.dampings = o.dampings;
  so.method = o.method;
  so.refinement = o.refinement;
  so.threads = o.jobs;
  bool failed = false;
  for (std::size_t job = 0; job < jobs; ++job) {
    const std::string& first = o.records[job * step];
    std::string current = first;
    std::string rows;
    try {
      so.progress = [&](double f) { line.Show(job, f); };
      LoadedRecord a = Load(first, o);
      so.dt = a.dt;
      if (!o.rotd) {
        AppendSpectrumCsvRows(rows, first, UnitCsvText(a.unit), ComputeSpectrum(a.samples, so));
      } else {
        const std::string& second = o.records[job * step + 1];
        current = second;
        LoadedRecord b = Load(second, o);
        if (b.dt != a.dt)
          throw Error("its time step " + NumberText(b.dt) + " s differs from the " +
                      NumberText(a.dt) + " s of \"" + first + "\", its pair");
        if (b.samples.size() != a.samples.size())
          throw Error("its " + std::to_string(b.samples.size()) + " samples differ from the " +
                      std::to_string(a.samples.size()) + " of \"" + first + "\", its pair");
        if (b.unit != a.unit)
          throw Error("its unit differs from that of \"" + first + "\", its pair");
        current = first + "+" + second;
        AppendRotDCsvRows(rows, current, UnitCsvText(a.unit),
                          ComputeRotDSpectrum(a.samples, b.samples, so));
      }
    } catch (const std::exception& e) {
      line.Clear();
      const auto* refused = dynamic_cast<const RecordFileError*>(&e);
      err << "nj-sdof-spectrum: "
          << DisplayMessage(refused ? std::string(e.what()) : RecordError(current, e.what()))
          << '\n';
      failed = true;
      continue;
    }
    if (o.output) {
      csv += rows;
    } else {
      line.Clear();
      out << rows << std::flush;
    }
    line.Show(job + 1, 0);
  }
  line.Clear();
  if (o.output) {
    try {
      WriteWholeFile(*o.output, csv);
    } catch (const std::exception& e) {
      err << "nj-sdof-spectrum: " << DisplayMessage(e.what()) << '\n';
      return 1;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace nj
