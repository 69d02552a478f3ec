// The suite window: its controls, the settings read into the suite engine's options, the match
// job, and the exports.
#include "ui/suite/suite_window.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "design/target_text.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "platform/shortest_number.h"
#include "presentation/scaled_records.h"
#include "presentation/spectrum_csv.h"
#include "presentation/spectrum_quantity.h"
#include "presentation/suite_curves.h"
#include "presentation/suite_fields.h"
#include "presentation/suite_outputs.h"
#include "presentation/suite_report.h"
#include "presentation/target_words.h"
#include "ui/suite/suite_report_dialog.h"
#include "ui/suite/suite_report_pdf.h"
#include "ui/suite/suite_screening.h"
#include "ui/suite/suite_texts.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/plot_export.h"
#include "ui/widgets/small_fields.h"
#include "ui/widgets/target_dialog.h"
#include "ui/widgets/target_share.h"

namespace nj {

namespace {

namespace st = suite_texts;

// The labels and messages in suite_texts are char arrays, so they are decoded here as UTF-8,
// whatever the system's locale is.
QString U(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The result says whether the text could be read. ChartTitle relies on it to leave the damping out
// of the title, while CurrentSuiteFile takes whatever was read.
bool ReadOne(const QString& text, double& value) {
  return ReadSuiteNumber(text.toStdString(), value);
}

bool ReadList(const QString& text, std::vector<double>& values) {
  return ReadSuiteList(text.toStdString(), values);
}

// A field's text for a number read from a file: the shortest that the field reads back.
QString FieldNumber(double v) { return Q(ShortestFloatText(v)); }

// For figures meant for reading, as in the PDF report. Values that must survive a round trip
// through a field go through FieldNumber instead.
QString ReportNumber(double v) { return Q(DisplayNumber(v, 4)); }

// The report's table of the records, without rows.
SuiteReportTable ReportRecordsTable() {
  // Eight columns: the headers, shares and alignments here must keep the order and number of the
  // cells that ReportRecordRow returns. The shares are fractions of the width and add up to 1; the
  // time step and the number of samples are right-aligned.
  SuiteReportTable records;
  records.title = U(st::kReportRecords);
  for (const char* c : st::kReportRecordColumns) records.headers << U(c);
  records.shares = {0.17, 0.14, 0.15, 0.13, 0.13, 0.1, 0.08, 0.1};
  records.right_aligned = {false, false, false, false, false, false, true, true};
  return records;
}

// The report's table of the scaling with a ratio column for each principal period, without
// rows.
SuiteReportTable ReportScalingTable(std::size_t ratio_columns) {
  // Five fixed columns (name, PGA, factor, scaled PGA, effective duration) come before the ratios,
  // in the order of ReportScalingRow's cells. A new fixed column means changing the 5 and the 4
  // below as well.
  SuiteReportTable scaling;
  scaling.title = U(st::kReportScaling);
  for (const char* c : st::kReportScalingColumns) scaling.headers << U(c);
  for (std::size_t k = 0; k < ratio_columns; ++k)
    scaling.headers << U(st::kRatioColumn) + QString::number(k + 1);
  // The name takes 0.24 of the width and the other columns share 0.76 equally. With three periods
  // there are 8 columns, so 7 of them get 0.76 / 7, about 0.109 each, and the sum stays 1.
  scaling.shares = {0.24};
  for (std::size_t c = 1; c < 5 + ratio_columns; ++c)
    scaling.shares.push_back(0.76 / static_cast<double>(4 + ratio_columns));
  scaling.right_aligned.assign(5 + ratio_columns, true);
  scaling.right_aligned[0] = false;
  return scaling;
}

// A record's row of the scaling table: its PGA, factor (flagged when unusual), scaled PGA (in
// cm/s² too for GB 50011), effective duration and ratios; with components the record's own
// factor and PGA.
QStringList ReportScalingRow(const QString& name, const SuiteMember& m, bool components,
                             std::size_t place, bool gb) {
  // The record's own values are used only when the member has components and a factor for this
  // place; otherwise the member's common factor and PGA apply. component_pga_g is read under the
  // same test, so it must be at least as long as component_factors.
  const bool own = components && place < m.component_factors.size();
  const double factor = own ? m.component_factors[place] : m.factor;
  const double pga = own ? m.component_pga_g[place] : m.pga_g;
  QString scaled = ReportNumber(factor * pga);
  // The PGA is in g, and 1 g is 980.665 cm/s². A scaled PGA of 0.2 g is thus followed by about
  // 196.1 cm/s².
  if (gb) scaled += QStringLiteral(" (%1 cm/s²)").arg(ReportNumber(factor * pga * 980.665));
  QStringList cells{
      name, ReportNumber(pga),
      ReportNumber(factor) +
          (factor > kFlagFactorHigh || factor < kFlagFactorLow ? U(st::kFlagged) : QString()),
      scaled, ReportNumber(m.effective_duration)};
  // The ratios belong to the whole member, so each record of a group repeats the same ones.
  for (double ratio : m.ratios) cells << ReportNumber(ratio);
  return cells;
}

// The report's checks (records named by their display names), coloured by their verdicts, and
// the summary of how many failed.
void AddReportChecks(const SuiteResult& r, const std::vector<std::string>& used,
                     SuiteReportPage& page) {
  // names[k] is the display name of used[k]; the replacement below depends on the two lists
  // running in parallel.
  const std::vector<QString> names = DisplayNames(used);
  page.checks.title = U(st::kReportChecks);
  for (const char* c : st::kReportCheckColumns) page.checks.headers << U(c);
  page.checks.shares = {0.38, 0.27, 0.23, 0.12};
  std::size_t failed = 0;
  for (const SuiteCheck& check : r.checks) {
    QString rule = Q(check.rule);
    // A rule's text may name records by path. Each used path found in it is replaced by the
    // record's display name, so that the table stays narrow enough to read.
    for (std::size_t k = 0; k < used.size(); ++k) rule.replace(Q(used[k]), names[k]);
    page.checks.rows.push_back({rule, Q(check.result), Q(check.statistic + "; " + check.source),
                                U(check.pass ? st::kPass : st::kFail)});
    // One background for each row, pushed together with the row so that the two lists stay of
    // equal length: green for a pass, red for a failure.
    page.checks.backgrounds.push_back(check.pass ? QColor(210, 245, 210) : QColor(250, 205, 205));
    failed += check.pass ? 0 : 1;
  }
  // The first arg fills the lowest-numbered placeholder, so the text must give the failures the
  // lower number and the total the higher one.
  page.summary = U(st::kReportSummary).arg(failed).arg(r.checks.size());
}

}  // namespace

SuiteWindow::SuiteWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAcceptDrops(true);
  UseWindowFont(*this);

  // These three come first because the rows below place the widgets they make. The rows return
  // layouts without a parent; the addLayout calls further down hand them to the window's layout.
  MakeSettingsFields();
  MakeRecordButtons();
  MakeExportMenu();
  QHBoxLayout* target_row = TargetRow();
  QHBoxLayout* scaling_row = ScalingRow();
  QHBoxLayout* records_row = RecordsRow();
  MakeFileMenu();
  QSplitter* chart_and_tables = MakeChartAndTables();

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(MenuBar);
  layout->addLayout(target_row);
  layout->addLayout(scaling_row);
  layout->addLayout(records_row);
  layout->addWidget(chart_and_tables, 1);
  layout->addWidget(NoteLabel);

