// The suite matched off the window's thread: the records not yet read are read, then the suite
// is matched by the suite engine (the one nj-sdof-suite uses). One job at a time: starting one
// cancels the one before and drops its result.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design/target_spectrum.h"
#include "presentation/suite_inputs.h"
#include "suite/suite_match.h"

namespace nj {

using LoadedRecords = std::map<std::string, std::shared_ptr<const LoadedSuiteRecord>>;

struct SuiteJobInput {
  std::shared_ptr<const TargetSpectrum> target;
  SuiteOptions options;
  SuiteInputOptions inputs;
  std::vector<std::string> paths;  // the records of the suite, in order
  // Origins given for records (the artificial tick); the others' are their files'.
  std::map<std::string, SuiteOrigin> origins;
  LoadedRecords loaded;  // records read before (by path)
};

struct SuiteJobOutput {
  std::shared_ptr<const SuiteResult> result;  // null when not matched
  QString error;                              // why not; empty when cancelled
  LoadedRecords loaded;                       // every record read, old and new
  std::map<std::string, std::string> failed;  // path: why it could not be used
  std::vector<std::string> used;              // the paths matched, in order
};

// The text of SuiteJobOutput::failed for a record whose pair partner could not be used.
inline constexpr const char* kPartnerFailed = "(partner)";

// The job's work (blocking). With `options.rotd` the paths are taken in pairs (with
// `options.components` in twos or threes) and a group with a record that cannot be used is left
// out whole; an incomplete last group is left out. Each record's origin, event and station are
// its file's, unless `origins` names it. `options.progress`
// (when set) hears the reading and the match as one fraction.
SuiteJobOutput RunSuiteJob(const SuiteJobInput& input, const std::atomic<bool>* cancel);

class SuiteJobs : public QObject {
  Q_OBJECT

 public:
  explicit SuiteJobs(QObject* parent = nullptr);
  ~SuiteJobs() override;

  void Start(SuiteJobInput input);
  // Drops the running job (its result never arrives).
  void Cancel();
  bool Running() const { return running_ != nullptr; }
  void WaitForFinished();

 signals:
  void Finished(std::shared_ptr<const SuiteJobOutput> output);

 private:
  struct Job;
  std::shared_ptr<Job> running_;
  // Cancelled jobs still running: kept until they end.
  std::vector<std::shared_ptr<Job>> retired_;
};

}  // namespace nj
