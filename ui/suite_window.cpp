// The suite window: its controls, the settings read into the suite engine's options, the match
// job, and the exports.
#include "ui/suite_window.h"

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
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "presentation/scaled_records.h"
#include "presentation/spectrum_csv.h"
#include "presentation/spectrum_quantity.h"
#include "presentation/suite_curves.h"
#include "presentation/suite_report.h"
#include "ui/dialogs.h"
#include "ui/plot_export.h"
#include "ui/small_fields.h"
#include "ui/suite_report_pdf.h"
#include "ui/suite_screening.h"
#include "ui/suite_synthesis.h"
#include "ui/suite_texts.h"
#include "ui/target_dialog.h"

namespace nj {

namespace {

namespace st = suite_texts;

// Reads the controls into a job, runs the match through jobs_ and shows what comes back. Edits of
// the settings and of the entry list lead to Refresh, which either starts a job or, when the
// settings do not read, cancels and shows why. The Finished signal brings the output to Show,
// which stores it, keeps the loaded records for later jobs and lets ShowTables redraw tables and
// chart. The exports work from that stored output and the current controls, and report trouble by
// throwing, which Guarded turns into a message box.
QString U(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Returns false for text that does not parse and for values that are not finite. The check comes
// after narrowing to double, since a number that fits a long double may become infinite. `value`
// may have been overwritten even when the result is false, so use it only on success.
bool ReadOne(const QString& text, double& value) {
  long double extended = 0;
  if (!TryTextToFloat(text.trimmed().toStdString(), extended)) return false;
  value = static_cast<double>(extended);
  return std::isfinite(value);
}

// Numbers separated by blanks or ';' (and ',' where it is not the decimal separator).
bool ReadList(const QString& text, std::vector<double>& values) {
  QString t = text;
  t.replace(QLatin1Char(';'), QLatin1Char(' '));
  // With a point as decimal separator "0.5,1.2" gives two periods; with a comma "0,5;1,2" does,
  // and there the commas must stay inside the numbers.
  if (DecimalSeparator() != ",") t.replace(QLatin1Char(','), QLatin1Char(' '));
  // Cleared first, and filled up to the first part that does not read. ShowTables relies on this:
  // it ignores the return value and takes the periods read so far.
  values.clear();
  for (const QString& part : t.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    double v = 0;
    if (!ReadOne(part, v)) return false;
    values.push_back(v);
  }
  return !values.empty();
}

std::string Shortest(double v) {
  std::string s;
  AppendShortestNumber(s, v);
  return s;
}

// Indexed by UnitBox, so the order has to follow kUnitItems.
constexpr AccelerationUnit kUnits[] = {AccelerationUnit::kUnknown, AccelerationUnit::kG,
                                       AccelerationUnit::kCentimetrePerSecondSquared,
                                       AccelerationUnit::kMetrePerSecondSquared};

}  // namespace

// The starting values are put in before the signals are connected, so building the controls does
// not start a match; the single Refresh at the end does what is needed once all widgets exist.
SuiteWindow::SuiteWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAcceptDrops(true);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  setFont(font);

  TargetButton = new QPushButton(U(st::kTarget), this);
  TargetLabel = new QLabel(U(st::kNoTarget), this);
  TargetLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  PeriodsEdit = SmallEdit(NumberText("1.0"), 90, this);
  PeriodsEdit->setToolTip(U(st::kPeriodsTip));
  DampingEdit = SmallEdit(NumberText("0.05"), 50, this);
  MethodBox = new QComboBox(this);
  for (const char* item : st::kMethodItems) MethodBox->addItem(U(item));
  TargetPgaEdit = SmallEdit(QString(), 60, this);
  TargetPgaEdit->setToolTip(U(st::kTargetPgaTip));
  LiftBox = new QCheckBox(U(st::kLift), this);
  LiftBox->setToolTip(U(st::kLiftTip));
  RotdBox = new QCheckBox(U(st::kRotd), this);
  RotdBox->setToolTip(U(st::kRotdTip));
  SelectBox = new QSpinBox(this);
  SelectBox->setRange(0, 100000);
  SelectBox->setToolTip(U(st::kSelectTip));
  FactorLowEdit = SmallEdit(NumberText("0.25"), 45, this);
  FactorHighEdit = SmallEdit(NumberText("4"), 45, this);
  DtEdit = SmallEdit(QString(), 55, this);
  DtEdit->setToolTip(U(st::kDtTip));
  UnitBox = new QComboBox(this);
  for (const char* item : st::kUnitItems) UnitBox->addItem(U(item));

