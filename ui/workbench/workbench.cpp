// The workbench around the main window: menus, the information line, the title, the settings.
#include "ui/workbench/workbench.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/float_text.h"
#include "presentation/offered_record.h"
#include "presentation/record_summary.h"
#include "presentation/working_unit.h"
#include "records/acceleration_unit.h"
#include "ui/spectrum/spectrum_window.h"
#include "ui/suite/suite_window.h"
#include "ui/widgets/dialogs.h"
#include "ui/workbench/design_suite_entry.h"
#include "ui/workbench/workbench_texts.h"

#ifndef NJ_VERSION
// ShowAbout wraps NJ_VERSION in QStringLiteral, so a definition passed in by the build has to be a
// string literal as well, not a bare number.
#define NJ_VERSION "dev"
#endif

namespace nj {

namespace {

namespace texts = workbench_texts;

QString T(const char* text) { return QString::fromUtf8(text); }
// Passes the length along because a string_view need not end in a null character.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// These names are the keys in the saved settings: renaming one makes the values kept by earlier
// sessions unreachable.
constexpr const char* kUnitKey = "workingUnit";
constexpr const char* kRecentKey = "recentRecords";
// What was given to a record whose file states no unit or no dt, by its absolute path.
constexpr const char* kGivenUnitGroup = "givenUnit";
constexpr const char* kGivenDtGroup = "givenDt";

// QSettings reads "/" in a key as a group separator, so the absolute path goes in as the hex of
// its UTF-8 bytes: "/a" under givenDt becomes "givenDt/2f61". Relative and absolute spellings of
// one file meet in the same key.
QString GivenKey(const char* group, const QString& path) {
  return QString::fromUtf8(group) + QStringLiteral("/") +
         QString::fromLatin1(QFileInfo(path).absoluteFilePath().toUtf8().toHex());
}

// The information line's font: the main window's, Arial of 11 pixels.
QFont LineFont() {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  // Sized in pixels, not points, so that the text keeps fitting the fixed height of the line
  // whatever the screen's resolution.
  font.setPixelSize(11);
  return font;
}

}  // namespace

InfoLine::InfoLine(QWidget* parent) : QLabel(parent) {
  // With Ignored the layout disregards the width the text asks for; otherwise a long line would
  // set a minimum width for the whole window.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Without this QLabel guesses the format, and a text that resembles markup would be rendered
  // instead of shown as written.
  setTextFormat(Qt::PlainText);
  setContentsMargins(6, 0, 6, 0);
}

// Stores the text before eliding, since Elide works from full_text_ and not from the label's own
// text, which may already be cut.
void InfoLine::SetFullText(const QString& text) {
  full_text_ = text;
  setToolTip(text);
  Elide();
}

// Elides again from the full text, so widening the line brings back words that were cut at the
// narrower width.
void InfoLine::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void InfoLine::Elide() {
  setText(fontMetrics().elidedText(full_text_, Qt::ElideRight, contentsRect().width()));
}

// The order matters: settings_ has to be set before WorkingUnit and CreateMenus read it, and form_
// has to exist before CreateMenus adds an entry to its chart menu. RecordShown is connected after
// the menus because it rebuilds RecentMenu.
Workbench::Workbench(AnalysisState& state, std::unique_ptr<QSettings> settings)
    : QWidget(nullptr), settings_(std::move(settings)) {
  if (!settings_)
    settings_ = std::make_unique<QSettings>(QStringLiteral("nj-sdof"), QStringLiteral("nj-sdof"));
  menu_bar_ = new QMenuBar(this);
  info_line_ = new InfoLine(this);
  info_line_->setFont(LineFont());
  info_line_->setFixedHeight(kInfoLineHeight);
  info_line_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  form_ = new TForm1(state, this);
  form_->SetWorkingUnit(WorkingUnit());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menu_bar_);
  layout->addWidget(info_line_);
  layout->addWidget(form_, 1);
  CreateMenus();

