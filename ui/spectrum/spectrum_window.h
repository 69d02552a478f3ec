// The spectrum window: a top-level window showing the response spectrum of a record with the
// main window's dt, damping (and any further dampings typed here) and amplification factor, by
// the exact method with refinement.
//
// It knows nothing of the main window: it is the main window's RecordFollower, made by the
// factory the owner (the workbench) hands the main window (SpectrumWindowFactory), and is
// handed the record (SetRecord) and the texts of the main window's fields whenever they change
// (SetAnalysisTexts for dt, damping and factor, SetMarkerText for the marker's period). While
// shown it stays current: a new record, or a change of those texts or of its own settings that
// reads as a number, computes the spectrum again off the window's thread (with a progress bar
// and Cancel for long records). A text that does not read as a number leaves the last spectrum
// shown and says so in the window. The marker's period only moves the marker: its one period is
// computed on its own, the spectrum is not.
#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "presentation/analysis_texts.h"
#include "presentation/inelastic_view.h"
#include "presentation/spectrum_inputs.h"
#include "ui/spectrum/inelastic_history_window.h"
#include "ui/spectrum/spectrum_job.h"
#include "ui/spectrum/spectrum_plot.h"
#include "ui/widgets/record_follower.h"

class QHBoxLayout;

namespace nj {

class TargetOverlay;
class TargetShare;

class SpectrumWindow : public QWidget, public RecordFollower {
  Q_OBJECT

 public:
  // Items of QuantityBox, in order: the five quantities, then the tripartite view.
  static constexpr int kTripartiteItem = 5;
  // Then the inelastic spectra (inelastic/): constant ductility and constant strength.
  static constexpr int kDuctilityItem = 6;
  static constexpr int kStrengthItem = 7;

  explicit SpectrumWindow(const AnalysisTexts& texts, const std::string& marker_text);
  ~SpectrumWindow() override;

  // RecordFollower. The main window imported or opened a record: its spectrum replaces the
  // one shown.
  void SetRecord(const SpectrumRecord& record) override;
  // The same with the main window's texts that came with the record (its dt): one computation.
  void SetRecord(const SpectrumRecord& record, const AnalysisTexts& texts) override;
  // The dt, damping or factor text changed: the spectrum is computed again.
  void SetAnalysisTexts(const AnalysisTexts& texts) override;
  // The period text changed: the marker moves.
  void SetMarkerText(const std::string& text) override;
  // Shown, raised and activated (the main window's Ctrl+R).
  void ShowRaised() override;

  // Reads the fields and starts computing when they read as numbers and differ from what is
  // shown or being computed; otherwise shows the note.
  void Refresh();
  // Reads the marker's period text and computes the marker.
  void RefreshMarker();

  // Extra curves over the spectrum (a design target, ...): see SpectrumPlot::SetOverlays. The
  // window emits QuantityShown when the quantity or view changes, so that their owner can give
  // values for the new quantity.
  void SetOverlays(std::vector<OverlayCurve> overlays) { Plot->SetOverlays(std::move(overlays)); }

  // The design target shared with other windows: a target chosen here is shared, one chosen
  // there is drawn here; the shared one is drawn now when this window has none.
  void ShareTargets(TargetShare& targets);

  // A record the window may overlay on the one shown (SetRecord offers each record it is given;
  // an owner may offer more, a suite's records say). The same path replaces the one offered.
  void OfferRecord(const SpectrumRecord& record);
  // The records offered besides the one shown, and which of them are overlaid.
  std::vector<std::string> OfferedPaths() const;
  void SetOverlaid(const std::vector<std::string>& paths);
  const std::vector<std::string>& Overlaid() const { return overlaid_; }

