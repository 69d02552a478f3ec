// The suite's job on Qt Concurrent's pool; a cancelled job's result never reaches the window.
#include "ui/suite_job.h"

#include <QtConcurrent>
#include <exception>

#include "platform/error.h"

namespace nj {

// Works on a copy of the loaded map, so records already loaded are reused and new ones go back in
// the output. A cancelled run returns early with result and error unset.
SuiteJobOutput RunSuiteJob(const SuiteJobInput& in, const std::atomic<bool>* cancel) {
  SuiteJobOutput out;
  out.loaded = in.loaded;
  std::vector<SuiteRecord> records;
  for (const std::string& path : in.paths) {
    if (cancel && cancel->load()) return out;
    auto it = out.loaded.find(path);
    if (it == out.loaded.end()) {
      try {
        it = out.loaded
                 .emplace(path, std::make_shared<const LoadedSuiteRecord>(
                                    LoadSuiteRecord(path, in.inputs, true)))
                 .first;
      } catch (const std::bad_alloc&) {
        throw;
      } catch (const std::exception& error) {
        // A path that fails is skipped and not added to loaded. With paths a, b, c and b failing,
        // used is {a, c}, so records[1] still matches used[1].
        out.failed[path] = DisplayMessage(error);
        continue;
      }
    }
    records.push_back(it->second->scaled);
    out.used.push_back(path);
  }
  if (!in.target || records.empty()) return out;
  SuiteOptions options = in.options;
  options.cancel = cancel;
  try {
    auto result = std::make_shared<SuiteResult>(MatchSuite(*in.target, records, options));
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
  if (running_) retired_.push_back(running_);
  for (const auto& job : retired_) {
    // The flag goes up before the wait, so the worker can stop at its next check; the worker reads
    // it through a raw Job pointer.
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
  // Connected before setFuture, so a job that ends quickly is still reported.
  connect(&job->watcher, &QFutureWatcher<SuiteJobOutput>::finished, this, [this, job] {
    // Start has already replaced running_ when an older job's signal arrives, so its output is
    // dropped here.
    if (running_ != job) return;
    // Cleared before the emit, so a slot may call Start without retiring this job.
    running_.reset();
    emit Finished(std::make_shared<const SuiteJobOutput>(job->watcher.result()));
  });
  Job* raw = job.get();
  job->watcher.setFuture(QtConcurrent::run(
      [raw, input = std::move(input)] { return RunSuiteJob(input, &raw->cancel); }));
}

void SuiteJobs::WaitForFinished() {
  while (running_) {
    running_->watcher.waitForFinished();
    // running_ is cleared only in the finished handler, which needs the event loop to run.
    QCoreApplication::processEvents();
  }
}

}  // namespace nj