  // Connected only now, when all widgets exist and hold their defaults: filling the fields above
  // starts no match, and ConnectRecords needs the table and the Synthesis object that RecordsRow
  // makes.
  ConnectSettings();
  ConnectRecords();
  // A finished match comes back through this signal. Show is the one place where a new output
  // replaces the old one.
  connect(&jobs_, &SuiteJobs::Finished, this,
          [this](std::shared_ptr<const SuiteJobOutput> output) { Show(std::move(output)); });

  setWindowTitle(U(st::kTitle));
  resize(1100, 780);
  Plot->Clear(ChartTitle());
  // The first Refresh fills the tables and the note; without a target the note asks for one and no
  // job starts.
  Refresh();
}

void SuiteWindow::MakeSettingsFields() {
  TargetButton = new QPushButton(U(st::kTarget), this);
  TargetLabel = new QLabel(U(st::kNoTarget), this);
  TargetLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  PeriodsEdit = SmallEdit(NumberText("1.0"), 90, this);
  PeriodsEdit->setToolTip(U(st::kPeriodsTip));
  DampingEdit = SmallEdit(NumberText("0.05"), 50, this);
  MethodBox = new QComboBox(this);
  for (const char* item : st::kMethodItems) MethodBox->addItem(U(item));
  // Left empty, this field means that no target PGA is given; the dt field below works the same
  // way. ShowSuiteOptions writes an empty text for a missing value.
  TargetPgaEdit = SmallEdit(QString(), 60, this);
  TargetPgaEdit->setToolTip(U(st::kTargetPgaTip));
  LiftBox = new QCheckBox(U(st::kLift), this);
  LiftBox->setToolTip(U(st::kLiftTip));
  RotdBox = new QCheckBox(U(st::kRotd), this);
  RotdBox->setToolTip(U(st::kRotdTip));
  ComponentsBox = new QComboBox(this);
  for (const char* item : st::kComponentItems) ComponentsBox->addItem(U(item));
  ComponentsBox->setToolTip(U(st::kComponentsTip));
  PrincipalFirstBox = new QCheckBox(U(st::kPrincipalFirst), this);
  PrincipalFirstBox->setToolTip(U(st::kPrincipalFirstTip));
  SelectBox = new QSpinBox(this);
  // The spin box clamps to this range, so a larger number in a suite file would be shown, and then
  // used, as 100000.
  SelectBox->setRange(0, 100000);
  SelectBox->setToolTip(U(st::kSelectTip));
  FactorLowEdit = SmallEdit(NumberText("0.25"), 45, this);
  FactorHighEdit = SmallEdit(NumberText("4"), 45, this);
  DtEdit = SmallEdit(QString(), 55, this);
  DtEdit->setToolTip(U(st::kDtTip));
  UnitBox = new QComboBox(this);
  for (const char* item : st::kUnitItems) UnitBox->addItem(U(item));
}

void SuiteWindow::MakeRecordButtons() {
  AddButton = new QPushButton(U(st::kAddRecords), this);
  AddFolderButton = new QPushButton(U(st::kAddFolder), this);
  RemoveButton = new QPushButton(U(st::kRemove), this);
  ScreenButton = new QPushButton(U(st::kScreen), this);
  ScreenButton->setToolTip(U(st::kScreenTitle));
}

void SuiteWindow::MakeExportMenu() {
  ExportButton = NewMenuButton(U(st::kExport), this);
  QMenu* export_menu = ExportButton->menu();
  // Adds one menu entry that asks for a path and passes it to the given member function. The inner
  // lambda copies its captures because it runs long after this method has returned; the texts are
  // only pointers, so they must be string literals or other static data.
  const auto add_export = [this, export_menu](const char* text, const char* filter,
                                              const char* suffix,
                                              void (SuiteWindow::*write)(const QString&)) {
    export_menu->addAction(U(text), this, [this, filter, suffix, write] {
      ExportWithDialog(this, SaveDialogSettings{{U(filter)}, U(suffix), {}},
                       [this, write](const QString& path) { (this->*write)(path); });
    });
  };
  add_export(st::kExportCsv, "CSV (*.csv)", "csv", &SuiteWindow::ExportCsv);
  add_export(st::kExportSpectraCsv, "CSV (*.csv)", "csv", &SuiteWindow::ExportSpectraCsv);
  add_export(st::kExportPng, "PNG (*.png)", "png", &SuiteWindow::ExportPng);
  add_export(st::kExportSvg, "SVG (*.svg)", "svg", &SuiteWindow::ExportSvg);
  add_export(st::kExportPdf, "PDF (*.pdf)", "pdf", &SuiteWindow::ExportPdf);
  // The report does not go through add_export, because its fields are asked for before the path.
  export_menu->addAction(U(st::kExportReport), this, [this] { AskAndExportReport(); });
  AddScaledExports(*export_menu);
}

// The scaled records, one value a line as --write-scaled writes them, or in an analysis
// program's format (--scaled-format).
void SuiteWindow::AddScaledExports(QMenu& export_menu) {
  QMenu* scaled_menu = export_menu.addMenu(U(st::kExportScaled));
  const auto add_scaled = [this, scaled_menu](const QString& text,
                                              std::optional<RecordFileFormat> format) {
    // The format is captured by value, since the action outlives the loop below. An empty format
    // stands for the plain files with one value a line.
    scaled_menu->addAction(text, this, [this, format] { AskAndExportScaled(format); });
  };
  add_scaled(U(st::kScaledOneValue), std::nullopt);
  // The menu follows the order of this list. The name is passed with its length because its data
  // need not end in a null character.
  for (RecordFileFormat f :
       {RecordFileFormat::kPkpm, RecordFileFormat::kSap2000, RecordFileFormat::kMidas,
        RecordFileFormat::kOpenSees, RecordFileFormat::kPeer, RecordFileFormat::kCsv})
    add_scaled(QString::fromUtf8(RecordFileFormatName(f).data(),
                                 static_cast<int>(RecordFileFormatName(f).size())) +
                   QStringLiteral("…"),
               f);
}

void SuiteWindow::AskAndExportScaled(std::optional<RecordFileFormat> format) {
  Guarded(this, [&] {
    // The dialog may name a folder not made yet: it is made.
    QFileDialog dialog(this, U(st::kScaledFolder));
    // Directory mode with Qt's own dialog lets the user type a folder name; ExportScaled then
    // creates the folder with mkpath.
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling leaves everything as it was, the note included.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString folder = dialog.selectedFiles().front();
    // ExportScaled throws when anything fails, so the note below is set only after a complete
    // export.
    const int written = ExportScaled(folder, ScaledRecordFiles{format, {}});
    NoteLabel->setText(U(st::kScaledWritten).arg(written).arg(QDir::toNativeSeparators(folder)));
  });
}

QHBoxLayout* SuiteWindow::TargetRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(TargetButton);
  // The target's label takes the spare width of the row, since its text varies most in length.
  row->addWidget(TargetLabel, 1);
  row->addWidget(new QLabel(U(st::kPeriods), this));
  row->addWidget(PeriodsEdit);
  row->addWidget(new QLabel(U(st::kDamping), this));
  row->addWidget(DampingEdit);
  return row;
}

