// The suite's job on Qt Concurrent's pool; a cancelled job's result never reaches the window.
#include "ui/suite/suite_job.h"

#include <QtConcurrent>
#include <algorithm>
#include <exception>

#include "platform/error.h"
#include "ui/widgets/job_gate.h"
#include "ui/widgets/job_pool.h"

namespace nj {

// Does a suite's work on a pool thread and hands the result back to the thread that asked.
// RunSuiteJob reads the records in groups, turns them into members, matches them and gathers the
// failures by path. SuiteJobs runs it: each start makes a Job holding a cancel flag and a watcher,
// and running_ points to the current one. Cancelling is cooperative, so a replaced job moves to
// retired_ until its worker ends, and its finish is ignored because it is no longer running_.
SuiteJobOutput RunSuiteJob(const SuiteJobInput& in, const std::atomic<bool>* cancel) {
  SuiteJobOutput out;
  out.loaded = in.loaded;
  std::vector<SuiteRecord> records;
  // Reading is the first part of the progress, the match the rest.
  constexpr double kReading = 0.2;
  const auto& progress = in.options.progress;
  // With pairs, a pair with a record that cannot be used is left out whole, as the program does.
  const auto load = [&](const std::string& path) -> LoadedRecordPtr {
    auto it = out.loaded.find(path);
    if (it != out.loaded.end()) return it->second;
    try {
      return out.loaded
          .emplace(path, std::make_shared<const LoadedSuiteRecord>(
                             LoadSuiteRecord(path, in.inputs, true)))
          .first->second;
    } catch (const std::bad_alloc&) {
      // Caught before std::exception, its base, or running out of memory would be noted as a fault
      // of this one record.
      throw;
    } catch (const std::exception& error) {
      out.failed[path] = DisplayMessage(error);
      return nullptr;
    }
  };
  RecordGroupSteps steps;
  steps.cancelled = [cancel] { return cancel && cancel->load(); };
  if (progress)
    steps.progress = [&](std::size_t read) {
      progress(kReading * static_cast<double>(read) / in.paths.size());
    };
  // The group size is 2 with rotd, otherwise components raised to at least 1, so 0 also reads
  // records singly.
  const RecordGroups groups = LoadRecordGroups(
      in.paths, in.options.rotd ? 2 : static_cast<std::size_t>(std::max(1, in.options.components)),
      load, steps);
  if (groups.cancelled) return out;
  // A record that failed itself keeps its own reason.
  for (const std::string& path : groups.partners)
    if (!out.failed.count(path)) out.failed[path] = kPartnerFailed;
  for (const LoadedRecordPtr& loaded : groups.records) {
    const auto given = in.origins.find(loaded->path());
    records.push_back(SuiteMemberOf(*loaded, given != in.origins.end()
                                                 ? std::optional<SuiteOrigin>(given->second)
                                                 : std::nullopt));
    out.used.push_back(loaded->path());
  }
  // The records read and the failures still go back, though nothing was matched.
  if (!in.target || records.empty()) return out;
  SuiteOptions options = in.options;
  options.cancel = cancel;
  // The match fills what reading left: half way through, f = 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
  if (progress)
    options.progress = [&progress](double f) { progress(kReading + (1 - kReading) * f); };
  try {
    auto result = std::make_shared<SuiteResult>(MatchSuite(*in.target, records, options));
    // A record (pair) that could not be scaled is said in its row, as one that could not be read.
    for (const LeftOutMember& l : result->left_out)
      for (std::size_t k : l.records)
        if (k < out.used.size()) out.failed[out.used[k]] = DisplayMessage(l.message);
    if (!(cancel && cancel->load())) out.result = std::move(result);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    if (!(cancel && cancel->load())) out.error = QString::fromStdString(DisplayMessage(error));
  }
  return out;
}

struct SuiteJobs::Job {
  std::atomic<bool> cancel{false};
  QFutureWatcher<SuiteJobOutput> watcher;
};

SuiteJobs::SuiteJobs(QObject* parent) : QObject(parent) {}

SuiteJobs::~SuiteJobs() {
  // The worker reads the flag through a bare pointer into the Job, so the destructor waits for
  // each one.
  if (running_) retired_.push_back(running_);
  for (const auto& job : retired_) {
    job->cancel = true;
    job->watcher.waitForFinished();
  }
}

void SuiteJobs::Start(SuiteJobInput input) {
  std::erase_if(retired_, [](const auto& job) { return job->watcher.isFinished(); });
  if (running_) {
    running_->cancel = true;
    retired_.push_back(std::move(running_));
  }
  auto job = std::make_shared<Job>();
  running_ = job;
  connect(&job->watcher, &QFutureWatcher<SuiteJobOutput>::finished, this, [this, job] {
    if (running_ != job) return;
    // Cleared before the signal, so that a slot sees Running() false and may start the next job.
    running_.reset();
    emit Finished(std::make_shared<const SuiteJobOutput>(job->watcher.result()));
  });
  Job* raw = job.get();
  // Set after connecting, so that a quick job's finish is not missed.
  job->watcher.setFuture(QtConcurrent::run(JobPool(), [raw, input = std::move(input)] {
    WaitAtJobGate(&raw->cancel);
    return RunSuiteJob(input, &raw->cancel);
  }));
}

void SuiteJobs::Cancel() {
  if (!running_) return;
  running_->cancel = true;
  retired_.push_back(std::move(running_));
}

void SuiteJobs::WaitForFinished() {
  while (running_) {
    running_->watcher.waitForFinished();
    // Only the finished handler clears running_, and it needs the event loop; without this the
    // loop would never end.
    QCoreApplication::processEvents();
  }
}

}  // namespace nj