  connect(form_, &TForm1::RecordShown, this, [this] { RecordShown(); });
  // The main window's follower is the spectrum window, sharing the target with the suite's.
  form_->SetFollowerFactory(SpectrumWindowFactory([this](SpectrumWindow& window) {
    // Once this pointer is set, OfferSuiteRecords no longer returns early. Records the suite has
    // already read are fetched from it below, because their RecordsRead signal came too soon for
    // this window.
    spectrum_window_ = &window;
    window.ShareTargets(targets_);
    if (const auto* suite = findChild<SuiteWindow*>(QString(), Qt::FindDirectChildrenOnly))
      for (const auto& [path, record] : suite->ReadRecords())
        window.OfferRecord(OfferedRecord(record, form_->WorkingUnit()));
  }));
  // textChanged also fires when the program sets the field, so a dt or factor filled in on opening
  // a record refreshes the line too.
  for (QLineEdit* edit : {form_->Edit2, form_->Edit9})
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateTitleAndInfo(); });
  // The dt typed for an opened record whose file states none is remembered for it.
  connect(form_->Edit2, &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited fires for the user's typing but not for setText, so the restoring in RecordShown
    // is not saved back. The text is stored as typed, on each edit; an emptied field stores an
    // empty text, which RecordShown passes over.
    const RecordSummary* summary = form_->Summary();
    if (summary && !summary->import_button && !summary->file_dt &&
        QFileInfo::exists(Q(summary->path)))
      settings_->setValue(GivenKey(kGivenDtGroup, Q(summary->path)), text);
  });
  UpdateTitleAndInfo();
  resize(TForm1::kClientWidth, ClientTop() + TForm1::kClientHeight);
}

Workbench::~Workbench() = default;

// Uses the menu bar's size hint because the constructor needs the height before any layout has
// run. A hint of 22 gives 22 + 20 = 42.
int Workbench::ClientTop() const { return menu_bar_->sizeHint().height() + kInfoLineHeight; }

void Workbench::CreateMenus() {
  FileMenu = menu_bar_->addMenu(T(texts::kFileMenu));
  OpenAction = FileMenu->addAction(T(texts::kOpenRecord));
  OpenAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(OpenAction, &QAction::triggered, form_, [this] { form_->OpenRecordClick(); });
  RecentMenu = FileMenu->addMenu(T(texts::kRecentRecords));
  RebuildRecentMenu();
  RecordInfoAction = FileMenu->addAction(T(texts::kRecordInfo));
  connect(RecordInfoAction, &QAction::triggered, this, [this] { ShowRecordInfo(); });
  ExportMenu = FileMenu->addMenu(T(texts::kExportMenu));
  connect(ExportMenu->addAction(T(texts::kExportReport)), &QAction::triggered, form_,
          [this] { form_->Button4Click(); });
  connect(ExportMenu->addAction(T(texts::kExportBitmap)), &QAction::triggered, form_,
          [this] { form_->Button5Click(); });
  connect(ExportMenu->addAction(T(texts::kExportPng)), &QAction::triggered, form_,
          [this] { form_->SaveChartPngClick(); });
  FileMenu->addSeparator();
  ExitAction = FileMenu->addAction(T(texts::kExit));
  connect(ExitAction, &QAction::triggered, this, &QWidget::close);

  AnalysisMenu = menu_bar_->addMenu(T(texts::kAnalysisMenu));
  // The shortcut is the main window's own (Ctrl+R); the entry only shows it.
  SpectrumAction = AnalysisMenu->addAction(T(texts::kResponseSpectrum));
  connect(SpectrumAction, &QAction::triggered, form_, [this] { form_->OpenFollower(); });
  DesignSuiteAction = AnalysisMenu->addAction(T(texts::kDesignAndSuite));
  // Runs on each trigger, also when the suite window is merely raised; the unique connection in
  // WatchSuite keeps its signal from being handled twice. The pointer is dereferenced unchecked,
  // so OpenDesignAndSuite has to return a window.
  connect(DesignSuiteAction, &QAction::triggered, this,
          [this] { WatchSuite(*OpenDesignAndSuite(*this, targets_)); });
  ProcessingAction = AnalysisMenu->addAction(T(texts::kRecordProcessing));
  connect(ProcessingAction, &QAction::triggered, this, [this] { OpenProcessingWindow(); });
  // The chart's context menu takes it too, after the main window's own entries.
  ChartProcessingAction = form_->ChartMenu()->addAction(T(texts::kRecordProcessing));
  connect(ChartProcessingAction, &QAction::triggered, this, [this] { OpenProcessingWindow(); });
  AnalysisMenu->addSeparator();
  UnitMenu = AnalysisMenu->addMenu(T(texts::kWorkingUnit));
  // An action group is exclusive by default, so checking one unit unchecks the one before. The
  // menu is its parent and deletes it.
  auto* units = new QActionGroup(UnitMenu);
  for (AccelerationUnit unit : kWorkingUnits) {
    QAction* action = UnitMenu->addAction(Q(WorkingUnitMenuText(unit)));
    action->setCheckable(true);
    action->setChecked(unit == WorkingUnit());
    units->addAction(action);
    connect(action, &QAction::triggered, this, [this, unit] { SetWorkingUnit(unit); });
  }

  HelpMenu = menu_bar_->addMenu(T(texts::kHelpMenu));
  AboutAction = HelpMenu->addAction(T(texts::kAbout));
  connect(AboutAction, &QAction::triggered, this, [this] { ShowAbout(); });
}