QHBoxLayout* SuiteWindow::ScalingRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(U(st::kMethod), this));
  row->addWidget(MethodBox);
  row->addWidget(new QLabel(U(st::kTargetPga), this));
  row->addWidget(TargetPgaEdit);
  row->addWidget(LiftBox);
  row->addWidget(new QLabel(U(st::kSelect), this));
  row->addWidget(SelectBox);
  row->addWidget(new QLabel(U(st::kFactorLimits), this));
  row->addWidget(FactorLowEdit);
  row->addWidget(new QLabel(QStringLiteral("–"), this));
  row->addWidget(FactorHighEdit);
  row->addWidget(new QLabel(U(st::kDt), this));
  row->addWidget(DtEdit);
  row->addWidget(new QLabel(U(st::kUnit), this));
  row->addWidget(UnitBox);
  row->addStretch(1);
  return row;
}

// The records' buttons, the generated records' (ui/suite_synthesis), the grouping and the
// exports.
QHBoxLayout* SuiteWindow::RecordsRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(AddButton);
  row->addWidget(AddFolderButton);
  row->addWidget(RemoveButton);
  row->addWidget(ScreenButton);
  GenerateButton = new QPushButton(U(st::kGenerate), this);
  MatchButton = new QPushButton(U(st::kMatch), this);
  MatchButton->setToolTip(U(st::kMatchTip));
  // Made together with its two buttons, before ConnectRecords connects their clicks to it.
  Synthesis = new SuiteSynthesis(*this, *this);
  row->addWidget(GenerateButton);
  row->addWidget(MatchButton);
  row->addSpacing(12);
  row->addWidget(RotdBox);
  row->addWidget(new QLabel(U(st::kComponents), this));
  row->addWidget(ComponentsBox);
  row->addWidget(PrincipalFirstBox);
  row->addStretch(1);
  row->addWidget(ExportButton);
  return row;
}

void SuiteWindow::MakeFileMenu() {
  // The constructor hands the bar to the layout with setMenuBar, so this must run before the
  // layout is built.
  MenuBar = new QMenuBar(this);
  FileMenu = MenuBar->addMenu(U(st::kFileMenu));
  FileMenu->addAction(U(st::kOpenSuite), this, [this] {
    Guarded(this, [&] {
      const QString path =
          QFileDialog::getOpenFileName(this, U(st::kOpenSuite), QString(), U(st::kSuiteFilter));
      if (!path.isEmpty()) OpenSuiteAndSay(path);
    });
  });
  RecentMenu = FileMenu->addMenu(U(st::kRecentSuites));
  // Filled each time it opens, so that it shows what the settings store holds then, including
  // suites opened or saved since the last time.
  connect(RecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  FileMenu->addAction(U(st::kSaveSuite), this, [this] {
    Guarded(this, [&] {
      const QString path = RunSaveDialog(
          this, SaveDialogSettings{{U(st::kSuiteFilter)}, QStringLiteral("njsuite"), {}});
      // An empty path means that the dialog was cancelled. SaveSuite throws without a target,
      // which is why the action runs inside Guarded.
      if (!path.isEmpty()) SaveSuite(path);
    });
  });
}

// The chart above the records' and the checks' tables, and the note below them.
QSplitter* SuiteWindow::MakeChartAndTables() {
  Plot = new SuitePlot(this);
  Plot->setMinimumSize(400, 260);
  Table = new QTableWidget(this);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->verticalHeader()->setDefaultSectionSize(20);
  ChecksTable = new QTableWidget(this);
  // ShowTables keeps to the same least width when it divides the space between the two tables.
  ChecksTable->setMinimumWidth(kChecksLeastWidth);
  ChecksTable->verticalHeader()->setVisible(false);
  ChecksTable->verticalHeader()->setDefaultSectionSize(20);
  NoteLabel = NewNoteLabel(this);

  tables_ = new QSplitter(Qt::Horizontal, this);
  tables_->addWidget(Table);
  tables_->addWidget(ChecksTable);
  tables_->setStretchFactor(0, 1);
  tables_->setStretchFactor(1, 1);
  // The records' table is given the width of its columns until the user moves the divider; the
  // checks take the rest.
  connect(tables_, &QSplitter::splitterMoved, this, [this] { tables_sized_by_user_ = true; });
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(Plot);
  split->addWidget(tables_);
  // Extra height is shared 3 to 2 between the chart and the tables: of 100 added pixels the chart
  // gets about 60.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  // The chart keeps its height, drawn or empty.
  split->setCollapsible(0, false);
  split->setCollapsible(1, false);
  return split;
}

// Every change of a setting matches again.
void SuiteWindow::ConnectSettings() {
  connect(TargetButton, &QPushButton::clicked, this, [this] {
    // The dialog is made at the first click and kept. Ask is given the current target each time,
    // and a cancelled dialog changes nothing.
    if (!target_dialog_) target_dialog_ = new TargetDialog(this);
    if (target_dialog_->Ask(target_)) ChooseTarget(target_dialog_->Target());
  });
  // textChanged also fires when code sets the text, not only on typing. Code that fills several
  // fields must block their signals, as ShowSuiteOptions does, or each field starts a match of its
  // own.
  for (QLineEdit* edit :
       {PeriodsEdit, DampingEdit, TargetPgaEdit, FactorLowEdit, FactorHighEdit, DtEdit})
    connect(edit, &QLineEdit::textChanged, this, [this] { Refresh(); });
  for (QComboBox* box : {MethodBox, UnitBox, ComponentsBox})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  for (QCheckBox* box : {LiftBox, RotdBox, PrincipalFirstBox})
    connect(box, &QCheckBox::toggled, this, [this] { Refresh(); });
  connect(SelectBox, &QSpinBox::valueChanged, this, [this] { Refresh(); });
}

// The records' buttons and the ticks of the records' table.
void SuiteWindow::ConnectRecords() {
  connect(ScreenButton, &QPushButton::clicked, this, [this] { OpenScreening(); });
  connect(GenerateButton, &QPushButton::clicked, Synthesis, &SuiteSynthesis::GenerateWithDialog);
  connect(MatchButton, &QPushButton::clicked, Synthesis, &SuiteSynthesis::MatchTicked);
  connect(AddButton, &QPushButton::clicked, this, [this] {
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, U(st::kOpenRecords), QString(), RecordOpenFilters().join(QStringLiteral(";;")));
    if (!paths.isEmpty()) AddRecords(paths);
  });
  connect(AddFolderButton, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, U(st::kOpenFolder));
    if (!folder.isEmpty()) AddFolder(folder);
  });
  connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveSelectedRecords(); });
  // Only the first column (the tick) and the last (the artificial mark) are acted on, and a table
  // row is taken as the index into entries_. The signal also fires when code alters an item;
  // SetTicked and SetArtificial return early when the entry already agrees, so such a change
  // starts no new match.
  connect(Table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == 0)
      SetTicked(static_cast<std::size_t>(item->row()), item->checkState() == Qt::Checked);
    else if (item->column() == Table->columnCount() - 1)
      SetArtificial(static_cast<std::size_t>(item->row()), item->checkState() == Qt::Checked);
  });
}

