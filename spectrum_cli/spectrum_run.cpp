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

}  // namespace

int RunSpectrumProgram(const SpectrumProgramOptions& o, cli::TextOutput& out, cli::TextOutput& err,
                       cli::ProgressStyle progress, std::chrono::milliseconds progress_after,
                       std::chrono::milliseconds progress_every) {
  const std::size_t jobs = o.records.size() / (o.rotd ? 2 : 1);
  cli::ProgressLine line(err, progress, "nj-sdof-spectrum", jobs, "records", progress_after,
                         progress_every);
  const auto fail = [&](const std::string& message) {
    line.Clear();
    err.Put("nj-sdof-spectrum: " + DisplayMessage(message) + '\n');
    err.Flush();
  };
  std::unique_ptr<CsvSink> sink;
  try {
    sink = std::make_unique<CsvSink>(o, out);
    sink->Write(o.Inelastic() ? InelasticHeader(o)
                : o.rotd      ? std::string(kRotDCsvHeader)
                              : std::string(kSpectrumCsvHeader));
  } catch (const std::exception& e) {
    fail(e.what());
    return cli::kExitFailed;
  }
  const Sharing sharing = SharingOf(o.jobs, jobs);
  SpectrumOptions so;
  so.periods = o.periods;
  so.dampings = o.dampings;
  so.method = o.method;
  so.refinement = o.refinement;
  so.threads = sharing.threads_per_record;
  // A write that fails stops the records being computed at their next report.
  std::atomic<bool> stop{false};
  so.cancel = &stop;

  // Each job's outcome waits in its slot until it is delivered; the window bounds how many
  // records are held at once. The fraction done of each job is kept for the progress line,
  // which only the calling thread draws.
  const std::size_t window = 2 * static_cast<std::size_t>(sharing.records_at_once);
  std::vector<JobOutcome> slots(std::min(window, jobs));
  std::unique_ptr<std::atomic<double>[]> fraction(new std::atomic<double>[jobs]());
  std::atomic<std::size_t> delivered{0};
  const std::thread::id caller = std::this_thread::get_id();
  const auto show_next = [&] {
    const std::size_t d = delivered.load();
    if (d < jobs) line.Show(d, fraction[d].load());
  };

  bool failed = false, done = false;
  int status = -1;  // set when the output fails and the run ends
  InOrderPlan plan;
  plan.jobs = jobs;
  plan.threads = sharing.records_at_once;
  plan.window = window;
  const auto run = [&](std::size_t job) {
    SpectrumOptions job_options = so;
    job_options.progress = [&, job](double f) {
      fraction[job].store(f);
      if (std::this_thread::get_id() == caller) show_next();
    };
    slots[job % slots.size()] = RunJob(o, job, std::move(job_options));
  };
  const auto deliver = [&](std::size_t job) {
    JobOutcome outcome = std::move(slots[job % slots.size()]);
    slots[job % slots.size()] = JobOutcome();
    if (outcome.fatal) std::rethrow_exception(outcome.fatal);
    if (!outcome.notes.empty()) {
      line.Clear();
      for (const std::string& note : outcome.notes) err.Put("nj-sdof-spectrum: " + note + '\n');
      err.Flush();
    }
    if (outcome.error) {
      fail(*outcome.error);
      failed = true;
    } else {
      try {
        line.Clear();
        sink->Write(outcome.rows);
      } catch (const std::bad_alloc&) {
        fail(cli::NotEnoughMemory("the CSV of --output"));
        status = cli::kExitFailed;
      } catch (const std::exception& e) {
        fail(e.what());
        status = cli::kExitFailed;
      }
      if (status >= 0) {
        stop = true;
        return false;
      }
      done = true;
    }
    delivered = job + 1;
    line.Show(job + 1, 0);
    return true;
  };
  RunInOrder(plan, run, deliver, show_next);
  if (status >= 0) return status;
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