  AddButton = new QPushButton(U(st::kAddRecords), this);
  AddFolderButton = new QPushButton(U(st::kAddFolder), this);
  RemoveButton = new QPushButton(U(st::kRemove), this);
  ScreenButton = new QPushButton(U(st::kScreen), this);
  ScreenButton->setToolTip(U(st::kScreenTitle));
  ExportButton = new QToolButton(this);
  ExportButton->setText(U(st::kExport));
  // The button has no action of its own, so a plain click opens the menu.
  ExportButton->setPopupMode(QToolButton::InstantPopup);
  auto* export_menu = new QMenu(ExportButton);
  export_menu->addAction(U(st::kExportCsv), this, [this] {
    ExportWithDialog(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"), &SuiteWindow::ExportCsv);
  });
  export_menu->addAction(U(st::kExportSpectraCsv), this, [this] {
    ExportWithDialog(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"),
                     &SuiteWindow::ExportSpectraCsv);
  });
  export_menu->addAction(U(st::kExportPng), this, [this] {
    ExportWithDialog(QStringLiteral("PNG (*.png)"), QStringLiteral("png"), &SuiteWindow::ExportPng);
  });
  export_menu->addAction(U(st::kExportSvg), this, [this] {
    ExportWithDialog(QStringLiteral("SVG (*.svg)"), QStringLiteral("svg"), &SuiteWindow::ExportSvg);
  });
  export_menu->addAction(U(st::kExportPdf), this, [this] {
    ExportWithDialog(QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), &SuiteWindow::ExportPdf);
  });
  export_menu->addAction(U(st::kExportReport), this, [this] {
    ExportWithDialog(QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"),
                     &SuiteWindow::ExportReport);
  });
  export_menu->addAction(U(st::kExportScaled), this, [this] {
    // ExportScaled throws when there is no result or a file fails, and an exception must not leave
    // a slot and run through Qt's event loop.
    Guarded([&] {
      const QString folder = QFileDialog::getExistingDirectory(this, U(st::kScaledFolder));
      if (!folder.isEmpty()) ExportScaled(folder);
    });
  });
  ExportButton->setMenu(export_menu);

  auto* row1 = new QHBoxLayout;
  row1->addWidget(TargetButton);
  row1->addWidget(TargetLabel, 1);
  row1->addWidget(new QLabel(U(st::kPeriods), this));
  row1->addWidget(PeriodsEdit);
  row1->addWidget(new QLabel(U(st::kDamping), this));
  row1->addWidget(DampingEdit);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(new QLabel(U(st::kMethod), this));
  row2->addWidget(MethodBox);
  row2->addWidget(new QLabel(U(st::kTargetPga), this));
  row2->addWidget(TargetPgaEdit);
  row2->addWidget(LiftBox);
  row2->addWidget(new QLabel(U(st::kSelect), this));
  row2->addWidget(SelectBox);
  row2->addWidget(new QLabel(U(st::kFactorLimits), this));
  row2->addWidget(FactorLowEdit);
  row2->addWidget(new QLabel(QStringLiteral("–"), this));
  row2->addWidget(FactorHighEdit);
  row2->addWidget(new QLabel(U(st::kDt), this));
  row2->addWidget(DtEdit);
  row2->addWidget(new QLabel(U(st::kUnit), this));
  row2->addWidget(UnitBox);
  row2->addStretch(1);
  auto* row3 = new QHBoxLayout;
  row3->addWidget(AddButton);
  row3->addWidget(AddFolderButton);
  row3->addWidget(RemoveButton);
  row3->addWidget(ScreenButton);
  GenerateButton = new QPushButton(U(st::kGenerate), this);
  MatchButton = new QPushButton(U(st::kMatch), this);
  MatchButton->setToolTip(U(st::kMatchTip));
  // Has to exist before the connections below, which name it as the receiver.
  Synthesis = new SuiteSynthesis(*this);
  row3->addWidget(GenerateButton);
  row3->addWidget(MatchButton);
  row3->addSpacing(12);
  row3->addWidget(RotdBox);
  row3->addStretch(1);
  row3->addWidget(ExportButton);