void SuiteWindow::RemoveSelectedRecords() {
  std::vector<int> rows;
  for (const QModelIndex& index : Table->selectionModel()->selectedRows())
    rows.push_back(index.row());
  // Sorting through reverse iterators gives descending order, so that erasing a row does not shift
  // those still to be erased. With rows 1 and 3, row 3 goes first and 1 still names the same
  // record; the other way round, 3 would have become 2.
  std::sort(rows.rbegin(), rows.rend());
  for (int row : rows)
    if (row >= 0 && static_cast<std::size_t>(row) < entries_.size())
      entries_.erase(entries_.begin() + row);
  // The records stay in loaded_ after their entries are gone, so adding the same path again finds
  // them there as long as the dt, unit and scale are unchanged.
  Refresh();
}

SuiteWindow::~SuiteWindow() = default;

// Changes the target of this window alone; a null target clears it. ChooseTarget is the one that
// also tells the shared targets.
void SuiteWindow::SetTarget(std::shared_ptr<const TargetSpectrum> target) {
  target_ = std::move(target);
  // The target in the code's words; its text (as the program takes it) in the tip.
  TargetLabel->setText(target_ ? Q(CodeEdition(*target_) + ": " + TargetInCodeWords(*target_))
                               : U(st::kNoTarget));
  TargetLabel->setToolTip(target_ ? Q(target_->Text() + "\n" + target_->Description()) : QString());
  Refresh();
}

// The window's own target is set before the shared one. When the share announces the choice, the
// handler in ShareTargets finds the same pointer and does not match a second time.
void SuiteWindow::ChooseTarget(std::shared_ptr<const TargetSpectrum> target) {
  SetTarget(target);
  if (targets_) targets_->Choose(std::move(target));
}

void SuiteWindow::ShareTargets(TargetShare& targets) {
  // A second call with the same share would otherwise connect the signal twice.
  if (targets_ == &targets) return;
  targets_ = &targets;
  connect(&targets, &TargetShare::Chosen, this,
          [this](const std::shared_ptr<const TargetSpectrum>& target) {
            if (target != target_) SetTarget(target);
          });
  // A target the window already has wins; the shared one only fills an empty place.
  if (!target_ && targets.Target()) SetTarget(targets.Target());
}

// Adds the paths not yet in the list, ticked and with the origin left to the file. There is one
// Refresh at the end, however many paths come in.
void SuiteWindow::AddRecords(const QStringList& paths) {
  for (const QString& path : paths) {
    // Paths are kept absolute so that one file given in two ways is found as a duplicate: "a.txt"
    // chosen from /data and "/data/a.txt" become the same entry. UseOnly, loaded_ and the result's
    // used paths are also compared as plain strings.
    const std::string p = QFileInfo(path).absoluteFilePath().toStdString();
    if (std::none_of(entries_.begin(), entries_.end(),
                     [&](const SuiteEntry& e) { return e.path == p; }))
      entries_.push_back(SuiteEntry{p, true, std::nullopt});
  }
  Refresh();
}

// Takes the readable files directly in the folder, whatever their suffix, and does not descend
// into subfolders. They come sorted by name, and that order carries through entries_ to the paths
// handed to the match.
void SuiteWindow::AddFolder(const QString& folder) {
  QStringList paths;
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
    paths << info.absoluteFilePath();
  AddRecords(paths);
}

SuiteScreening* SuiteWindow::OpenScreening() {
  // The screening window is made and connected once, then kept. It gets the suite right away here,
  // and from then on with each Refresh.
  if (!screening_) {
    screening_ = new SuiteScreening(this);
    screening_->setFont(font());
    connect(screening_, &SuiteScreening::UseChosenPaths, this,
            [this](const std::vector<std::string>& paths) { UseOnly(paths); });
    HandSuiteToScreening();
  }
  screening_->show();
  screening_->raise();
  return screening_;
}

// Makes the given paths the ticked set without dropping entries. With a and b in the list and b
// and c given, a is unticked, b is ticked and c is added at the end, ticked.
void SuiteWindow::UseOnly(const std::vector<std::string>& paths) {
  for (SuiteEntry& entry : entries_)
    entry.ticked = std::find(paths.begin(), paths.end(), entry.path) != paths.end();
  for (const std::string& path : paths)
    if (std::none_of(entries_.begin(), entries_.end(),
                     [&](const SuiteEntry& e) { return e.path == path; }))
      entries_.push_back(SuiteEntry{path, true, std::nullopt});
  {
    // Blocked so that resetting the number does not start a match of its own. The scope ends the
    // block before the single Refresh below.
    const QSignalBlocker block(SelectBox);
    SelectBox->setValue(0);
  }
  Refresh();
}

void SuiteWindow::SetTicked(std::size_t row, bool ticked) {
  // Returning when nothing changes keeps a signal from the table, which merely repeats the entry's
  // state, from starting another match.
  if (row >= entries_.size() || entries_[row].ticked == ticked) return;
  entries_[row].ticked = ticked;
  Refresh();
}

// An entry stores an origin only where the user contradicts the file. For a file marked recorded,
// ticking stores kArtificial and unticking clears it; for an artificial file, unticking stores
// kRecorded and ticking clears it.
void SuiteWindow::SetArtificial(std::size_t row, bool artificial) {
  if (row >= entries_.size()) return;
  SuiteEntry& entry = entries_[row];
  const auto loaded = loaded_.find(entry.path);
  // A record not loaded yet counts as recorded, the same fallback that EntryOrigins uses.
  const SuiteOrigin file =
      loaded != loaded_.end() ? loaded->second->record.origin : SuiteOrigin::kRecorded;
  std::optional<SuiteOrigin> origin;
  if (artificial && file != SuiteOrigin::kArtificial) origin = SuiteOrigin::kArtificial;
  if (!artificial && file == SuiteOrigin::kArtificial) origin = SuiteOrigin::kRecorded;
  if (entry.origin == origin) return;
  entry.origin = origin;
  Refresh();
}

// One origin for each entry, in the order of entries_: the user's choice first, then what the
// loaded file says, then recorded. Callers index the result by row.
std::vector<SuiteOrigin> SuiteWindow::EntryOrigins() const {
  std::vector<SuiteOrigin> origins;
  for (const SuiteEntry& e : entries_) {
    const auto loaded = loaded_.find(e.path);
    origins.push_back(e.origin                  ? *e.origin
                      : loaded != loaded_.end() ? loaded->second->record.origin
                                                : SuiteOrigin::kRecorded);
  }
  return origins;
}

