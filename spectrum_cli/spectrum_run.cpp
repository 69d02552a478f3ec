// nj-sdof-spectrum's run over its records.
#include "spectrum_cli/spectrum_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/program_exit.h"
#include "platform/core_count.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/in_order_jobs.h"
#include "platform/shortest_number.h"
#include "presentation/spectrum_csv.h"
#include "presentation/suite_inputs.h"
#include "spectra/rotd_spectrum.h"
#include "spectrum_cli/inelastic_rows.h"

namespace nj {
namespace {

// The record's samples times --scale, its time step and unit, as the suite program takes them;
// the reader's extended-precision samples are let go once scaled. The notes of a --dt or
// --units the file contradicts go to `notes`, naming the file.
SuiteRecord Load(const std::string& path, const SpectrumProgramOptions& o,
                 std::vector<std::string>& notes) {
  SuiteInputOptions in;
  in.dt = o.dt;
  in.units = o.units;
  in.scale = o.scale;
  LoadedSuiteRecord r = LoadSuiteRecord(path, in, /*require_unit=*/false);
  for (const std::string& note : r.notes)
    notes.push_back("note: \"" + ShownText(path) + "\": " + note);
  return std::move(r.scaled);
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
  CsvSink(const SpectrumProgramOptions& o, cli::TextOutput& out) : out_(out) {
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
  cli::TextOutput& out_;
  std::unique_ptr<FileWriter> file_;
};

// The rows of one job (a record, or a pair with --rotd). `doing` says what was being done
// when memory ran out.
std::string JobRows(const SpectrumProgramOptions& o, std::size_t job, SpectrumOptions& so,
                    std::string& current, std::string& doing, std::vector<std::string>& notes) {
  const std::size_t step = o.rotd ? 2 : 1;
  const std::string& first = o.records[job * step];
  current = first;
  doing = "reading the record";
  SuiteRecord a = Load(first, o, notes);
  so.dt = a.dt;
  std::string rows;
  const std::string unit = ScaledUnitText(UnitCsvText(a.unit), o.scale);
  if (o.Inelastic()) {
    doing = "its inelastic spectra of " + std::to_string(a.samples.size()) + " samples";
    return InelasticRows(o, first, a, so);
  }
  if (!o.rotd) {
    doing = "its spectrum of " + std::to_string(a.samples.size()) + " samples";
    const Spectrum spectrum = ComputeSpectrum(a.samples, so);
    CheckFinite(spectrum.values);
    AppendSpectrumCsvRows(rows, first, unit, spectrum);
    return rows;
  }
  const std::string& second = o.records[job * step + 1];
  current = second;
  SuiteRecord b = Load(second, o, notes);
  if (b.dt != a.dt)
    throw Error("its time step " + ShortestNumberText(b.dt) + " s differs from the " +
                ShortestNumberText(a.dt) + " s of \"" + first + "\", its pair");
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

// What became of one job: its rows, or the message that names the record and what failed, or
// (when even the message could not be made) the exception itself, rethrown where the job is
// delivered.
struct JobOutcome {
  std::string rows;
  std::vector<std::string> notes;  // said before the rows or the error
  std::optional<std::string> error;
  std::exception_ptr fatal;
};

JobOutcome RunJob(const SpectrumProgramOptions& o, std::size_t job, SpectrumOptions so) {
  JobOutcome outcome;
  std::string current, doing;
  try {
    try {
      outcome.rows = JobRows(o, job, so, current, doing, outcome.notes);
    } catch (const std::bad_alloc&) {
      outcome.error = SuiteRecordMessage(current, Error(cli::NotEnoughMemory(doing)));
    } catch (const std::exception& e) {
      outcome.error = SuiteRecordMessage(current, e);
    }
  } catch (...) {
    outcome.fatal = std::current_exception();
  }
  return outcome;
}

// Records side by side: as many as there are threads, but never more threads than records;
// the threads left over go to each record's own spectrum. One record keeps them all.
struct Sharing {
  int records_at_once = 1;
  int threads_per_record = 0;  // 0: one per core
};

Sharing SharingOf(int jobs_option, std::size_t jobs) {
  const int threads = jobs_option > 0 ? jobs_option : static_cast<int>(CoreCount());
  Sharing sharing;
  sharing.records_at_once =
      static_cast<int>(std::min<std::size_t>(threads, std::max<std::size_t>(jobs, 1)));
  if (sharing.records_at_once > 1)
    sharing.threads_per_record = std::max(1, threads / sharing.records_at_once);
  else
    sharing.threads_per_record = jobs_option;
  return sharing;
}

// The engine's settings for every record; `threads` each, stopped through `stop`.
SpectrumOptions EngineOptions(const SpectrumProgramOptions& o, int threads,
                              std::atomic<bool>* stop) {
  SpectrumOptions so;
  so.periods = o.periods;
  so.dampings = o.dampings;
  so.method = o.method;
  so.refinement = o.refinement;
  so.threads = threads;
  so.cancel = stop;
  return so;
}

// One run over the records. Each job's outcome waits in its slot until it is delivered; the
// window bounds how many records are held at once. The fraction done of each job is kept for
// the progress line, which only the calling thread draws.
class SpectrumRun {
 public:
  SpectrumRun(const SpectrumProgramOptions& o, cli::TextOutput& out, cli::TextOutput& err,
              cli::ProgressStyle progress, std::chrono::milliseconds progress_after,
              std::chrono::milliseconds progress_every)
      : o_(o),
        out_(out),
        err_(err),
        jobs_(o.records.size() / (o.rotd ? 2 : 1)),
        line_(err, progress, "nj-sdof-spectrum", jobs_, "records", progress_after, progress_every) {
  }

  int Run() {
    if (!OpenSink()) return cli::kExitFailed;
    const Sharing sharing = SharingOf(o_.jobs, jobs_);
    engine_ = EngineOptions(o_, sharing.threads_per_record, &stop_);
    InOrderPlan plan;
    plan.jobs = jobs_;
    plan.threads = sharing.records_at_once;
    plan.window = 2 * static_cast<std::size_t>(sharing.records_at_once);
    slots_.resize(std::min(plan.window, jobs_));
    fraction_.reset(new std::atomic<double>[jobs_]());
    RunInOrder(
        plan, [this](std::size_t job) { Compute(job); },
        [this](std::size_t job) { return Deliver(job); }, [this] { ShowNext(); });
    if (status_ >= 0) return status_;
    line_.Clear();
    return Finish();
  }

 private:
  void Fail(const std::string& message) {
    line_.Clear();
    err_.Put("nj-sdof-spectrum: " + DisplayMessage(message) + '\n');
    err_.Flush();
  }

  // Where the CSV goes, and its header written; false (said) when that failed.
  bool OpenSink() {
    try {
      sink_ = std::make_unique<CsvSink>(o_, out_);
      sink_->Write(o_.Inelastic() ? InelasticHeader(o_)
                   : o_.rotd      ? std::string(kRotDCsvHeader)
                                  : std::string(kSpectrumCsvHeader));
    } catch (const std::exception& e) {
      Fail(e.what());
      return false;
    }
    return true;
  }

  void ShowNext() {
    const std::size_t d = delivered_.load();
    if (d < jobs_) line_.Show(d, fraction_[d].load());
  }

  // On any thread: the job's outcome into its slot.
  void Compute(std::size_t job) {
    SpectrumOptions job_options = engine_;
    job_options.progress = [this, job](double f) {
      fraction_[job].store(f);
      if (std::this_thread::get_id() == caller_) ShowNext();
    };
    slots_[job % slots_.size()] = RunJob(o_, job, std::move(job_options));
  }

  // On the calling thread, in the order of the jobs: the notes, then the error or the rows.
  // False when the output failed and the run ends.
  bool Deliver(std::size_t job) {
    JobOutcome outcome = std::move(slots_[job % slots_.size()]);
    slots_[job % slots_.size()] = JobOutcome();
    if (outcome.fatal) std::rethrow_exception(outcome.fatal);
    if (!outcome.notes.empty()) {
      line_.Clear();
      for (const std::string& note : outcome.notes) err_.Put("nj-sdof-spectrum: " + note + '\n');
      err_.Flush();
    }
    if (outcome.error) {
      Fail(*outcome.error);
      failed_ = true;
    } else if (!WriteRows(outcome.rows)) {
      stop_ = true;
      return false;
    }
    delivered_ = job + 1;
    line_.Show(job + 1, 0);
    return true;
  }

  // False (said, and the status set) when the rows could not be written.
  bool WriteRows(const std::string& rows) {
    try {
      line_.Clear();
      sink_->Write(rows);
    } catch (const std::bad_alloc&) {
      Fail(cli::NotEnoughMemory("the CSV of --output"));
      status_ = cli::kExitFailed;
      return false;
    } catch (const std::exception& e) {
      Fail(e.what());
      status_ = cli::kExitFailed;
      return false;
    }
    done_ = true;
    return true;
  }

  int Finish() {
    // With no record done an existing output file keeps what it held.
    if (done_) {
      try {
        sink_->Commit();
      } catch (const std::exception& e) {
        Fail(e.what());
        return cli::kExitFailed;
      }
    }
    return failed_ ? cli::kExitFailed : cli::kExitDone;
  }

  const SpectrumProgramOptions& o_;
  cli::TextOutput& out_;
  cli::TextOutput& err_;
  const std::size_t jobs_;
  cli::ProgressLine line_;
  std::unique_ptr<CsvSink> sink_;
  SpectrumOptions engine_;
  // A write that fails stops the records being computed at their next report.
  std::atomic<bool> stop_{false};
  std::vector<JobOutcome> slots_;
  std::unique_ptr<std::atomic<double>[]> fraction_;
  std::atomic<std::size_t> delivered_{0};
  const std::thread::id caller_ = std::this_thread::get_id();
  bool failed_ = false, done_ = false;
  int status_ = -1;  // set when the output fails and the run ends
};

}  // namespace

int RunSpectrumProgram(const SpectrumProgramOptions& o, cli::TextOutput& out, cli::TextOutput& err,
                       cli::ProgressStyle progress, std::chrono::milliseconds progress_after,
                       std::chrono::milliseconds progress_every) {
  return SpectrumRun(o, out, err, progress, progress_after, progress_every).Run();
}

}  // namespace nj
