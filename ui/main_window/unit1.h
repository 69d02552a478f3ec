// Unit1: the main window. It lays out the controls, wires the buttons and the selector to the
// commands, shows the report and the chart, and reports every error of a command in the error
// box; it holds no maths of its own.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/analysis_state.h"
#include "platform/line_list.h"
#include "presentation/chart.h"
#include "presentation/commands.h"
#include "presentation/record_summary.h"
#include "records/record.h"
#include "ui/main_window/picture_area.h"
#include "ui/main_window/report_view.h"
#include "ui/main_window/status_bar.h"
#include "ui/widgets/record_follower.h"

namespace nj {

class QtFontBackend;

class TForm1 : public QWidget, public CommandView {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 825;
  static constexpr int kClientHeight = 659;

  // The window reads and writes `state` (the program's analysis state), which must outlive it.
  explicit TForm1(AnalysisState& state, QWidget* parent = nullptr);
  ~TForm1() override;

  // CommandView: the fields, memo, selector and chart as the commands see them.
  std::string FieldText(Field field) override;
  void SetFieldText(Field field, const std::string& text) override;
  void ClearMemo() override;
  void SelectFirstSeries() override;
  void DRAW_IMAGE(std::int32_t KI) override;
  void print_report() override;

  // The handlers. Each catches every error of its command and shows it in the error box.
  void Button1Click();
  void Button2Click();
  void Button4Click();
  void Button5Click();
  void ComboBox1Change();

  // Opening a record file of any format the record reader knows: the import with the reader in
  // place of "GM1.TXT" (RunOpenCommand). An error is shown in the error box and changes
  // nothing when the file cannot be read. The three ways in: the program's argument, a file
  // dropped onto the window, and the chart menu's entry, which asks with an open dialog.
  void OpenRecord(const QString& path);
  // The same for a record already in memory (a processed one), named `path`.
  void OpenRecordInMemory(std::shared_ptr<const Record> record, const QString& path);
  void OpenRecordClick();
  // The program's arguments (the program itself first): opens the record named after it.
  void OpenArgumentRecord(const QStringList& arguments);

  // The chart area's context menu, shown by a right click on the chart or by the menu key while
  // the chart has focus. Its first entry is OpenRecordAction; other commands append theirs.
  QMenu* ChartMenu() const { return chart_menu_; }
  QAction* OpenRecordAction;
  // Then the spectrum window (SpectrumAction, also Ctrl+R: OpenFollower), the chart's picture
  // saved as PNG pixel for pixel (the bitmap export of Button5 stays as it is), and the picture
  // copied to the clipboard. The last two do nothing before the first chart (their entries are
  // disabled); the first is disabled while the window has no follower factory.
  QAction* SpectrumAction;
  QAction* SaveChartPngAction;
  QAction* CopyChartAction;
  void SaveChartPngClick();
  void CopyChartClick();
  // The chart's picture as an image; null before the first drawing.
  QImage ChartImage() const;

  // The file of the record that the window shows: "GM1.TXT" after the button's import, the path
  // as given after an open; empty before the first import. Changes when an import has put the
  // whole record into the state (not after a failure part-way).
  const QString& CurrentRecord() const { return current_record_; }

  // The unit the window works in. When set, opening a record that states its unit first sets
  // Edit9 to the factor that converts the record into it (the import button's GM1.TXT, whose
  // unit is unknown, keeps Edit9's factor). Unset (at first): Edit9 is never changed.
  void SetWorkingUnit(std::optional<AccelerationUnit> unit) { working_unit_ = unit; }
  std::optional<AccelerationUnit> WorkingUnit() const { return working_unit_; }
  // What the window knows of the record it shows; null before the first import.
  const RecordSummary* Summary() const { return summary_.get(); }
  // The record shown, as read, with what its file says of itself; null before the first.
  std::shared_ptr<const Record> ShownRecord() const;

  // The window that follows the record shown (the spectrum window) is made by `factory`, which
  // the window's owner hands it; the window knows it only as a RecordFollower. Without one (at
  // first) SpectrumAction is disabled and Ctrl+R does nothing.
  void SetFollowerFactory(RecordFollowerFactory factory);
  // Ctrl+R and SpectrumAction: makes the follower on first use (with the fields' texts, then
  // hands it the record shown, if any), and shows and raises it. Nothing without a factory.
  void OpenFollower();

  const LineList& Report() const { return *ReportLines; }
  const ChartPicture& Picture() const { return *picture_; }
  QLineEdit* EditFor(Field field) const;

 signals:
  // An import or open has put a whole record into the state (Summary() describes it).
  void RecordShown();

 public:
  QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
      *Label11, *Label12, *Label13, *Label14;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10,
      *Edit11;
  QComboBox* ComboBox1;
  QFrame* Panel1;
  PictureArea* Image1;
  ReportView* Memo1;
  QPushButton *Button1, *Button2, *Button4, *Button5;
  StatusBar* StatusBar1;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void FormCreate();
  void FormDestroy();
  void CreateControls();
  void CreateSdofGroup();
  void CreateRecordGroup();
  void CreateResultGroup();
  void CreateSelector();
  void CreateChart();
  void CreateChartMenu();
  void CreateReportAndButtons();
  void CreateStatusBar();
  void SetTabOrder();
  template <typename Command>
  void Guarded(Command&& command);
  // The record the running import has put into the state (pending_record_'s samples, as
  // scaled, beside pending_unscaled_), and its hand-over to the follower as soon as the import
  // has the whole record.
  void TakeRecord();
  void PublishRecord();
  // The texts the follower is computed from, handed over when they change.
  AnalysisTexts FollowerTexts() const;
  void HandTextsOn();

  AnalysisState& state_;
  std::unique_ptr<LineList> ReportLines;
  std::unique_ptr<QtFontBackend> chart_font_;
  std::unique_ptr<ChartPicture> picture_;
  QMenu* chart_menu_ = nullptr;
  QString current_record_;
  QString pending_record_;  // the file of the import that is running
  // Its values as read, unscaled, and their unit (known when the file states it).
  std::shared_ptr<const std::vector<long double>> pending_unscaled_;
  std::unique_ptr<RecordSummary> pending_summary_;
  std::unique_ptr<RecordSummary> fresh_summary_;
  std::unique_ptr<RecordSummary> summary_;
  std::optional<AccelerationUnit> working_unit_;
  // The record of the last import that put a whole record into the state, for the follower:
  // taken when the import has it (fresh_record_), handed on at once.
  std::unique_ptr<SpectrumRecord> fresh_record_;
  std::unique_ptr<SpectrumRecord> record_;
  // The opened record whole (null for the import button's GM1.TXT), as record_ goes.
  std::shared_ptr<const Record> pending_full_record_, fresh_full_record_, full_record_;
  RecordFollowerFactory follower_factory_;
  std::unique_ptr<RecordFollower> follower_;  // null until first opened
};

// The program's one window, set while it exists.
extern TForm1* Form1;

}  // namespace nj