  // Exports of the spectrum shown; each raises its error. PNG at `dpi` dots per inch of the
  // chart's size on screen (0: the screen's pixels).
  void ExportCsv(const QString& path);
  void ExportCsvWithMarker(const QString& path);
  void ExportCsvOfRecords(const QString& path);
  void ExportPng(const QString& path, int dpi = 0);
  void ExportSvg(const QString& path);
  void ExportPdf(const QString& path);
  // Puts the chart (as a picture) and the spectrum (as CSV text) on the clipboard.
  void CopyToClipboard();

  // The inelastic spectrum shown (or being computed) in the inelastic views; null otherwise.
  const std::shared_ptr<const InelasticSpectrum>& Inelastic() const { return inelastic_; }
  // The inelastic history window of Edit1's period, null until first opened.
  InelasticHistoryWindow* History() const { return history_window_.get(); }
  void OpenHistory();

  // The title the figure carries (record, quantity, dampings), empty when none is shown, and
  // the file name a save dialog proposes from it.
  QString FigureTitleText() const;
  QString ProposedFileName(const QString& suffix) const;
  // The CSV text of the spectrum shown (empty when none), with the marker's rows, and of every
  // record drawn, a column per record and damping of the quantity shown. In an inelastic view
  // CsvText is the inelastic spectrum shown, as nj-sdof-spectrum --ductility or --strength
  // writes it (empty while none is shown).
  std::string CsvText() const;
  std::string CsvWithMarkerText() const;
  std::string CsvOfRecordsText() const;
  std::string InelasticCsvText() const;
  // True while a spectrum or the marker is being computed.
  bool Busy() const;
  // The preview drawn while a long record's whole spectrum is computed, null when none.
  const std::shared_ptr<const SpectrumResult>& Preview() const { return preview_; }
  QString Note() const { return NoteLabel->text(); }

  QComboBox* QuantityBox;
  QComboBox* AxisBox;
  QLineEdit* PeriodFromEdit;
  QLineEdit* PeriodToEdit;
  QLineEdit* PeriodCountEdit;
  QLineEdit* MoreDampingsEdit;
  SpectrumPlot* Plot;
  QLabel* ReadOutLabel;
  QLabel* NoteLabel;
  QProgressBar* Progress;
  QPushButton* CancelButton;
  QPushButton* FullViewButton;
  QToolButton* ExportButton;
  QPushButton* CopyButton;
  QToolButton* OverlayButton;
  // The inelastic views' fields, shown with them.
  QWidget* InelasticRow;
  QLabel* TargetsLabel;
  QLineEdit* TargetsEdit;
  QLineEdit* HardeningEdit;
  QComboBox* MethodBox;
  QComboBox* OrdinateBox;
  QPushButton* HistoryButton;
  // The design spectrum drawn over the curves, and its button.
  TargetOverlay* Target;

 signals:
  void QuantityShown(SpectrumQuantity quantity, bool tripartite);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The inelastic job: one at a time, a new one drops the one before.
  struct InelasticJob;

  // The constructor's parts: the fields in their tab order, the rows they are laid out in,
  // and what they and the jobs are connected to.
  void BuildSettingsFields();
  QHBoxLayout* BuildSettingsRow();
  void BuildOverlayButton();
  void BuildStatusFields();
  void BuildExportButton();
  QHBoxLayout* BuildStatusRow();
  void BuildInelasticRow();
  void ConnectFields();
  void ConnectJobs();
  // A quantity or view was chosen: the inelastic row follows it, the chart is drawn again.
  void QuantityChosen();
  // What each job's result (null when cancelled or failed, with the error) does.
  void SpectrumFinished(std::shared_ptr<const SpectrumResult> result, const QString& error);
  void PreviewFinished(std::shared_ptr<const SpectrumResult> result);
  void MarkerFinished(std::shared_ptr<const SpectrumResult> result);
  void OverlayFinished(std::shared_ptr<const SpectrumResult> result, const QString& error);