  Plot = new SuitePlot(this);
  Plot->setMinimumSize(400, 260);
  Table = new QTableWidget(this);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->verticalHeader()->setDefaultSectionSize(20);
  ChecksTable = new QTableWidget(this);
  ChecksTable->verticalHeader()->setVisible(false);
  ChecksTable->verticalHeader()->setDefaultSectionSize(20);
  NoteLabel = new QLabel(this);
  NoteLabel->setWordWrap(true);
  NoteLabel->setStyleSheet(QStringLiteral("color: #a03000;"));

  // Kept as a member because ShowTables sets its sizes after each fill.
  tables_ = new QSplitter(Qt::Horizontal, this);
  auto* tables = tables_;
  tables->addWidget(Table);
  tables->addWidget(ChecksTable);
  tables->setStretchFactor(0, 1);
  tables->setStretchFactor(1, 1);
  // The records' table is given the width of its columns until the user moves the divider; the
  // checks take the rest.
  connect(tables, &QSplitter::splitterMoved, this, [this] { tables_sized_by_user_ = true; });
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(Plot);
  split->addWidget(tables);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row1);
  layout->addLayout(row2);
  layout->addLayout(row3);
  layout->addWidget(split, 1);
  layout->addWidget(NoteLabel);

  // The dialog is made on first use and then kept, so it opens again with the same object. Closing
  // it without accepting leaves the target as it was.
  connect(TargetButton, &QPushButton::clicked, this, [this] {
    if (!target_dialog_) target_dialog_ = new TargetDialog(this);
    if (target_dialog_->exec() == QDialog::Accepted) SetTarget(target_dialog_->Target());
  });
  // This fires on each keystroke, so a half-typed number may briefly replace the result by a note.
  for (QLineEdit* edit :
       {PeriodsEdit, DampingEdit, TargetPgaEdit, FactorLowEdit, FactorHighEdit, DtEdit})
    connect(edit, &QLineEdit::textChanged, this, [this] { Refresh(); });
  for (QComboBox* box : {MethodBox, UnitBox})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  for (QCheckBox* box : {LiftBox, RotdBox})
    connect(box, &QCheckBox::toggled, this, [this] { Refresh(); });
  connect(ScreenButton, &QPushButton::clicked, this, [this] { OpenScreening(); });
  connect(GenerateButton, &QPushButton::clicked, Synthesis, &SuiteSynthesis::GenerateWithDialog);
  connect(MatchButton, &QPushButton::clicked, Synthesis, &SuiteSynthesis::MatchTicked);
  connect(SelectBox, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  connect(AddButton, &QPushButton::clicked, this, [this] {
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, U(st::kOpenRecords), QString(), RecordOpenFilters().join(QStringLiteral(";;")));
    if (!paths.isEmpty()) AddRecords(paths);
  });
  connect(AddFolderButton, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, U(st::kOpenFolder));
    if (!folder.isEmpty()) AddFolder(folder);
  });
  connect(RemoveButton, &QPushButton::clicked, this, [this] {
    std::vector<int> rows;
    for (const QModelIndex& index : Table->selectionModel()->selectedRows())
      rows.push_back(index.row());
    // Highest row first, because erasing an entry shifts those behind it: for rows 1 and 3,
    // erasing 1 first would make 3 point at the wrong record.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
      if (row >= 0 && static_cast<std::size_t>(row) < entries_.size())
        entries_.erase(entries_.begin() + row);
    Refresh();
  });
  // Only the first column carries a tick box. FillSuiteTable blocks the table's signals while it
  // works, so what arrives here does not come from a refill.
  connect(Table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() != 0) return;
    SetTicked(static_cast<std::size_t>(item->row()), item->checkState() == Qt::Checked);
  });
  connect(&jobs_, &SuiteJobs::Finished, this,
          [this](std::shared_ptr<const SuiteJobOutput> output) { Show(std::move(output)); });

  setWindowTitle(U(st::kTitle));
  resize(1100, 780);
  Plot->Clear(ChartTitle());
  Refresh();
}

