// The suite window's screening view: nj-sdof-suite match --select K over a folder of candidate
// records (or the records added to the suite), at the suite window's settings, run off the
// window's thread with progress and cancel. Every candidate is listed with its own factor, MSE
// of ln PSA at that factor and whether the factor lies within the factor limits, ranked by MSE
// (those within the limits first), the K chosen marked. "采用 Use chosen" makes the chosen K the
// suite.
//
// It knows nothing of the window that opens it: the owner hands over the suite's settings and
// records whenever they change (SetSuite), and takes the chosen records from UseChosenPaths.
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/suite/suite_job.h"

namespace nj {

// What the screening takes from the suite it screens for.
struct ScreeningSuite {
  // The suite's settings as a job's input without the records; null with the reason in `note`.
  std::optional<SuiteJobInput> settings;
  QString note;
  // The records added to the suite (ticked or not), in their order.
  std::vector<std::string> added;
  // The factor limits as typed ("0.25–4"), for the note.
  QString factor_limits;
};

class SuiteScreening : public QDialog {
  Q_OBJECT

 public:
  explicit SuiteScreening(QWidget* parent = nullptr);
  ~SuiteScreening() override;

  // The candidates: every file of the folder (not its sub-folders) in name order, or the
  // records added to the suite (ticked or not) in their order.
  void SetSuite(ScreeningSuite suite);
  void SetFolder(const QString& folder);
  void SetAddedRecords();
  const std::vector<std::string>& Candidates() const { return candidates_; }

  // Starts the screening (off the window's thread); Cancel() stops it.
  void Start();
  void Cancel();
  bool Running() const { return running_ != nullptr; }
  void WaitForFinished();

  // The last screening's result; null before one.
  const SuiteResult* Result() const { return output_ ? output_->result.get() : nullptr; }
  // The paths of the chosen members' records, in the order given.
  std::vector<std::string> ChosenPaths() const;
  // Puts the chosen into the suite: emits UseChosenPaths.
  void UseChosen();
  QString Note() const { return NoteLabel->text(); }

  QPushButton* FolderButton;
  QPushButton* AddedButton;
  QLabel* SourceLabel;
  QSpinBox* CountBox;
  QPushButton* RunButton;
  QPushButton* CancelButton;
  QPushButton* UseButton;
  QProgressBar* Progress;
  QTableWidget* Table;
  QLabel* NoteLabel;

 signals:
  // The chosen members' records (ChosenPaths()): the suite is to be these.
  void UseChosenPaths(const std::vector<std::string>& paths);

 private:
  struct Job;
  void Finish(std::shared_ptr<const SuiteJobOutput> output);
  void FillTable();
  void UpdateButtons();

  ScreeningSuite suite_;
  std::vector<std::string> candidates_;
  QString limits_;  // the factor limits of the last screening, as typed
  std::shared_ptr<Job> running_;
  std::vector<std::shared_ptr<Job>> retired_;
  std::shared_ptr<const SuiteJobOutput> output_;
  QTimer poll_;
};

}  // namespace nj