// Reads the target and the fields but not the records, so that the screening window and a saved
// suite can use it while nothing is ticked. When it returns nothing, note says what is needed.
std::optional<SuiteJobInput> SuiteWindow::Settings(QString& note) const {
  if (!target_) {
    note = U(st::kNeedTarget);
    return std::nullopt;
  }
  SuiteFieldTexts texts;
  texts.periods = PeriodsEdit->text().toStdString();
  texts.damping = DampingEdit->text().toStdString();
  texts.target_pga = TargetPgaEdit->text().toStdString();
  texts.factor_low = FactorLowEdit->text().toStdString();
  texts.factor_high = FactorHighEdit->text().toStdString();
  texts.dt = DtEdit->text().toStdString();
  // The combo boxes are passed as positions, so the order of their items in suite_texts must agree
  // with how ReadSuiteFields maps them.
  texts.method_item = MethodBox->currentIndex();
  texts.lift = LiftBox->isChecked();
  texts.rotd = RotdBox->isChecked();
  texts.components_item = ComponentsBox->currentIndex();
  texts.principal_first = PrincipalFirstBox->isChecked();
  texts.select = SelectBox->value();
  texts.unit_item = UnitBox->currentIndex();
  SuiteFieldProblem problem = SuiteFieldProblem::kNone;
  std::optional<SuiteFieldSettings> read = ReadSuiteFields(texts, problem);
  if (!read) {
    // Only two notes exist: anything other than a problem with the periods is reported as the
    // damping.
    note = U(problem == SuiteFieldProblem::kPeriods ? st::kNeedPeriods : st::kNeedDamping);
    return std::nullopt;
  }
  SuiteJobInput in;
  in.target = target_;
  in.options = std::move(read->options);
  in.inputs = std::move(read->inputs);
  in.inputs.dt_name = st::kDtFieldName;
  in.inputs.units_name = st::kUnitFieldName;
  // No field shows the suite's scale, so it is added by hand; without this line a scale from an
  // opened suite would be lost at the next match.
  in.inputs.scale = suite_scale_;
  return in;
}

// Completes Settings with the ticked records and checks that they can be grouped. It is what a
// match needs, and Refresh, the exports and the report all go through it.
std::optional<SuiteJobInput> SuiteWindow::ReadSettings(QString& note) const {
  std::optional<SuiteJobInput> in = Settings(note);
  if (!in) return in;
  for (const SuiteEntry& entry : entries_) {
    if (!entry.ticked) continue;
    in->paths.push_back(entry.path);
    // Only origins changed by the user are passed on; a path missing from the map has none set
    // here.
    if (entry.origin) in->origins[entry.path] = *entry.origin;
  }
  if (in->paths.empty()) {
    note = U(st::kNeedRecords);
    return std::nullopt;
  }
  // RotD works on pairs of records, so an odd number such as 7 is refused with a note and nothing
  // is matched.
  if (in->options.rotd && in->paths.size() % 2 != 0) {
    note = U(st::kOddPairs).arg(in->paths.size());
    return std::nullopt;
  }
  // The number of components divides the number of ticked records and must be at least 1. With
  // groups of 3, 9 records pass, while 10 leave a remainder of 1 and are refused.
  const auto group = static_cast<std::size_t>(in->options.components);
  if (in->paths.size() % group != 0) {
    note = U(st::kWholeGroups).arg(group).arg(in->paths.size());
    return std::nullopt;
  }
  return in;
}

void SuiteWindow::HandSuiteToScreening() {
  // Before the screening window is first opened there is nobody to tell; OpenScreening makes up
  // for it by calling this itself.
  if (!screening_) return;
  ScreeningSuite suite;
  suite.settings = Settings(suite.note);
  // All entries are handed over, ticked or not. If the settings do not read, the suite carries the
  // note in their place.
  for (const SuiteEntry& entry : entries_) suite.added.push_back(entry.path);
  suite.factor_limits =
      FactorLowEdit->text().trimmed() + QStringLiteral("–") + FactorHighEdit->text().trimmed();
  screening_->SetSuite(std::move(suite));
}

// The common end of each change: it hands the suite to the screening, reads the settings, and
// either clears the result or starts a match. The previous output stays on show until the new one
// arrives in Show.
void SuiteWindow::Refresh() {
  // Done before the check below, because the screening can use the settings even when there are no
  // records to match.
  HandSuiteToScreening();
  QString note;
  std::optional<SuiteJobInput> in = ReadSettings(note);
  if (!in) {
    // Nothing to match: a running match would show what the settings no longer say.
    jobs_.Cancel();
    // Without an output, ShowTables empties the chart and lists the entries without results, and
    // the exports that need a result refuse or give empty text.
    output_.reset();
    NoteLabel->setText(note);
    ShowTables();
    return;
  }
  // Loaded records depend on the dt, unit and scale they were read with. A change of any of these
  // drops them all; a change of the damping, say, keeps them.
  if (in->inputs.dt != loaded_dt_ || in->inputs.units != loaded_unit_ ||
      in->inputs.scale != loaded_scale_) {
    loaded_.clear();
    loaded_dt_ = in->inputs.dt;
    loaded_unit_ = in->inputs.units;
    loaded_scale_ = in->inputs.scale;
  }
  // The job gets a copy of the map, so this window may change loaded_ while the match runs.
  in->loaded = loaded_;
  NoteLabel->setText(U(st::kComputing));
  jobs_.Start(std::move(*in));
}

// The paths of the last match, in the order that the record indexes of its members refer to. The
// reference points into output_, so it must not be kept across a change of output_; the static
// empty list covers the time without one.
const std::vector<std::string>& SuiteWindow::UsedPaths() const {
  static const std::vector<std::string> kNone;
  return output_ ? output_->used : kNone;
}

void SuiteWindow::Show(std::shared_ptr<const SuiteJobOutput> output) {
  output_ = std::move(output);
  std::vector<LoadedRecordPtr> read;
  // emplace adds only paths not yet present, so read holds just the records new to this window,
  // and RecordsRead does not announce the others again.
  for (const auto& [path, record] : output_->loaded)
    if (loaded_.emplace(path, record).second) read.push_back(record);
  if (!read.empty()) emit RecordsRead(read);
  // The error is the note only when there is no result; with one, the block below writes the note
  // afresh.
  QString note = output_->error.isEmpty() ? QString() : U(st::kNotMatched) + output_->error;
  if (const SuiteResult* r = Result()) {
    QStringList notes;
    notes << U(st::kMeanRatios) + QStringLiteral(": ");
    QStringList ratios;
    // One ratio for each principal period, counted from 1, as in "T1 0.98, T2 1.03".
    for (std::size_t k = 0; k < r->mean_ratios.size(); ++k)
      ratios << QStringLiteral("T%1 %2").arg(k + 1).arg(Q(DisplayNumber(r->mean_ratios[k], 4)));
    note = notes.front() + ratios.join(QStringLiteral(", "));
    // A lift of 1 changes nothing and is not mentioned.
    if (r->lift != 1)
      note += QStringLiteral(";  ") + U(st::kLiftText) + Q(DisplayNumber(r->lift, 6));
    for (const std::string& n : r->notes) note += QStringLiteral(";  ") + Q(n);
  }
  // The suite's scale has no field, so the note is where the user sees that it is in force. It
  // comes first, before the ratios or the error.
  if (suite_scale_ != 1)
    note = U(st::kSuiteScaleText).arg(FieldNumber(suite_scale_)) +
           (note.isEmpty() ? QString() : QStringLiteral(";  ") + note);
  // A record that keeps its own dt or unit against the fields' is said once, by its name.
  for (const std::string& path : output_->used) {
    const auto it = output_->loaded.find(path);
    if (it == output_->loaded.end()) continue;
    for (const std::string& n : it->second->notes)
      note += (note.isEmpty() ? QString() : QStringLiteral(";  ")) + QFileInfo(Q(path)).fileName() +
              QStringLiteral(": ") + Q(n);
  }
  NoteLabel->setText(note);
  ShowTables();
}