SuiteWindow::~SuiteWindow() = default;

// A null target is allowed: the label returns to its empty text and Refresh then stops with the
// note asking for a target.
void SuiteWindow::SetTarget(std::shared_ptr<const TargetSpectrum> target) {
  target_ = std::move(target);
  TargetLabel->setText(target_ ? Q(target_->Text()) : U(st::kNoTarget));
  TargetLabel->setToolTip(target_ ? Q(target_->Description()) : QString());
  Refresh();
}

// Paths are made absolute before they are compared, so the same file given in a relative form is
// not added twice. A path already listed keeps its place and its tick; a new one goes to the end,
// ticked. Refresh runs once, after the whole list.
void SuiteWindow::AddRecords(const QStringList& paths) {
  for (const QString& path : paths) {
    const std::string p = QFileInfo(path).absoluteFilePath().toStdString();
    if (std::none_of(entries_.begin(), entries_.end(),
                     [&](const SuiteEntry& e) { return e.path == p; }))
      entries_.push_back(SuiteEntry{p, true});
  }
  Refresh();
}

// Takes the readable files of this folder only, not of its subfolders, and does not filter by
// extension. They come sorted by name, which matters for pairs, as consecutive ticked records
// belong together.
void SuiteWindow::AddFolder(const QString& folder) {
  QStringList paths;
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
    paths << info.absoluteFilePath();
  AddRecords(paths);
}

// The view is created once and reused; a later call only brings it to the front.
SuiteScreening* SuiteWindow::OpenScreening() {
  if (!screening_) screening_ = new SuiteScreening(this);
  screening_->show();
  screening_->raise();
  return screening_;
}

// Makes the ticked set equal to `paths`: other entries are unticked but stay listed, and missing
// ones are appended. Paths are compared as given, so they must be in the absolute form that
// AddRecords stores, or a second entry for the same file appears.
void SuiteWindow::UseOnly(const std::vector<std::string>& paths) {
  for (SuiteEntry& entry : entries_)
    entry.ticked = std::find(paths.begin(), paths.end(), entry.path) != paths.end();
  for (const std::string& path : paths)
    if (std::none_of(entries_.begin(), entries_.end(),
                     [&](const SuiteEntry& e) { return e.path == path; }))
      entries_.push_back(SuiteEntry{path, true});
  {
    // Setting the box to 0 stops a second selection among records already chosen. Its signal is
    // blocked because valueChanged would start one Refresh here and another follows below.
    const QSignalBlocker block(SelectBox);
    SelectBox->setValue(0);
  }
  Refresh();
}

// Only the tables are redrawn, as the origin does not enter the match. An origin set here to
// something other than kRecorded is not replaced later by Show.
void SuiteWindow::SetOrigin(const std::string& path, RecordOrigin origin, const std::string& note) {
  for (SuiteEntry& entry : entries_)
    if (entry.path == path) {
      entry.origin = origin;
      entry.origin_note = note;
    }
  ShowTables();
}

// The comparison with the present state keeps a repeated or unrelated change of the cell, such as
// a new colour, from starting another match.
void SuiteWindow::SetTicked(std::size_t row, bool ticked) {
  if (row >= entries_.size() || entries_[row].ticked == ticked) return;
  entries_[row].ticked = ticked;
  Refresh();
}