// Read from the settings on each call, with no copy kept in a member, so whatever asks for the
// unit sees the value last saved.
AccelerationUnit Workbench::WorkingUnit() const {
  return WorkingUnitFromKey(settings_->value(QString::fromUtf8(kUnitKey)).toString().toStdString());
}

void Workbench::SetWorkingUnit(AccelerationUnit unit) {
  // Saved first, because UpdateTitleAndInfo below gets the unit back through WorkingUnit, which
  // reads the settings.
  settings_->setValue(QString::fromUtf8(kUnitKey), Q(WorkingUnitKey(unit)));
  form_->SetWorkingUnit(unit);
  // The check marks are set by comparing texts since the call may come from code and not from a
  // click. An entry's text must therefore stay exactly what WorkingUnitMenuText returns.
  for (QAction* action : UnitMenu->actions())
    action->setChecked(action->text() == Q(WorkingUnitMenuText(unit)));
  UpdateTitleAndInfo();
}

QStringList Workbench::RecentRecords() const {
  return settings_->value(QString::fromUtf8(kRecentKey)).toStringList();
}

void Workbench::RebuildRecentMenu() {
  RecentMenu->clear();
  const QStringList recent = RecentRecords();
  if (recent.isEmpty()) {
    // With an empty list the disabled placeholder stands alone: the return skips the separator and
    // the clearing entry.
    RecentMenu->addAction(T(texts::kNoRecentRecords))->setEnabled(false);
    return;
  }
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent.at(i);
    // The first entry for "/data/a.AT2" reads "&1 a.AT2", the digit being its mnemonic; the limit
    // of 8 records keeps it to one digit. The file name is filled in last, so a "%1" inside it is
    // not replaced.
    QAction* action =
        RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
    action->setToolTip(path);
    action->setData(path);
    connect(action, &QAction::triggered, this, [this, path] { OpenRecord(path); });
  }
  RecentMenu->addSeparator();
  connect(RecentMenu->addAction(T(texts::kClearRecent)), &QAction::triggered, this, [this] {
    // Forgets the list alone; units and time steps given to records stay under their own groups.
    settings_->remove(QString::fromUtf8(kRecentKey));
    RebuildRecentMenu();
  });
}

void Workbench::OpenRecord(const QString& path) { form_->OpenRecord(path); }

void Workbench::OpenProcessingWindow() {
  // Made on first use and then kept, so closing the window does not discard it. Having no parent,
  // it is owned by the unique_ptr.
  if (!processing_window_) {
    processing_window_ = std::make_unique<ProcessingWindow>();
    // 应用 Apply: the processed record opened in the main window, as from a file.
    connect(processing_window_.get(), &ProcessingWindow::Applied, this,
            [this](std::shared_ptr<const Record> record, const QString& name) {
              form_->OpenRecordInMemory(std::move(record), name);
            });
    connect(processing_window_.get(), &ProcessingWindow::UnitGiven, this,
            [this](const QString& path, AccelerationUnit unit) { GiveUnit(path, unit); });
    // Records shown before this window existed were not handed over, as HandRecordToProcessing
    // returns early without a window; later ones arrive through RecordShown.
    HandRecordToProcessing();
  }
  processing_window_->show();
  processing_window_->raise();
  processing_window_->activateWindow();
}

void Workbench::HandRecordToProcessing() {
  if (!processing_window_) return;
  const std::shared_ptr<const Record> record = form_->ShownRecord();
  if (!record) return;
  // The time step the analysis takes: the file's when it states one, otherwise Edit2's.
  const RecordSummary* summary = form_->Summary();
  // A dt stated by the file wins over the field: 0.005 is passed on even while Edit2 reads 0.01.
  // With no file dt and a text that is no number, 0 is passed.
  double dt = 0;
  if (summary && summary->file_dt) {
    dt = *summary->file_dt;
  } else {
    long double typed = 0;
    if (TryTextToFloat(form_->Edit2->text().toStdString(), typed)) dt = static_cast<double>(typed);
  }
  processing_window_->SetRecord(record, form_->CurrentRecord().toStdString(), dt);
}

