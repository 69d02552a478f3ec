// Spectrum jobs on Qt's thread pool. A job's task owns everything it reads (the samples are
// shared, immutable), so a replaced or abandoned job runs on safely to its next cancellation
// check and its result is simply dropped.
#include "ui/spectrum/spectrum_job.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "ui/spectrum/spectrum_texts.h"
#include "ui/widgets/job_gate.h"
#include "ui/widgets/job_pool.h"

namespace nj {

struct SpectrumJobs::Job {
  std::atomic<bool> cancel{false};
  std::atomic<double> progress{0};
  QFutureWatcher<void>* watcher = nullptr;  // owned by SpectrumJobs until the job ends
  std::shared_ptr<const SpectrumResult> result;
  QString error;
};

namespace {

SpectrumJobs::StartGate& Gate() {
  static SpectrumJobs::StartGate gate;
  return gate;
}

}  // namespace

SpectrumJobs::StartGate SpectrumJobs::SetStartGate(StartGate gate) {
  std::swap(Gate(), gate);
  return gate;
}

SpectrumJobs::StartGate SpectrumJobs::CurrentStartGate() { return Gate(); }

SpectrumJobs::SpectrumJobs(QObject* parent) : QObject(parent) {}

SpectrumJobs::~SpectrumJobs() { Abandon(); }

void SpectrumJobs::Abandon() {
  if (!running_) return;
  running_->cancel = true;
  // Deleting the watcher drops the connection (and with it the job's last owner but the task).
  delete running_->watcher;
  running_.reset();
}

void SpectrumJobs::Start(const SpectrumRecord& record, const SpectrumSettings& settings) {
  Abandon();
  auto job = std::make_shared<Job>();
  job->watcher = new QFutureWatcher<void>(this);
  running_ = job;
  connect(job->watcher, &QFutureWatcher<void>::finished, this, [this, job] {
    job->watcher->deleteLater();
    running_.reset();
    emit Finished(job->result, job->error);
  });
  // The task owns the job until it ends, also when the job has been abandoned.
  job->watcher->setFuture(QtConcurrent::run(JobPool(), [job, record, settings, gate = Gate()] {
    WaitAtJobGate(&job->cancel);
    try {
      if (gate) gate(settings);
      job->result = ComputeSpectrumResult(
          record, settings, [&job = *job](double done) { job.progress = done; }, &job->cancel);
    } catch (const std::exception& error) {
      job->error = QString::fromUtf8(error.what());
    } catch (...) {
      job->error = QString::fromUtf8(spectrum_texts::kUnknownError);
    }
  }));
}

void SpectrumJobs::Cancel() {
  if (running_) running_->cancel = true;
}

double SpectrumJobs::Progress() const { return running_ ? running_->progress.load() : 0.0; }

void SpectrumJobs::WaitForFinished() {
  if (running_) running_->watcher->waitForFinished();
}

}  // namespace nj