// Target, periods and damping are required, and the first one missing decides the note. The
// remaining number fields are optional: blank or unreadable text leaves the default of the options
// in place. The paths are not filled in here; ReadSettings adds them.
std::optional<SuiteJobInput> SuiteWindow::Settings(QString& note) const {
  SuiteJobInput in;
  in.target = target_;
  if (!target_) {
    note = U(st::kNeedTarget);
    return std::nullopt;
  }
  if (!ReadList(PeriodsEdit->text(), in.options.structure_periods)) {
    note = U(st::kNeedPeriods);
    return std::nullopt;
  }
  if (!ReadOne(DampingEdit->text(), in.options.damping)) {
    note = U(st::kNeedDamping);
    return std::nullopt;
  }
  static constexpr std::optional<ScalingMethod> kMethods[] = {
      std::nullopt, ScalingMethod::kPga, ScalingMethod::kPeriod, ScalingMethod::kMse,
      ScalingMethod::kNone};
  // An empty combo box has index -1, which the clamp turns into 0, the code's default. That entry
  // is nullopt, so the method is left open, and the one used has to be read from the result.
  in.options.method = kMethods[std::clamp(MethodBox->currentIndex(), 0, 4)];
  double value = 0;
  if (!TargetPgaEdit->text().trimmed().isEmpty() && ReadOne(TargetPgaEdit->text(), value))
    in.options.target_pga = value;
  in.options.lift = LiftBox->isChecked();
  in.options.rotd = RotdBox->isChecked();
  in.options.select = static_cast<std::size_t>(SelectBox->value());
  if (ReadOne(FactorLowEdit->text(), value)) in.options.factor_low = value;
  if (ReadOne(FactorHighEdit->text(), value)) in.options.factor_high = value;
  if (!DtEdit->text().trimmed().isEmpty() && ReadOne(DtEdit->text(), value)) in.inputs.dt = value;
  in.inputs.units = kUnits[std::clamp(UnitBox->currentIndex(), 0, 3)];
  return in;
}

// Adds the ticked paths to Settings in the order of the entries, which is the order in which pairs
// are formed: ticked records A, B, C, D give A with B and C with D. Unticking one record therefore
// changes the pairs behind it as well as the count.
std::optional<SuiteJobInput> SuiteWindow::ReadSettings(QString& note) const {
  std::optional<SuiteJobInput> in = Settings(note);
  if (!in) return in;
  for (const SuiteEntry& entry : entries_)
    if (entry.ticked) in->paths.push_back(entry.path);
  if (in->paths.empty()) {
    note = U(st::kNeedRecords);
    return std::nullopt;
  }
  // Five ticked records would leave the last one without a partner, so no job is started.
  if (in->options.rotd && in->paths.size() % 2 != 0) {
    note = U(st::kOddPairs).arg(in->paths.size());
    return std::nullopt;
  }
  return in;
}

// The common end of changes to settings or entries. It either starts a job with the current state
// or clears the display with the reason; after a start the previous output and tables stay until
// Show replaces them.
void SuiteWindow::Refresh() {
  QString note;
  std::optional<SuiteJobInput> in = ReadSettings(note);
  if (!in) {
    // Nothing to match: a running match would show what the settings no longer say.
    jobs_.Cancel();
    // Dropped together with the job, so that the tables drawn below do not show used paths or
    // failures of earlier settings.
    output_.reset();
    NoteLabel->setText(note);
    ShowTables();
    return;
  }
  // Records are read with a given dt and unit, so the kept ones are valid only for that pair.
  // Changing the unit from g to gal empties the store; changing periods or damping does not.
  if (in->inputs.dt != loaded_dt_ || in->inputs.units != loaded_unit_) {
    loaded_.clear();
    loaded_dt_ = in->inputs.dt;
    loaded_unit_ = in->inputs.units;
  }
  // Hands the job the records read so far; Show adds the ones the job returns.
  in->loaded = loaded_;
  NoteLabel->setText(U(st::kComputing));
  jobs_.Start(std::move(*in));
}

// Returns a reference, so the case without output needs an empty list that outlives the call. The
// reference into the output is good only until the output is replaced.
const std::vector<std::string>& SuiteWindow::UsedPaths() const {
  static const std::vector<std::string> kNone;
  return output_ ? output_->used : kNone;
}