void SuiteWindow::ShowTables() {
  const SuiteResult* result = Result();
  // Without a result, the number of periods in the field decides how many ratio columns the empty
  // table shows, so the columns do not jump when the match arrives.
  std::vector<double> periods;
  ReadList(PeriodsEdit->text(), periods);
  static const std::map<std::string, std::string> kNoFailures;
  FillSuiteTable(*Table, entries_, result, UsedPaths(), output_ ? output_->failed : kNoFailures,
                 result ? result->grid.principal.size() : periods.size(), EntryOrigins(),
                 suite_scale_);
  FillChecksTable(*ChecksTable, result, UsedPaths());
  if (!tables_sized_by_user_) {
    // The table's full width: the row header, the frame on both sides, 2 pixels to spare and the
    // columns. It is measured after FillSuiteTable, which sets the columns.
    int width = Table->verticalHeader()->sizeHint().width() + 2 * Table->frameWidth() + 2;
    for (int c = 0; c < Table->columnCount(); ++c) width += Table->columnWidth(c);
    // The checks keep at least their least width, so that a rule reads on a line or two.
    const int total = tables_->width() - tables_->handleWidth();
    // The records get the width they need unless that leaves the checks less than their least
    // width. If that were 400, then of 1000 pixels a table needing 750 would get 600. The lower
    // bound of 0 covers a splitter narrower than the least width.
    const int records = std::max(0, std::min(width, total - kChecksLeastWidth));
    // Before the window is laid out the splitter may have no usable width, and then nothing is
    // set.
    if (total > 0) tables_->setSizes({records, total - records});
  }
  // The title counts the entries in the list, ticked or not; the chart's title counts the chosen
  // members.
  setWindowTitle(U(st::kTitle) + QStringLiteral(" — %1").arg(entries_.size()));
  if (!result) {
    Plot->Clear(ChartTitle());
    return;
  }
  QStringList names;
  const SuiteCurves curves = MakeSuiteCurves(*result);
  // Each curve keeps the colour of its record's row, whichever others are ticked.
  std::vector<std::size_t> keys;
  const std::vector<std::string>& used = UsedPaths();
  for (std::size_t j : curves.member_index) {
    names << MemberLabel(result->members[j]);
    // A member is identified by its first record, so each member must have at least one.
    const std::size_t k = result->members[j].records.front();
    std::size_t row = j;
    // The row is found by path, since an index into the used paths counts only the matched
    // records. With entries a, b, c and only a and c ticked, c is used path 1 but row 2. If no
    // entry has the path, the member's own index stays as the key.
    for (std::size_t e = 0; e < entries_.size() && k < used.size(); ++e)
      if (entries_[e].path == used[k]) row = e;
    keys.push_back(row);
  }
  std::vector<double> principal;
  // grid.principal holds positions in grid.periods, not the periods themselves.
  for (std::size_t i : result->grid.principal) principal.push_back(result->grid.periods[i]);
  Plot->Show(curves, names, principal, ChartTitle(), keys);
}

// The settings as the fields now say, with the method that the last result used, if there is one.
// The text is empty when the settings do not read.
QString SuiteWindow::SettingsText() const {
  QString note;
  const std::optional<SuiteJobInput> in = ReadSettings(note);
  if (!in) return QString();
  const SuiteResult* r = Result();
  return Q(SuiteSettingsText(target_->Text(), in->options,
                             r ? std::optional<ScalingMethod>(r->method) : std::nullopt));
}

QString SuiteWindow::MemberLabel(const SuiteMember& member) const {
  QStringList names;
  const std::vector<std::string>& used = UsedPaths();
  const std::vector<QString> shown = DisplayNames(used);
  // A member's records are joined with "+", so a pair reads as "name1+name2". If none of its
  // indexes fits the used paths, the file name of the member's own name is shown.
  for (std::size_t k : member.records)
    if (k < used.size()) names << shown[k];
  return names.isEmpty() ? QFileInfo(Q(member.name)).fileName() : names.join(QLatin1Char('+'));
}

// The title grows with what is known: the number of chosen members once there is a result, the
// damping if its field reads, the target if there is one. RotD and the damping come from the
// fields, not from the result.
QString SuiteWindow::ChartTitle() const {
  const SuiteResult* r = Result();
  QString title = QStringLiteral("选波 Suite");
  if (r) title += QStringLiteral(" (%1)").arg(r->chosen.size());
  title += RotdBox->isChecked() ? QStringLiteral(" — PSA RotD100") : QStringLiteral(" — PSA");
  double damping = 0;
  if (ReadOne(DampingEdit->text(), damping))
    title += QStringLiteral(", ξ = ") + Q(DisplayNumber(damping, 4));
  if (target_)
    title += QStringLiteral(" — ") + U(st::kTargetCurve) + QStringLiteral(" ") + Q(target_->Text());
  return title;
}

// The text is empty without a result or target. Default options stand in should the fields not
// read, so the table can still be written from the result.
std::string SuiteWindow::CsvText() const {
  const SuiteResult* r = Result();
  if (!r || !target_) return std::string();
  QString note;
  const std::optional<SuiteJobInput> read = ReadSettings(note);
  return SuiteTableCsv(*target_, *r, read ? read->options : SuiteOptions{}, suite_scale_);
}

std::string SuiteWindow::SpectraCsvText() const {
  const SuiteResult* r = Result();
  if (!r || !target_) return std::string();
  QString note;
  const std::optional<SuiteJobInput> read = ReadSettings(note);
  return SuiteSpectraTableCsv(*target_, *r, read ? read->options : SuiteOptions{}, suite_scale_);
}

void SuiteWindow::ExportCsv(const QString& path) { WriteWholeFile(path.toStdString(), CsvText()); }

void SuiteWindow::ExportSpectraCsv(const QString& path) {
  WriteWholeFile(path.toStdString(), SpectraCsvText());
}

// The PNG is written without a title argument, while the SVG and PDF writers are also given the
// chart's title.
void SuiteWindow::ExportPng(const QString& path) { WritePlotPng(*Plot, path); }

void SuiteWindow::ExportSvg(const QString& path) { WritePlotSvg(*Plot, path, ChartTitle()); }

void SuiteWindow::ExportPdf(const QString& path) { WritePlotPdf(*Plot, path, ChartTitle()); }