void Workbench::GiveUnit(const QString& path, AccelerationUnit unit) {
  if (QFileInfo::exists(path))
    settings_->setValue(GivenKey(kGivenUnitGroup, path),
                        Q(std::string(AccelerationUnitName(unit))));
  const std::shared_ptr<const Record> shown = form_->ShownRecord();
  // Reopens only the record on show, and only while its unit is unknown. This also ends the cycle
  // with RecordShown, which calls back here: the reopened record carries a unit, so a second call
  // stops at this line.
  if (!shown || form_->CurrentRecord() != path || shown->unit != AccelerationUnit::kUnknown) return;
  // The shown record is shared and const, so the unit goes into a copy and other holders keep
  // theirs unchanged.
  auto record = std::make_shared<Record>(*shown);
  record->unit = unit;
  // Opened again with its unit, once the import that showed it has returned.
  QTimer::singleShot(0, this, [this, record, path] { form_->OpenRecordInMemory(record, path); });
}

// What was remembered is restored first, so that the processing window, the information line and
// the attention check further down all read Edit2 with the restored dt in it.
void Workbench::RecordShown() {
  const RecordSummary* summary = form_->Summary();
  // What was given to this record before: its unit (opened again with it) and its dt.
  if (summary && !summary->import_button && QFileInfo::exists(Q(summary->path))) {
    const QString path = Q(summary->path);
    if (summary->unit == AccelerationUnit::kUnknown) {
      const QString unit = settings_->value(GivenKey(kGivenUnitGroup, path)).toString();
      if (const auto given = ParseAccelerationUnit(unit.toStdString())) GiveUnit(path, *given);
    }
    if (!summary->file_dt) {
      const QString dt = settings_->value(GivenKey(kGivenDtGroup, path)).toString();
      if (!dt.isEmpty() && dt != form_->Edit2->text()) form_->Edit2->setText(dt);
    }
  }
  HandRecordToProcessing();
  // A record applied from the processing window has no file: it is not a recent record.
  if (summary && !summary->import_button && QFileInfo::exists(Q(summary->path))) {
    // The absolute path lets removeAll find an earlier entry for the same file. Opening A, B, A
    // leaves A, B; a ninth different record pushes out the oldest.
    const QString path = QFileInfo(Q(summary->path)).absoluteFilePath();
    QStringList recent = RecentRecords();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kMostRecentRecords) recent.removeLast();
    settings_->setValue(QString::fromUtf8(kRecentKey), recent);
    RebuildRecentMenu();
  }
  UpdateTitleAndInfo();
  // A dt the user should check: the field is put in front of them.
  if (summary && DtNeedsAttention(*summary, form_->Edit2->text().toStdString())) {
    form_->Edit2->setFocus(Qt::OtherFocusReason);
    form_->Edit2->selectAll();
  }
}

void Workbench::UpdateTitleAndInfo() {
  const RecordSummary* summary = form_->Summary();
  // Builds on the form's own title, not the workbench's, so record names do not pile up from one
  // call to the next.
  setWindowTitle(Q(RecordTitle(form_->windowTitle().toStdString(), summary)));
  info_line_->SetFullText(Q(RecordInfoLine(summary, form_->Edit2->text().toStdString(),
                                           form_->Edit9->text().toStdString(), WorkingUnit())));
  const bool attention = summary && DtNeedsAttention(*summary, form_->Edit2->text().toStdString());
  info_line_->setStyleSheet(attention ? QStringLiteral("color: #a03000;") : QString());
}

void Workbench::ShowRecordInfo() {
  const RecordSummary* summary = form_->Summary();
  ShowInfoBox(this, T(texts::kRecordInfoTitle),
              summary ? Q(RecordInfoText(*summary)) : T(texts::kNoRecordInfo));
}

void Workbench::ShowAbout() {
  ShowInfoBox(this, T(texts::kAboutTitle), T(texts::kAboutText).arg(QStringLiteral(NJ_VERSION)));
}

void Workbench::WatchSuite(SuiteWindow& suite) {
  // Qt can recognise a duplicate connection only for a member function, not for a lambda, so this
  // slot has to stay one.
  connect(&suite, &SuiteWindow::RecordsRead, this, &Workbench::OfferSuiteRecords,
          Qt::UniqueConnection);
}

void Workbench::OfferSuiteRecords(const std::vector<LoadedRecordPtr>& records) {
  // Nothing is lost by returning: the follower factory offers the suite's records when the
  // spectrum window is made.
  if (!spectrum_window_) return;
  for (const LoadedRecordPtr& record : records)
    spectrum_window_->OfferRecord(OfferedRecord(record, form_->WorkingUnit()));
}

}  // namespace nj