// `output` must not be null, as it is used at once. The order matters: the output is stored and
// its records are kept before the origins are looked up, and the tables are drawn last, when the
// entries carry their tags.
void SuiteWindow::Show(std::shared_ptr<const SuiteJobOutput> output) {
  output_ = std::move(output);
  // emplace leaves a record already kept under the same path untouched.
  for (const auto& [path, record] : output_->loaded) loaded_.emplace(path, record);
  // A record's origin as its file states it (generated or matched records, ui/suite_synthesis).
  for (SuiteEntry& entry : entries_)
    if (const auto it = loaded_.find(entry.path);
        it != loaded_.end() && entry.origin == RecordOrigin::kRecorded) {
      // Reached only while the entry still counts as recorded, so an origin given through
      // SetOrigin is not overwritten by the file's.
      entry.origin = it->second->record.origin;
      entry.origin_note = it->second->record.origin_note;
    }
  // With a result this text is replaced by the mean ratios, for example "T1 0.95, T2 1.02",
  // followed by the lift and the engine's notes.
  QString note = output_->error.isEmpty() ? QString() : U(st::kNotMatched) + output_->error;
  if (const SuiteResult* r = Result()) {
    QStringList notes;
    notes << U(st::kMeanRatios) + QStringLiteral(": ");
    QStringList ratios;
    for (std::size_t k = 0; k < r->mean_ratios.size(); ++k)
      ratios << QStringLiteral("T%1 %2").arg(k + 1).arg(Q(DisplayNumber(r->mean_ratios[k], 4)));
    note = notes.front() + ratios.join(QStringLiteral(", "));
    // A lift of exactly 1 changes no factor and is not mentioned.
    if (r->lift != 1)
      note += QStringLiteral(";  ") + U(st::kLiftText) + Q(DisplayNumber(r->lift, 6));
    for (const std::string& n : r->notes) note += QStringLiteral(";  ") + Q(n);
  }
  NoteLabel->setText(note);
  ShowTables();
}

// Redraws everything from the stored output without a new match, so it may be called whenever only
// the display has changed. Without a result it still lists the entries, with as many ratio columns
// as periods can be read from the field, and empties the chart.
void SuiteWindow::ShowTables() {
  const SuiteResult* result = Result();
  std::vector<double> periods;
  ReadList(PeriodsEdit->text(), periods);
  static const std::map<std::string, std::string> kNoFailures;
  FillSuiteTable(*Table, entries_, result, UsedPaths(), output_ ? output_->failed : kNoFailures,
                 result ? result->grid.principal.size() : periods.size());
  FillChecksTable(*ChecksTable, result, UsedPaths());
  if (!tables_sized_by_user_) {
    // Adds up the row labels, the frame on both sides, a small margin and the columns, which
    // FillSuiteTable has just fitted to their contents.
    int width = Table->verticalHeader()->sizeHint().width() + 2 * Table->frameWidth() + 2;
    for (int c = 0; c < Table->columnCount(); ++c) width += Table->columnWidth(c);
    // The records' table gets at most two thirds. With 1080 pixels to share, a table of 600 gives
    // 600 and 480, while one of 900 is cut to 720 and leaves 360. A total of zero or less means
    // there is no width to divide yet.
    const int total = tables_->width() - tables_->handleWidth();
    if (total > 0)
      tables_->setSizes({std::min(width, total * 2 / 3), total - std::min(width, total * 2 / 3)});
  }
  // Counts all entries, ticked or not.
  setWindowTitle(U(st::kTitle) + QStringLiteral(" — %1").arg(entries_.size()));
  if (!result) {
    Plot->Clear(ChartTitle());
    return;
  }
  QStringList names;
  // `member_index` tells which member each curve belongs to, so the names are gathered in the
  // order of the curves and not of the members.
  const SuiteCurves curves = MakeSuiteCurves(*result);
  for (std::size_t j : curves.member_index) names << MemberLabel(result->members[j]);
  std::vector<double> principal;
  // The grid stores the principal periods as indices into its period list; the chart wants
  // seconds.
  for (std::size_t i : result->grid.principal) principal.push_back(result->grid.periods[i]);
  Plot->Show(curves, names, principal, ChartTitle());
}