// Writes the chosen members' records as scaled files into the folder and returns how many there
// are. A missing result, a folder that cannot be made and any failed file are each reported by
// throwing Error.
int SuiteWindow::ExportScaled(const QString& folder, const ScaledRecordFiles& files) {
  const SuiteResult* r = Result();
  if (!r) throw Error(std::string(st::kNeedRecords));
  // mkpath also makes missing parent folders and succeeds when the folder already exists.
  if (!QDir().mkpath(folder))
    throw Error(
        FileErrorMessage(FileAction::kCreate, folder.toStdString(), "cannot make the folder"));
  // The records as the match loaded them (each file read once).
  std::vector<LoadedRecordPtr> used;
  // Kept in the order of UsedPaths, because the members refer to records by that index. at()
  // throws if a used path has no loaded record, instead of writing a wrong one.
  for (const std::string& path : UsedPaths()) used.push_back(output_->loaded.at(path));
  // The inputs no copy may replace: the records and a target file.
  std::vector<std::string> all;
  for (const SuiteEntry& e : entries_) all.push_back(e.path);
  if (target_)
    if (const std::optional<std::string> file = TargetFileOf(target_->Text())) all.push_back(*file);
  // The failures come back as a list and are joined into one message, a line for each, so the user
  // learns of them all at once.
  const std::vector<std::string> failures =
      WriteScaledRecords(folder.toStdString(), *r, used, all, files);
  if (!failures.empty()) {
    std::string message;
    for (const std::string& f : failures) message += (message.empty() ? "" : "\n") + f;
    throw Error(message);
  }
  int written = 0;
  // Counts records, not members: 7 chosen members with 2 records each give 14.
  for (std::size_t j : r->chosen) written += static_cast<int>(r->members[j].records.size());
  return written;
}

void SuiteWindow::AskAndExportReport() {
  Guarded(this, [&] {
    // The suite's fields, else the last ones entered.
    SuiteReportFields fields = report_;
    QSettings& store = Store();
    // The stored fields are used only when both are empty. A suite that names just one of them
    // keeps the other blank, rather than mixing in a name from another project.
    if (fields.project.empty() && fields.engineer.empty()) {
      fields.project = store.value(QStringLiteral("suite/reportProject")).toString().toStdString();
      fields.engineer =
          store.value(QStringLiteral("suite/reportEngineer")).toString().toStdString();
    }
    SuiteReportDialog dialog(fields, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Kept and stored before the path is asked for, so cancelling the save dialog does not lose
    // what was typed.
    report_ = dialog.Fields();
    store.setValue(QStringLiteral("suite/reportProject"), Q(report_.project));
    store.setValue(QStringLiteral("suite/reportEngineer"), Q(report_.engineer));
    const QString path = RunSaveDialog(
        this, SaveDialogSettings{{QStringLiteral("PDF (*.pdf)")}, QStringLiteral("pdf"), {}});
    if (!path.isEmpty()) ExportReport(path);
  });
}

// Gathers the page from the last result and the current settings, then writes it. It throws when
// there is no result or target, or when the settings do not read; in the last case the message is
// the note itself.
void SuiteWindow::ExportReport(const QString& path) {
  const SuiteResult* r = Result();
  if (!r || !target_) throw Error(std::string(st::kNeedRecords));
  QString note;
  const std::optional<SuiteJobInput> in = ReadSettings(note);
  if (!in) throw Error(note.toStdString());
  SuiteReportPage page;
  page.title = U(st::kReportTitle);
  page.fields = ReportFieldRows(in->options);
  SuiteReportTable records = ReportRecordsTable();
  SuiteReportTable scaling = ReportScalingTable(r->mean_ratios.size());
  // The rows must be added before the next line, which copies both tables into the page.
  AddReportRows(*r, records, scaling);
  page.tables = {records, scaling};
  page.chart_title = U(st::kReportChart);  // the chart carries its own title
  // The page only points to the window's own chart, so the report shows the curves as they were
  // last drawn.
  page.plot = Plot;
  AddReportChecks(*r, UsedPaths(), page);
  for (const std::string& n : r->notes) page.notes << Q(n);
  page.command_title = U(st::kReportCommand);
  page.command_line = CommandLine();
  page.footer = U(st::kReportProgram);
  page.page_format = U(st::kReportPage);
  WriteSuiteReportPdf(path, page);
}

// The report's fields: the calculation book's, the code and target, the structure and the
// scaling.
std::vector<std::pair<QString, QString>> SuiteWindow::ReportFieldRows(const SuiteOptions& o) const {
  // The periods are written as "T1 = 1 s, T2 = 0.3 s". The target is used below without a check,
  // so the caller must have made sure that there is one.
  QStringList periods;
  for (std::size_t k = 0; k < o.structure_periods.size(); ++k)
    periods << QStringLiteral("T%1 = %2 s")
                   .arg(k + 1)
                   .arg(Q(ShortestNumberText(o.structure_periods[k])));
  return {
      {U(st::kReportProject), Q(report_.project)},
      {U(st::kReportEngineer), Q(report_.engineer)},
      {U(st::kReportDate), Q(report_.date)},
      {U(st::kReportCode), Q(CodeEdition(*target_))},
      {U(st::kReportTargetWords), Q(TargetInCodeWords(*target_))},
      {U(st::kReportStructure), U(st::kReportStructureText)
                                    .arg(periods.join(QStringLiteral(", ")))
                                    .arg(Q(ShortestNumberText(o.damping)))},
      {U(st::kReportScaling), SettingsText()},
  };
}

// Each chosen record's row of the records' table and of the scaling table, a member's records
// in their order (the principal of a group of components marked in the first).
void SuiteWindow::AddReportRows(const SuiteResult& r, SuiteReportTable& records,
                                SuiteReportTable& scaling) const {
  const std::vector<std::string>& used = UsedPaths();
  const std::vector<QString> names = DisplayNames(used);
  const std::vector<SuiteOrigin> origins = EntryOrigins();
  // GB 50011 alone gets the scaled PGA in cm/s² as well.
  const bool gb = target_->Code() == DesignCode::kGb50011;
  for (std::size_t j : r.chosen) {
    const SuiteMember& m = r.members[j];
    for (std::size_t place = 0; place < m.records.size(); ++place) {
      const std::size_t k = m.records[place];
      // An index beyond the used paths has no name or file, so the record is left out of both
      // tables and their rows stay in step.
      if (k >= used.size()) continue;
      QString name = names[k];
      // Only the records' table carries the mark; the scaling table uses the plain name. Single
      // records are not marked, since each would be its own principal.
      if (r.components > 1 && place == m.principal) name += U(st::kPrincipalMark);
      records.rows.push_back(ReportRecordRow(used[k], name, origins));
      scaling.rows.push_back(ReportScalingRow(names[k], m, r.components > 1, place, gb));
    }
  }
}

// A record's row of the records' table: name, format, event, station, component, origin (as
// matched), time step and number of samples.
QStringList SuiteWindow::ReportRecordRow(const std::string& path, const QString& name,
                                         const std::vector<SuiteOrigin>& origins) const {
  // A record not in loaded_ still gets a row, with its name and origin and the other cells empty.
  // The time step comes from the scaled record, the remaining cells from the record as read.
  const auto loaded = loaded_.find(path);
  const Record* rec = loaded != loaded_.end() ? &loaded->second->record : nullptr;
  SuiteOrigin origin = rec ? rec->origin : SuiteOrigin::kRecorded;
  // The entry's origin, which includes the user's choice, takes precedence over the one in the
  // file.
  for (std::size_t e = 0; e < entries_.size(); ++e)
    if (entries_[e].path == path && e < origins.size()) origin = origins[e];
  return {name,
          rec ? Q(rec->format) : QString(),
          rec ? Q(rec->event) : QString(),
          rec ? Q(rec->station) : QString(),
          rec ? Q(rec->component) : QString(),
          Q(std::string(SuiteOriginName(origin))),
          loaded != loaded_.end() ? Q(ShortestNumberText(loaded->second->scaled.dt)) : QString(),
          rec ? QString::number(rec->samples.size()) : QString()};
}

// The window's state as a suite file, used both for saving and for the command line, so that the
// two describe the same suite.
SuiteFile SuiteWindow::CurrentSuiteFile() const {
  SuiteFile f;
  QString note;
  if (target_) f.target = target_->Text();
  // If the settings do not read, the periods and damping are still taken one by one as far as they
  // can be read, and the scale is kept; the other options stay at their defaults.
  if (const std::optional<SuiteJobInput> in = Settings(note)) {
    f.options = in->options;
    f.inputs = in->inputs;
  } else {
    ReadList(PeriodsEdit->text(), f.options.structure_periods);
    ReadOne(DampingEdit->text(), f.options.damping);
    f.inputs.scale = suite_scale_;
  }
  f.report = report_;
  // Unticked entries are saved too, with their tick state and any origin the user chose.
  for (const SuiteEntry& e : entries_) f.records.push_back({e.path, e.ticked, e.origin});
  return f;
}

QSettings& SuiteWindow::Store() {
  // Opened at the first use and then shared by the recent suites and the report's fields.
  if (!store_)
    store_ = std::make_shared<QSettings>(QStringLiteral("nj-sdof"), QStringLiteral("nj-sdof"));
  return *store_;
}

QStringList SuiteWindow::RecentSuites() {
  return Store().value(QStringLiteral("suite/recent")).toStringList();
}

void SuiteWindow::RememberRecent(const QString& path) {
  QStringList recent = RecentSuites();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // Removed before it is put in front, so a suite opened again moves up instead of appearing
  // twice. With the list a, b, c, opening c gives c, a, b. At most eight are kept, the oldest
  // dropping off the end.
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > 8) recent.removeLast();
  Store().setValue(QStringLiteral("suite/recent"), recent);
}

