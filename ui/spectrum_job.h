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
#include <string>
#include <vector>

#include "presentation/spectrum_inputs.h"
#include "spectra/spectrum.h"

namespace nj {

// The record the window's spectrum belongs to: the samples of the last successful import or
// open, as the import scaled them.
struct SpectrumRecord {
  std::string path;           // as given: "GM1.TXT" for the import button, the opened file's path
  std::string absolute_path;  // where to read the file again for another amplification factor
  std::string unit;           // "g", "cm/s^2", "m/s^2", or empty when unknown
  double import_scale = 0;    // the amplification factor the import scaled `samples` by
  std::shared_ptr<const std::vector<double>> samples;
};

// A computed spectrum and exactly what it was computed from.
struct SpectrumResult {
  SpectrumRecord record;  // samples: the ones the spectrum was computed on
  SpectrumSettings settings;
  Spectrum spectrum;  // exact method, refinement on

  const SpectrumValues& At(std::size_t damping, std::size_t period) const {
    return spectrum.At(damping, period);
  }
};

// The samples a spectrum of `settings` is computed on: the import's when the amplification
// factor is the import's, otherwise the record read again and scaled as the import scales.
std::shared_ptr<const std::vector<double>> SamplesFor(const SpectrumRecord& record, double scale);

// Computes the whole spectrum (blocking; the jobs' work). Returns null when cancelled; raises
// the reading's or the engine's errors.
std::shared_ptr<const SpectrumResult> ComputeSpectrumResult(
    const SpectrumRecord& record, const SpectrumSettings& settings,
    const std::function<void(double)>& progress, const std::atomic<bool>* cancel);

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

 signals:
  // A started job ended: its result, or null with an error message (empty when cancelled).
  void Finished(std::shared_ptr<const SpectrumResult> result, QString error);

 private:
  struct Job;
  std::shared_ptr<Job> running_;
};

}  // namespace nj