// Writes the settings in the form of command line options, for the report, such as
// "--structure-periods 1,0.5 --damping 0.05". Returns an empty text when the settings do not read.
QString SuiteWindow::SettingsText() const {
  QString note;
  const std::optional<SuiteJobInput> in = ReadSettings(note);
  if (!in) return QString();
  const SuiteOptions& o = in->options;
  QString text =
      QStringLiteral("--target ") + Q(target_->Text()) + QStringLiteral(" --structure-periods ");
  QStringList periods;
  for (double t : o.structure_periods) periods << Q(Shortest(t));
  text +=
      periods.join(QStringLiteral(",")) + QStringLiteral(" --damping ") + Q(Shortest(o.damping));
  // Taken from the result because the control may say "code default", which names no method.
  if (const SuiteResult* r = Result())
    text += QStringLiteral(" --method ") + Q(std::string(ScalingMethodName(r->method)));
  if (o.target_pga) text += QStringLiteral(" --pga ") + Q(Shortest(*o.target_pga));
  if (o.lift) text += QStringLiteral(" --lift");
  if (o.rotd) text += QStringLiteral(" --rotd");
  // The factor limits are written only along with a selection.
  if (o.select > 0)
    text += QStringLiteral(" --select %1 --factor-limits %2:%3")
                .arg(o.select)
                .arg(Q(Shortest(o.factor_low)), Q(Shortest(o.factor_high)));
  return text;
}

// A pair becomes its two file names joined by "+", as in "a.txt+b.txt". If none of the indices
// fits the used paths, the member's own name is taken.
QString SuiteWindow::MemberLabel(const SuiteMember& member) const {
  QStringList names;
  const std::vector<std::string>& used = UsedPaths();
  for (std::size_t k : member.records)
    if (k < used.size()) names << QFileInfo(Q(used[k])).fileName();
  return names.isEmpty() ? QFileInfo(Q(member.name)).fileName() : names.join(QLatin1Char('+'));
}

// Built from whatever is available, so it also serves the empty chart: the count needs a result,
// the damping a readable field and the target a chosen one, and each part is left out otherwise.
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

std::string SuiteWindow::CsvText() const {
  const SuiteResult* r = Result();
  if (!r || !target_) return std::string();
  SuiteReportInputs in;
  in.target = target_.get();
  in.result = r;
  in.options = &shown_options_;
  // SuiteCsv receives a pointer to this local, so it has to live until the call returns. It keeps
  // its defaults when the settings do not read.
  SuiteOptions options;
  QString note;
  if (auto read = ReadSettings(note)) options = read->options;
  in.options = &options;
  // One unit per member, in the order of the members, including those not chosen.
  for (const SuiteMember& m : r->members) in.units.push_back(std::string(UnitCsvText(m.unit)));
  return SuiteCsv(in);
}

// Follows CsvText, with the spectra in place of the table: empty without a result or target, and
// the options are again a local that the inputs point to.
std::string SuiteWindow::SpectraCsvText() const {
  const SuiteResult* r = Result();
  if (!r || !target_) return std::string();
  SuiteReportInputs in;
  in.target = target_.get();
  in.result = r;
  SuiteOptions options;
  QString note;
  if (auto read = ReadSettings(note)) options = read->options;
  in.options = &options;
  for (const SuiteMember& m : r->members) in.units.push_back(std::string(UnitCsvText(m.unit)));
  return SuiteSpectraCsv(in);
}

void SuiteWindow::ExportCsv(const QString& path) { WriteWholeFile(path.toStdString(), CsvText()); }

void SuiteWindow::ExportSpectraCsv(const QString& path) {
  WriteWholeFile(path.toStdString(), SpectraCsvText());
}

void SuiteWindow::ExportPng(const QString& path) { WritePlotPng(*Plot, path); }

