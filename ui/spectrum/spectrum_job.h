// The spectrum computed off the window's thread: one job at a time per SpectrumJobs, started
// anew when the inputs change (the one before is cancelled and its result dropped), with its
// progress readable at any time and a cancellation that the engine notices between periods.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "presentation/spectrum_result.h"

namespace nj {

class SpectrumJobs : public QObject {
  Q_OBJECT

 public:
  explicit SpectrumJobs(QObject* parent = nullptr);
  ~SpectrumJobs() override;

  // Cancels the running job (its result is dropped) and starts computing this one.
  void Start(const SpectrumRecord& record, const SpectrumSettings& settings);
  // Cancels the running job; Finished reports it as cancelled.
  void Cancel();
  // Cancels the running job and drops it: no Finished for it.
  void Abandon();
  bool Running() const { return running_ != nullptr; }
  // Fraction done of the running job, 0 to 1.
  double Progress() const;
  // Waits for the running job to end (tests, benchmarks).
  void WaitForFinished();
  // Tests: a function every job calls on its thread before it computes (a gate that holds
  // it); returns the one before. Empty: none.
  using StartGate = std::function<void(const SpectrumSettings&)>;
  static StartGate SetStartGate(StartGate gate);
  // The gate now set (the window's other jobs call it too).
  static StartGate CurrentStartGate();

 signals:
  // A started job ended: its result, or null with an error message (empty when cancelled).
  void Finished(std::shared_ptr<const SpectrumResult> result, QString error);

 private:
  struct Job;
  std::shared_ptr<Job> running_;
};

}  // namespace nj
