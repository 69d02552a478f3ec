// The suite window: records added (menu, drag and drop of files, a folder), matched to a target
// spectrum off the window's thread by the suite engine that nj-sdof-suite match uses, drawn
// scaled with their mean, its one-sigma band and the principal periods, and tabled with each
// record's factor, scaled PGA, MSE, effective duration and ratios, and the code's checks.
// Unticking a record leaves it out of the suite; the table and chart follow. Exports: the table
// as match --csv writes it, the spectra as --spectra writes them, the chart (PNG, SVG, PDF),
// the scaled records as --write-scaled writes them (the folder made when it is not there), and
// the PDF report for the calculation book. 文件 File: the suite saved and opened again as a
// suite file (.njsuite, the form nj-sdof-suite match --save-suite and --suite use), recent
// suites; a suite file dropped on the window opens.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/target_spectrum.h"
#include "presentation/scaled_records.h"
#include "presentation/suite_file.h"
#include "ui/suite/suite_job.h"
#include "ui/suite/suite_plot.h"
#include "ui/suite/suite_synthesis.h"
#include "ui/suite/suite_table.h"

class QHBoxLayout;

namespace nj {

class TargetDialog;
class TargetShare;
class SuiteScreening;
struct SuiteReportTable;

class SuiteWindow : public QWidget, public SynthesisSuite {
  Q_OBJECT

 signals:
  // Records read for a match, each once (again when the dt, unit or scale they were read with
  // changes): an owner may offer them to other windows.
  void RecordsRead(const std::vector<LoadedRecordPtr>& records);

 public:
  // The records read so far (with the dt, unit and scale of the fields now), by path.
  const LoadedRecords& ReadRecords() const { return loaded_; }
  explicit SuiteWindow(QWidget* parent = nullptr);
  ~SuiteWindow() override;

  void SetTarget(std::shared_ptr<const TargetSpectrum> target);
  const std::shared_ptr<const TargetSpectrum>& Target() const override { return target_; }
  // What the target dialog's OK does: sets the target and shares it.
  void ChooseTarget(std::shared_ptr<const TargetSpectrum> target);
  // The target shared with other windows: a target chosen here is shared, one chosen there
  // replaces this window's; the shared one is taken now when this window has none.
  void ShareTargets(TargetShare& targets);
  // Adds record files (a path already in the suite is not added twice), then matches again.
  void AddRecords(const QStringList& paths) override;
  // Adds every file of the folder (not its sub-folders), in name order.
  void AddFolder(const QString& folder);
  void SetTicked(std::size_t row, bool ticked) override;
  // The artificial tick of a record (for files that do not say): ticked, artificial; unticked,
  // recorded when its file says artificial, otherwise as its file says.
  void SetArtificial(std::size_t row, bool artificial);
  const std::vector<SuiteEntry>& Entries() const override { return entries_; }
  // Each entry's origin as matched (given, or its file's once read).
  std::vector<SuiteOrigin> EntryOrigins() const override;

  // Reads the settings and matches the ticked records again (off the window's thread).
  void Refresh();
  bool Busy() const { return jobs_.Running(); }
  // Waits for the running match (tests, benchmarks, screenshots).
  void WaitForFinished() { jobs_.WaitForFinished(); }

  // The last match; null before one.
  const SuiteResult* Result() const { return output_ ? output_->result.get() : nullptr; }
  const std::vector<std::string>& UsedPaths() const;
  QString Note() const { return NoteLabel->text(); }
  // What --csv and --spectra write for this suite (empty without a match).
  std::string CsvText() const;
  std::string SpectraCsvText() const;
  // The settings in the program's terms, one line (for the report and the window's title).
  QString SettingsText() const;
  // The chart's title: suite, quantity, damping, target.
  QString ChartTitle() const;
  // A member's file name ("a.AT2+b.AT2" for a pair).
  QString MemberLabel(const SuiteMember& member) const;

  // The screening view (--select over a folder of candidates or the records added); made on
  // first use.
  SuiteScreening* OpenScreening();
  SuiteScreening* Screening() const { return screening_; }
  // The records of `paths` ticked and every other unticked; those not yet in the suite are
  // added. Selection is set to 0: the suite is the records given.
  void UseOnly(const std::vector<std::string>& paths);
  // The settings as a job's input, without the records (null with the reason in `note`).
  std::optional<SuiteJobInput> Settings(QString& note) const;