void SuiteWindow::ExportSvg(const QString& path) { WritePlotSvg(*Plot, path, ChartTitle()); }

void SuiteWindow::ExportPdf(const QString& path) { WritePlotPdf(*Plot, path, ChartTitle()); }

// Uses the dt and unit kept with the loaded records, not a fresh reading of the controls. Paths of
// all entries, ticked or not, are passed on besides the used ones.
void SuiteWindow::ExportScaled(const QString& folder) {
  const SuiteResult* r = Result();
  if (!r) throw Error(std::string(st::kNeedRecords));
  SuiteInputOptions inputs;
  inputs.dt = loaded_dt_;
  inputs.units = loaded_unit_;
  std::vector<std::string> all;
  for (const SuiteEntry& e : entries_) all.push_back(e.path);
  const std::vector<std::string> failures =
      WriteScaledRecords(folder.toStdString(), *r, UsedPaths(), inputs, all);
  // The failures come back as a list after the writing, so a single message names them all, one
  // per line.
  if (!failures.empty()) {
    std::string message;
    for (const std::string& f : failures) message += (message.empty() ? "" : "\n") + f;
    throw Error(message);
  }
}

// Needs both a result and a target. The table is copied from the widget, so the report shows the
// rounded texts on screen, and the chart and note are also those currently displayed.
void SuiteWindow::ExportReport(const QString& path) {
  const SuiteResult* r = Result();
  if (!r || !target_) throw Error(std::string(st::kNeedRecords));
  SuiteReportPage page;
  page.title = U(st::kReportTitle);
  page.header_lines << U(st::kReportTarget) + Q(target_->Text())
                    << QStringLiteral("    ") + Q(target_->Description())
                    << U(st::kReportSettings) + SettingsText();
  page.plot = Plot;
  for (int c = 0; c < Table->columnCount(); ++c)
    page.table_headers << Table->horizontalHeaderItem(c)->text();
  for (int row = 0; row < Table->rowCount(); ++row) {
    QStringList cells;
    for (int c = 0; c < Table->columnCount(); ++c) {
      const QTableWidgetItem* item = Table->item(row, c);
      // A cell without an item becomes an empty text, which keeps the columns aligned. Cells
      // hidden under a pair's span still have their items, so both rows of the pair carry the
      // numbers in the report.
      cells << (item ? item->text() : QString());
    }
    page.table_rows.push_back(cells);
  }
  for (const SuiteCheck& check : r->checks)
    page.checks.push_back({Q(check.rule), Q(check.result), check.pass});
  page.notes << NoteLabel->text();
  page.footer = U(st::kReportProgram);
  WriteSuiteReportPdf(path, page);
}

void SuiteWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Without this acceptance Qt would not deliver the drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Folders are added as they are met and loose files together at the end, so a file dropped before
// a folder is listed after that folder's records. URLs that are not local files are skipped.
void SuiteWindow::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    if (QFileInfo(path).isDir())
      AddFolder(path);
    else
      files << path;
  }
  if (!files.isEmpty()) AddRecords(files);
  event->acceptProposedAction();
}

// Runs the action and shows the message of a std::exception in a box. Menu actions that write
// files go through here, since the Export methods throw instead of reporting errors themselves.
template <typename Export>
void SuiteWindow::Guarded(Export&& export_) {
  try {
    export_();
  } catch (const std::exception& error) {
    ShowErrorBox(this, Q(DisplayMessage(error)));
  }
}

// The dialog and the export both run inside Guarded, so a failure in either is shown. An empty
// path means the dialog was cancelled and nothing is written. `export_` is a pointer to a member
// function, which lets the single-file exports share this code.
void SuiteWindow::ExportWithDialog(const QString& filter, const QString& suffix,
                                   void (SuiteWindow::*export_)(const QString&)) {
  Guarded([&] {
    const QString path = RunSaveDialog(this, SaveDialogSettings{{filter}, suffix, {}});
    if (!path.isEmpty()) (this->*export_)(path);
  });
}

}  // namespace nj
