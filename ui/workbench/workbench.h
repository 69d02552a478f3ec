// The workbench: the main window's specified client area (TForm1) with a menu bar and an
// information line above it. The client area keeps its size and every control's place; the
// window is taller by the menu bar and the line. The title names the open record; the line
// states its format, unit and factor, dt and where it comes from, the units of the peaks and
// the reader's notes.
//
// Settings kept between sessions (QSettings): the working unit (cm/s² at first) and the list
// of recent records.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/analysis_state.h"
#include "presentation/suite_inputs.h"
#include "records/record.h"
#include "ui/main_window/unit1.h"
#include "ui/widgets/target_share.h"
#include "ui/workbench/processing_window.h"

namespace nj {

class SpectrumWindow;
class SuiteWindow;

// A one-line label that elides what does not fit and shows the whole text as its tool tip.
class InfoLine : public QLabel {
  Q_OBJECT

 public:
  explicit InfoLine(QWidget* parent = nullptr);
  void SetFullText(const QString& text);
  const QString& FullText() const { return full_text_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();
  QString full_text_;
};

class Workbench : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kInfoLineHeight = 20;
  static constexpr int kMostRecentRecords = 8;

  // `settings` null: the program's own settings (organisation and application "nj-sdof").
  explicit Workbench(AnalysisState& state, std::unique_ptr<QSettings> settings = nullptr);
  ~Workbench() override;

  TForm1* Form() const { return form_; }
  QMenuBar* MenuBar() const { return menu_bar_; }
  InfoLine* Info() const { return info_line_; }
  // The height above the client area: the menu bar and the information line.
  int ClientTop() const;

  // Opens a record as the main window's open does, then shows it here.
  void OpenRecord(const QString& path);
  AccelerationUnit WorkingUnit() const;
  void SetWorkingUnit(AccelerationUnit unit);
  QStringList RecentRecords() const;
  void ShowRecordInfo();
  void ShowAbout();
  // Opens the record processing window on the record shown (or raises it); null until then.
  void OpenProcessingWindow();
  ProcessingWindow* Processing() const { return processing_window_.get(); }
  // The spectrum window, which the main window makes through the factory given here when the
  // user first opens it (and owns); null until then.
  SpectrumWindow* Spectrum() const { return spectrum_window_; }
  // The design target the spectrum window and the suite window share.
  TargetShare& Targets() { return targets_; }

  QMenu *FileMenu, *RecentMenu, *ExportMenu, *AnalysisMenu, *UnitMenu, *HelpMenu;
  QAction *OpenAction, *RecordInfoAction, *ExitAction, *SpectrumAction, *DesignSuiteAction,
      *ProcessingAction, *ChartProcessingAction, *AboutAction;

 private:
  void CreateMenus();
  void RebuildRecentMenu();
  void RecordShown();
  void UpdateTitleAndInfo();
  void HandRecordToProcessing();
  // A unit given to the record of `path`, whose file states none: remembered for it, and the
  // record shown opened again with it.
  void GiveUnit(const QString& path, AccelerationUnit unit);
  // The suite window's records go to the spectrum window's overlay: each as it is read, and
  // those read before when the spectrum window is made.
  void WatchSuite(SuiteWindow& suite);
  void OfferSuiteRecords(const std::vector<LoadedRecordPtr>& records);

  std::unique_ptr<QSettings> settings_;
  QMenuBar* menu_bar_;
  InfoLine* info_line_;
  TForm1* form_;
  std::unique_ptr<ProcessingWindow> processing_window_;
  SpectrumWindow* spectrum_window_ = nullptr;
  TargetShare targets_;
};

}  // namespace nj