void SuiteWindow::FillRecentMenu() {
  RecentMenu->clear();
  // The action captures a copy of the path, since the loop variable is gone by the time the entry
  // is clicked. Only the shown text uses the system's separators.
  for (const QString& path : RecentSuites())
    RecentMenu->addAction(QDir::toNativeSeparators(path), this,
                          [this, path] { Guarded(this, [&] { OpenSuiteAndSay(path); }); });
}

void SuiteWindow::SaveSuite(const QString& path) {
  if (!target_) throw Error(std::string(st::kNeedTarget));
  WriteSuiteFile(path.toStdString(), CurrentSuiteFile());
  // Reached only when the file was written, so a failed save does not enter the recent list.
  RememberRecent(path);
}

// Replaces the window's suite by the file's and returns the records reported as missing. Nothing
// changes before both the file and its target are read, so if either throws, the current suite
// stays whole.
std::vector<std::string> SuiteWindow::OpenSuite(const QString& path) {
  const OpenedSuiteFile opened = ReadSuiteFile(path.toStdString());
  const SuiteFile& f = opened.suite;
  auto target = std::make_shared<const TargetSpectrum>(TargetSpectrum::Parse(f.target));
  // Fills the fields without starting a match. The entries and report fields follow, and the
  // ChooseTarget call at the end starts one match with everything in place.
  ShowSuiteOptions(f.options, f.inputs);
  report_ = f.report;
  entries_.clear();
  for (const SuiteFileRecord& r : f.records) entries_.push_back({r.path, r.ticked, r.origin});
  RememberRecent(path);
  ChooseTarget(std::move(target));  // matches again
  return opened.missing;
}

// The options of a suite file in the settings' fields, and its scale, which no field holds.
void SuiteWindow::ShowSuiteOptions(const SuiteOptions& o, const SuiteInputOptions& inputs) {
  // One match at the end, not one per field.
  std::vector<QSignalBlocker> blocks;
  // Each field changed below must be in this list. The blockers last until the method returns, so
  // the fields' signals reach nobody, and the caller has to call Refresh, directly or through the
  // target.
  for (QObject* w : std::initializer_list<QObject*>{
           PeriodsEdit, DampingEdit, MethodBox, TargetPgaEdit, LiftBox, RotdBox, ComponentsBox,
           PrincipalFirstBox, SelectBox, FactorLowEdit, FactorHighEdit, DtEdit, UnitBox})
    blocks.emplace_back(w);
  QStringList periods;
  for (double t : o.structure_periods) periods << FieldNumber(t);
  PeriodsEdit->setText(periods.join(QLatin1Char(' ')));
  DampingEdit->setText(FieldNumber(o.damping));
  // The box is set by looking the method up in the same items that map a position to a method. If
  // none matches, the box keeps its current item; the unit below is handled alike.
  for (int i = 0; i < 5; ++i)
    if (kSuiteMethodItems[i] == o.method) MethodBox->setCurrentIndex(i);
  TargetPgaEdit->setText(o.target_pga ? FieldNumber(*o.target_pga) : QString());
  LiftBox->setChecked(o.lift);
  RotdBox->setChecked(o.rotd);
  // The items stand for 1, 2, … components, so the position is one less than the number.
  ComponentsBox->setCurrentIndex(o.components - 1);
  PrincipalFirstBox->setChecked(o.principal_first);
  SelectBox->setValue(static_cast<int>(o.select));
  FactorLowEdit->setText(FieldNumber(o.factor_low));
  FactorHighEdit->setText(FieldNumber(o.factor_high));
  // An empty text means that the suite gives no dt of its own.
  DtEdit->setText(inputs.dt ? FieldNumber(*inputs.dt) : QString());
  for (int i = 0; i < static_cast<int>(std::size(kSuiteUnitItems)); ++i)
    if (kSuiteUnitItems[i] == inputs.units) UnitBox->setCurrentIndex(i);
  suite_scale_ = inputs.scale;
}

void SuiteWindow::OpenSuiteAndSay(const QString& path) {
  // The suite is already open when the missing records are listed, so the message informs the user
  // but undoes nothing.
  const std::vector<std::string> missing = OpenSuite(path);
  if (missing.empty()) return;
  QString text = U(st::kMissingRecords);
  for (const std::string& m : missing) text += QStringLiteral("\n  ") + Q(m);
  ShowErrorBox(this, text);
}

QString SuiteWindow::CommandLine() const {
  return Q(SuiteCommandLineIn(CurrentSuiteFile(), QDir::currentPath().toStdString()));
}

void SuiteWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Anything with URLs is accepted here; dropEvent sorts out what each one is.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void SuiteWindow::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Remote URLs have no path to open and are passed over.
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    if (path.endsWith(QStringLiteral(".njsuite"), Qt::CaseInsensitive))
      Guarded(this, [&] { OpenSuiteAndSay(path); });
    else if (QFileInfo(path).isDir())
      AddFolder(path);
    else
      files << path;
  }
  // Plain files are collected and added after the loop, in one go. This gives one match for all of
  // them, and files dropped together with a suite are added to it instead of being cleared when
  // the suite opens.
  if (!files.isEmpty()) AddRecords(files);
  event->acceptProposedAction();
}

}  // namespace nj
