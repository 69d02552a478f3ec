// The record processing window: the record last opened or imported, raw and processed, as
// ground acceleration, velocity, displacement and Fourier amplitude spectrum (log axes)
// overlaid, with the processing engine's settings and the figures the program reports. It
// recomputes as the settings change, off the window's thread (the job before is dropped).
//
// It knows nothing of the main window: the owner hands it the record (SetRecord) and takes the
// processed one from the Applied signal.
#pragma once

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "presentation/processing_view.h"
#include "records/record_writer.h"

class QHBoxLayout;
class QMenu;

namespace nj {

class ProcessingWindow : public QWidget {
  Q_OBJECT

 public:
  ProcessingWindow();
  ~ProcessingWindow() override;

  // The record as read (its unit may be unknown), its path as given, and its time step (s).
  void SetRecord(std::shared_ptr<const Record> record, const std::string& path, double dt);
  // Reads the fields and starts computing when they read; otherwise says why.
  void Refresh();

  // The processed record in the unit the window gives it (the record's, or the one chosen for
  // a record of unknown unit); null when none is computed.
  std::shared_ptr<const Record> ProcessedRecord() const;
  AccelerationUnit Unit() const;
  const std::shared_ptr<const ProcessingView>& View() const { return view_; }
  bool Busy() const { return running_ != nullptr; }
  QString Note() const { return NoteLabel->text(); }
  QString ProposedName() const;

  void Apply();
  // Exports; each raises its error.
  void ExportRecord(const QString& path, RecordFileFormat format);
  void ExportFigures(const QString& path, const QString& kind);  // "png", "svg" or "pdf"

  QCheckBox* DemeanBox;
  QLineEdit *TaperEdit, *PadEdit, *HighpassEdit, *LowpassEdit, *OrderEdit;
  QComboBox* BaselineBox;
  QCheckBox* StripPadsBox;
  QComboBox* UnitBox;
  QComboBox* ExportUnitBox;
  QCustomPlot *AccelerationPlot, *VelocityPlot, *DisplacementPlot, *FourierPlot;
  QWidget* Figures;  // the four plots
  QLabel* FiguresLabel;
  QLabel* NoteLabel;
  QPushButton* ApplyButton;
  QToolButton* ExportButton;

 signals:
  // 应用 Apply: the processed record and the name it goes by.
  void Applied(std::shared_ptr<const Record> record, const QString& name);
  // A unit chosen for a record whose file states none (its path as given).
  void UnitGiven(const QString& path, AccelerationUnit unit);

 private:
  struct Job;
  // The constructor's parts: the fields in their tab order, the rows they are laid out in,
  // the export menu's two groups, and what the fields are connected to.
  void BuildSettingsFields();
  QHBoxLayout* BuildSettingsRow();
  void BuildFigures();
  void BuildBottomFields();
  void AddRecordExports(QMenu& menu);
  void AddFigureExports(QMenu& menu);
  QHBoxLayout* BuildBottomRow();
  void ConnectFields();

  ProcessingTexts ReadTexts() const;
  void Show();
  void SetNote(const QString& note);

  std::shared_ptr<const Record> record_;
  std::string path_;
  double dt_ = 0;
  std::shared_ptr<const ProcessingView> view_;
  std::shared_ptr<Job> running_;
};

}  // namespace nj