  // The suite as a suite file holds it: target, options, report fields, records and ticks.
  SuiteFile CurrentSuiteFile() const;
  // Writes CurrentSuiteFile() to `path` (raises its error) and remembers it as recent.
  void SaveSuite(const QString& path);
  // Opens a suite file: its target, options, records and ticks replace the window's. Returns
  // the records no longer found (left out); raises the reading errors (nothing is changed).
  std::vector<std::string> OpenSuite(const QString& path);
  // The report's project, engineer and date (stored in the suite file, remembered).
  const SuiteReportFields& ReportFields() const { return report_; }
  void SetReportFields(const SuiteReportFields& fields) { report_ = fields; }
  // Where recent suites and the report's fields are remembered; by default the program's
  // settings, taken on first use.
  void SetStore(std::shared_ptr<QSettings> store) { store_ = std::move(store); }
  QStringList RecentSuites();
  // The command line of nj-sdof-suite that matches this suite again, run from the working
  // folder (records below it named from it, the others by their whole path).
  QString CommandLine() const;

  // Exports; each raises its error.
  void ExportCsv(const QString& path);
  void ExportSpectraCsv(const QString& path);
  void ExportPng(const QString& path);
  void ExportSvg(const QString& path);
  void ExportPdf(const QString& path);
  // Makes the folder when it is not there; returns the number of records written. `files`: the
  // format and unit, as --scaled-format and --scaled-units (by default one value a line).
  int ExportScaled(const QString& folder, const ScaledRecordFiles& files = {});
  void ExportReport(const QString& path);

  QMenuBar* MenuBar;
  QMenu* FileMenu;
  QMenu* RecentMenu;
  QPushButton* TargetButton;
  QLabel* TargetLabel;
  QLineEdit* PeriodsEdit;
  QLineEdit* DampingEdit;
  QComboBox* MethodBox;
  QLineEdit* TargetPgaEdit;
  QCheckBox* LiftBox;
  QCheckBox* RotdBox;
  QComboBox* ComponentsBox;
  QCheckBox* PrincipalFirstBox;
  QSpinBox* SelectBox;
  QLineEdit* FactorLowEdit;
  QLineEdit* FactorHighEdit;
  QLineEdit* DtEdit;
  QComboBox* UnitBox;
  QPushButton* AddButton;
  QPushButton* AddFolderButton;
  QPushButton* RemoveButton;
  QPushButton* ScreenButton;
  // Generated and matched records (ui/suite_synthesis).
  QPushButton* GenerateButton;
  QPushButton* MatchButton;
  SuiteSynthesis* Synthesis;
  QToolButton* ExportButton;
  SuitePlot* Plot;
  QTableWidget* Table;
  QTableWidget* ChecksTable;
  QLabel* NoteLabel;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct Reading;
  // The window's parts, made by the constructor in this order.
  void MakeSettingsFields();
  void MakeRecordButtons();
  void MakeExportMenu();
  void AddScaledExports(QMenu& export_menu);
  QHBoxLayout* TargetRow();
  QHBoxLayout* ScalingRow();
  QHBoxLayout* RecordsRow();
  void MakeFileMenu();
  QSplitter* MakeChartAndTables();
  void ConnectSettings();
  void ConnectRecords();

  void RemoveSelectedRecords();
  void AskAndExportScaled(std::optional<RecordFileFormat> format);
  // The report's parts (ExportReport).
  std::vector<std::pair<QString, QString>> ReportFieldRows(const SuiteOptions& options) const;
  void AddReportRows(const SuiteResult& result, SuiteReportTable& records,
                     SuiteReportTable& scaling) const;
  QStringList ReportRecordRow(const std::string& path, const QString& name,
                              const std::vector<SuiteOrigin>& origins) const;

  std::optional<SuiteJobInput> ReadSettings(QString& note) const;
  // The settings and records as the screening view takes them, whenever they change.
  void HandSuiteToScreening();
  QSettings& Store();
  void RememberRecent(const QString& path);
  void FillRecentMenu();
  void AskAndExportReport();
  void OpenSuiteAndSay(const QString& path);
  void ShowSuiteOptions(const SuiteOptions& options, const SuiteInputOptions& inputs);
  void Show(std::shared_ptr<const SuiteJobOutput> output);
  void ShowTables();

  std::shared_ptr<const TargetSpectrum> target_;
  TargetDialog* target_dialog_ = nullptr;
  TargetShare* targets_ = nullptr;
  SuiteScreening* screening_ = nullptr;
  QSplitter* tables_ = nullptr;
  bool tables_sized_by_user_ = false;
  std::vector<SuiteEntry> entries_;
  LoadedRecords loaded_;
  // The inputs the loaded records were read with: other inputs read them again.
  std::optional<double> loaded_dt_;
  AccelerationUnit loaded_unit_ = AccelerationUnit::kUnknown;
  double loaded_scale_ = 1;
  // The scale of the suite file opened last, which no field holds: the records' samples are
  // multiplied by it, the note says so, and a saved suite keeps it.
  double suite_scale_ = 1;
  SuiteJobs jobs_;
  std::shared_ptr<const SuiteJobOutput> output_;
  SuiteReportFields report_;
  std::shared_ptr<QSettings> store_;
};

}  // namespace nj
