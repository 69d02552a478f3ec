// Generated and matched records for the suite window: 生成人工波 Generate artificial…
// (synthesis/artificial_record.h) and 谱匹配 Match to target… (synthesis/record_adjustment.h),
// run off the window's thread one record after another (progress by records, cancel between
// them). Each new record is written as a PEER file in g stating its origin and its achieved
// errors, joins the suite marked 人工 artificial or 调整 adjusted, and a matched record's
// original stays in the suite, unticked, beside it.
#pragma once

#include <QDialog>
#include <QDoubleSpinBox>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QObject>
#include <QProgressDialog>
#include <QSpinBox>
#include <QStringList>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "synthesis/artificial_record.h"
#include "synthesis/record_adjustment.h"
#include "ui/suite/suite_table.h"

class QCustomPlot;

namespace nj {

// What the synthesis takes from the suite it works for, and gives back: the suite window
// implements it; the synthesis knows no window.
class SynthesisSuite {
 public:
  virtual const std::shared_ptr<const TargetSpectrum>& Target() const = 0;
  virtual const std::vector<SuiteEntry>& Entries() const = 0;
  virtual std::vector<SuiteOrigin> EntryOrigins() const = 0;
  virtual void AddRecords(const QStringList& paths) = 0;
  virtual void SetTicked(std::size_t row, bool ticked) = 0;

 protected:
  ~SynthesisSuite() = default;
};

struct GenerateRequest {
  int count = 2;
  std::uint64_t seed = 1;
  ArtificialSettings settings;
  std::string folder;  // where the records are written
};

// The origin note a generated or matched record's file states.
std::string ArtificialNote(const TargetSpectrum& target, std::uint64_t seed,
                           const MatchOutcome& match);
std::string AdjustedNote(const std::string& source, const TargetSpectrum& target,
                         const MatchOutcome& match);

// The dialog of 生成人工波 Generate artificial…: count, seed, duration, dt, tolerances and the
// folder, with the envelope drawn small.
class GenerateDialog : public QDialog {
  Q_OBJECT

 public:
  explicit GenerateDialog(QWidget* parent, const QString& folder);
  GenerateRequest Request() const;

  QSpinBox *CountBox, *SeedBox;
  QDoubleSpinBox *DurationBox, *DtBox, *ToleranceBox, *MeanToleranceBox;
  QLineEdit* FolderEdit;
  QCustomPlot* EnvelopePlot;

 private:
  void DrawEnvelope();
};

class SuiteSynthesis : public QObject {
  Q_OBJECT

 public:
  // `window` parents the dialogs and the progress; `suite` is its suite.
  SuiteSynthesis(QWidget& window, SynthesisSuite& suite);
  ~SuiteSynthesis() override;

  // Asks with the dialog, then generates.
  void GenerateWithDialog();
  // Generates `request.count` records for the suite's target.
  void Generate(const GenerateRequest& request);
  // Matches the ticked records (or those given) to the suite's target.
  void MatchTicked();
  void Match(const std::vector<std::string>& paths);
  void Cancel() { cancel_ = true; }
  bool Busy() const { return watcher_ != nullptr; }
  // Records done of the running job, and its total.
  int Done() const { return done_; }
  int Total() const { return total_; }
  // What the last job said (errors, records not reaching the tolerance), empty when nothing.
  const QString& Note() const { return note_; }

 signals:
  void Finished();

 private:
  struct Made {
    std::string path;
    bool adjusted = false;
    std::string source;  // the original of an adjusted record
    std::string note;    // the origin note
  };
  void Run(std::function<void()> work, int total);
  void Join();

  QWidget& window_;
  SynthesisSuite& suite_;
  QFutureWatcher<void>* watcher_ = nullptr;
  QProgressDialog* progress_ = nullptr;
  std::atomic<bool> cancel_{false};
  std::atomic<int> done_{0};
  int total_ = 0;
  std::vector<Made> made_;
  std::vector<std::string> errors_;
  QString note_;
};

}  // namespace nj