  SpectrumTexts ReadTexts() const;
  void Redraw();
  void SetNote(const QString& note);
  void UpdateNote();
  void UpdateTitle();
  void UpdateProgress();
  void RebuildOverlayMenu();
  // Computes the overlaid records' spectra at `settings` (each at its own factor) one after
  // the other; the plot takes them when all are done.
  void RefreshOverlays(const SpectrumSettings& settings);
  void StartNextOverlay();
  SpectrumSettings OverlaySettings(SpectrumSettings settings, const SpectrumRecord& record) const;
  void ShowOverlays();
  bool InelasticView() const;
  InelasticKind ShownInelasticKind() const;
  // Starts the inelastic spectrum of the view shown when its inputs changed.
  void RefreshInelastic();
  InelasticReading ReadInelasticFields(InelasticKind kind) const;
  // Drops the running inelastic job (if any) and starts one; its result is drawn when it comes.
  void StartInelastic(InelasticKind kind, const SpectrumSettings& settings,
                      const std::vector<double>& targets, InelasticSpectrumOptions options);
  void DropInelasticJob();
  void InelasticFinished(const InelasticJob& job);
  void DrawInelastic();
  // The overlaid records' spectra at the settings of the one shown, in the order ticked.
  std::vector<std::shared_ptr<const SpectrumResult>> MatchingOverlays() const;

  AnalysisTexts analysis_texts_;
  std::string marker_text_;
  std::optional<SpectrumRecord> record_;
  std::shared_ptr<const SpectrumResult> shown_;
  // The record samples the shown spectrum was computed from (before any other scaling).
  std::shared_ptr<const std::vector<double>> shown_source_;
  // What the running job (if any) computes; compared with new readings to avoid recomputing.
  std::optional<SpectrumSettings> requested_;
  std::shared_ptr<const std::vector<double>> requested_samples_;
  SpectrumJobs spectrum_jobs_;
  SpectrumJobs marker_jobs_;
  SpectrumJobs overlay_jobs_;
  // A long record's first look (presentation/spectrum_preview.h), drawn until the whole
  // spectrum comes; null when none is drawn.
  SpectrumJobs preview_jobs_;
  std::shared_ptr<const SpectrumResult> preview_;
  std::vector<SpectrumRecord> offered_;  // in the order offered
  std::vector<std::string> overlaid_;    // paths, in the order ticked
  // The overlaid records' spectra computed so far, and the settings they are computed at.
  std::vector<std::shared_ptr<const SpectrumResult>> overlay_results_;
  std::optional<SpectrumSettings> overlay_settings_;
  std::map<std::string, double> shown_dt_;  // each record's time step when last shown
  std::shared_ptr<InelasticJob> inelastic_job_;
  std::shared_ptr<const InelasticSpectrum> inelastic_;
  InelasticKind inelastic_kind_ = InelasticKind::kDuctility;
  std::string inelastic_key_;  // what inelastic_ (or the job) was computed from
  AccelerationUnit inelastic_unit_ = AccelerationUnit::kUnknown;
  double inelastic_scale_ = 1;
  double inelastic_hardening_ = 0;
  double inelastic_gravity_ = 0;  // the standard gravity in the samples' numbers; 0: unknown
  // The exports of the elastic spectrum alone (the marker's rows, the records' columns).
  std::vector<QAction*> elastic_exports_;
  QString inelastic_note_;
  std::unique_ptr<InelasticHistoryWindow> history_window_;
  QTimer progress_timer_;
  QElapsedTimer job_clock_;
  QString input_note_;   // the fields' note, empty when they read well
  QString job_note_;     // cancelled or failed
  QString marker_note_;  // Edit1's note
};

// The factory a main window is handed (TForm1::SetFollowerFactory): it makes a spectrum window
// and tells `made` (when given) of it before the main window hands it its record, so that the
// owner may keep it and give it what it shares.
RecordFollowerFactory SpectrumWindowFactory(std::function<void(SpectrumWindow&)> made = {});

}  // namespace nj
