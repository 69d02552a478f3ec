// The spectrum window: its controls, the jobs that compute the spectrum and the marker, and
// the exports.
#include "ui/spectrum/spectrum_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>
#include <functional>

#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/format_settings.h"
#include "presentation/inelastic_csv.h"
#include "presentation/spectrum_csv.h"
#include "presentation/spectrum_exports.h"
#include "presentation/spectrum_figure.h"
#include "presentation/spectrum_preview.h"
#include "presentation/spectrum_quantity.h"
#include "ui/spectrum/spectrum_texts.h"
#include "ui/spectrum/target_overlay.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/job_pool.h"
#include "ui/widgets/plot_export.h"
#include "ui/widgets/small_fields.h"
#include "ui/widgets/target_share.h"

namespace nj {

namespace {

namespace texts = spectrum_texts;

// Turns the window's fields into spectrum settings, has background jobs compute them, and draws
// what comes back. Refresh is the centre: it compares the settings read with those running and
// shown, and starts a preview and the whole spectrum when they differ. The jobs' handlers store
// the result and call Redraw, which then has the marker computed; overlaid records follow one at a
// time. The inelastic views share the fields but run a job of their own, from RefreshInelastic
// through StartInelastic and InelasticFinished to DrawInelastic. Computing waits until the window
// is visible, and showing it calls Refresh to catch up.
QString Q(const std::string& text) { return QString::fromStdString(text); }
// The captions mix Chinese and English, so they must be decoded as UTF-8; reading them as Latin-1
// would garble them.
QString T(const char* text) { return QString::fromUtf8(text); }

// The targets the inelastic views start with: ductilities, and strengths f_y/f_0.
constexpr const char* kDuctilityTargets = "1 2 4 8";
// The reciprocals of the ductilities above, place by place: 2 against 0.5, 8 against 0.125.
constexpr const char* kStrengthTargets = "1 0.5 0.25 0.125";

// The note of a job that gave no result: cancelled, or the reason it failed.
QString FailureNote(const QString& error) {
  // A cancelled job leaves its error empty, which is how the two cases are told apart.
  return error.isEmpty() ? T(texts::kCancelled) : T(texts::kNotComputed) + error;
}

// The inelastic spectrum's options at the window's settings, g in the unit of the record as scaled.
InelasticSpectrumOptions InelasticOptions(const SpectrumSettings& settings,
                                          const InelasticReading& inelastic,
                                          AccelerationUnit unit) {
  InelasticSpectrumOptions options;
  options.dt = settings.dt;
  // A copy, so that the filter below leaves the settings' own list whole. Periods 0, 0.1, 0.2
  // become 0.1, 0.2; the negated test drops a NaN as well.
  options.periods = settings.periods;
  // Period 0 has no inelastic response: left out.
  std::erase_if(options.periods, [](double t) { return !(t > 0); });
  options.dampings = settings.dampings;
  options.hardening = inelastic.hardening;
  options.method = inelastic.method;
  options.gravity = GravityInScaledUnits(unit, settings.scale);
  return options;
}

// What the inelastic spectrum is computed from, as text: a new job only when it changes.
std::string InelasticKey(const SpectrumRecord& record, const SpectrumSettings& settings,
                         const InelasticSpectrumOptions& options,
                         const std::vector<double>& targets, InelasticKind kind) {
  // The samples are identified by their address, not their contents: an equal array elsewhere in
  // memory gives another key and so another job.
  std::string key =
      record.path + "|" + std::to_string(reinterpret_cast<std::uintptr_t>(record.unscaled.get()));
  for (double v : options.periods) key += "|" + std::to_string(v);
  for (double v : options.dampings) key += "|" + std::to_string(v);
  // The "t" keeps targets apart from the dampings before them: damping 0.05 with target 2 gives
  // "|0.050000|t2.000000", which no longer list of dampings can give.
  for (double v : targets) key += "|t" + std::to_string(v);
  // The ordinate is left out of the key on purpose of use: A_y, C_y and R_y are drawn from the
  // same result, so changing it needs a redraw and no new job.
  key += "|" + std::to_string(settings.dt) + "|" + std::to_string(settings.scale) + "|" +
         std::to_string(options.hardening) + "|" + std::to_string(int(options.method)) + "|" +
         std::to_string(int(kind));
  return key;
}

}  // namespace

// One inelastic computation, shared by the window and the worker thread through a shared_ptr, so
// it outlives whichever lets go first. The flag and the progress are atomic because both threads
// touch them while it runs; the result and the error are written by the worker and read by the
// window after the watcher reports the end, so they need no lock.
struct SpectrumWindow::InelasticJob {
  std::atomic<bool> cancel{false};
  std::atomic<double> progress{0};
  // Lives on the window's thread. DropInelasticJob deletes it when the job is given up,
  // InelasticFinished when the job has ended.
  QFutureWatcher<void>* watcher = nullptr;
  std::shared_ptr<const InelasticSpectrum> result;
  QString error;
};

// Builds the fields first and connects them last, so that filling in the starting values sets off
// no computation. The plot must exist before the target overlay, which takes a reference to it.
SpectrumWindow::SpectrumWindow(const AnalysisTexts& texts, const std::string& marker_text)
    : QWidget(nullptr), analysis_texts_(texts), marker_text_(marker_text) {
  // Closing hides the window and keeps its state. It is owned by a unique_ptr when made by the
  // factory below, so Qt must not delete it as well.
  setAttribute(Qt::WA_DeleteOnClose, false);
  UseWindowFont(*this);
  // The fields are made in their tab order.
  BuildSettingsFields();
  QHBoxLayout* settings_row = BuildSettingsRow();
  Plot = new SpectrumPlot(this);
  Plot->setMinimumSize(400, 280);
  Target = new TargetOverlay(*Plot, this);
  settings_row->addWidget(Target->Button);
  BuildOverlayButton();
  settings_row->addWidget(OverlayButton);
  BuildStatusFields();
  QHBoxLayout* status_row = BuildStatusRow();
  BuildInelasticRow();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(settings_row);
  layout->addWidget(InelasticRow);
  layout->addWidget(Plot, 1);
  layout->addLayout(status_row);

  ConnectFields();
  ConnectJobs();
  resize(900, 600);
  UpdateTitle();
  // Starts with an empty chart; the first spectrum is asked for when the window is shown.
  Plot->Show(nullptr, SpectrumQuantity::kPSA, false, true);
}

// The items' order is a rule: the quantities come first, in the order of kSpectrumQuantities,
// because Redraw uses the item's index to look them up. The three further views must stay at the
// places that kTripartiteItem, kDuctilityItem and kStrengthItem name.
void SpectrumWindow::BuildSettingsFields() {
  QuantityBox = new QComboBox(this);
  for (SpectrumQuantity quantity : kSpectrumQuantities)
    QuantityBox->addItem(
        Q(std::string(QuantitySymbol(quantity)) + " — " + std::string(QuantityName(quantity))));
  QuantityBox->addItem(T(texts::kTripartite));
  QuantityBox->addItem(T(texts::kDuctilitySpectrum));
  QuantityBox->addItem(T(texts::kStrengthSpectrum));
  QuantityBox->setCurrentIndex(1);
  AxisBox = new QComboBox(this);
  // Item 0 is logarithmic and item 1 linear; ReadTexts, Redraw and DrawInelastic go by these
  // indices.
  AxisBox->addItems({T(texts::kLogarithmic), T(texts::kLinear)});
  PeriodFromEdit = SmallEdit(NumberText("0.01"), 60, this);
  PeriodToEdit = SmallEdit(NumberText("10"), 60, this);
  PeriodCountEdit = SmallEdit(QStringLiteral("200"), 50, this);
  MoreDampingsEdit = SmallEdit(QString(), 110, this);
  MoreDampingsEdit->setPlaceholderText(T(texts::kMoreDampingsExample));
  MoreDampingsEdit->setToolTip(T(texts::kMoreDampingsTip));
}

QHBoxLayout* SpectrumWindow::BuildSettingsRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(T(texts::kShow), this));
  row->addWidget(QuantityBox);
  row->addSpacing(10);
  row->addWidget(new QLabel(T(texts::kPeriodAxis), this));
  row->addWidget(AxisBox);
  row->addSpacing(10);
  row->addWidget(new QLabel(T(texts::kPeriodsFrom), this));
  row->addWidget(PeriodFromEdit);
  row->addWidget(new QLabel(T(texts::kPeriodsTo), this));
  row->addWidget(PeriodToEdit);
  row->addWidget(new QLabel(T(texts::kSecondsComma), this));
  row->addWidget(PeriodCountEdit);
  row->addWidget(new QLabel(T(texts::kPeriods), this));
  row->addSpacing(10);
  row->addWidget(new QLabel(T(texts::kMoreDampings), this));
  row->addWidget(MoreDampingsEdit);
  // The constructor adds the target and overlay buttons after this stretch, which pushes them to
  // the right edge.
  row->addStretch(1);
  return row;
}

void SpectrumWindow::BuildOverlayButton() {
  OverlayButton = NewMenuButton(T(texts::kOverlay), this);
  OverlayButton->setToolTip(T(texts::kOverlayTip));
  // The menu is filled anew each time it opens, so changes to the offered or overlaid records need
  // not update it.
  connect(OverlayButton->menu(), &QMenu::aboutToShow, this, [this] { RebuildOverlayMenu(); });
}

void SpectrumWindow::BuildStatusFields() {
  ReadOutLabel = new QLabel(this);
  ReadOutLabel->setMinimumWidth(260);
  NoteLabel = NewNoteLabel(this);
  Progress = new QProgressBar(this);
  // UpdateProgress scales a job's fraction to this range: 0.25 is shown as 250.
  Progress->setRange(0, 1000);
  Progress->setTextVisible(false);
  Progress->setFixedWidth(120);
  Progress->setVisible(false);
  CancelButton = new QPushButton(T(texts::kCancel), this);
  CancelButton->setVisible(false);
  FullViewButton = new QPushButton(T(texts::kFullView), this);
  FullViewButton->setToolTip(T(texts::kFullViewTip));
  BuildExportButton();
  CopyButton = new QPushButton(T(texts::kCopy), this);
  CopyButton->setToolTip(T(texts::kCopyTip));
}

void SpectrumWindow::BuildExportButton() {
  ExportButton = NewMenuButton(T(texts::kExport), this);
  QMenu* menu = ExportButton->menu();
  // Adds one export to the menu and returns its action, so that the caller can keep it. The lambda
  // stores the filter and suffix as plain pointers, so they must be literals or otherwise last as
  // long as the menu. The file name is proposed at the click, from the spectrum shown then.
  auto add = [&](const char* text, const char* filter, const char* suffix,
                 std::function<void(const QString&)> export_) {
    return menu->addAction(T(text), this, [this, filter, suffix, export_] {
      ExportWithDialog(this,
                       SaveDialogSettings{{T(filter)},
                                          QString::fromLatin1(suffix),
                                          ProposedFileName(QString::fromLatin1(suffix))},
                       export_);
    });
  };
  // The first four keep their places; the further exports follow.
  add(texts::kExportCsv, texts::kCsvFilter, "csv",
      [this](const QString& path) { ExportCsv(path); });
  add(texts::kExportPng, texts::kPngFilter, "png",
      [this](const QString& path) { ExportPng(path); });
  add(texts::kExportSvg, texts::kSvgFilter, "svg",
      [this](const QString& path) { ExportSvg(path); });
  add(texts::kExportPdf, texts::kPdfFilter, "pdf",
      [this](const QString& path) { ExportPdf(path); });
  menu->addSeparator();
  add(texts::kExportPng150, texts::kPngFilter, "png",
      [this](const QString& path) { ExportPng(path, 150); });
  add(texts::kExportPng300, texts::kPngFilter, "png",
      [this](const QString& path) { ExportPng(path, 300); });
  // These two are kept because DrawInelastic turns them off: they write the elastic spectrum with
  // its marker or with the other records. Redraw turns them on again.
  elastic_exports_ = {add(texts::kExportCsvMarker, texts::kCsvFilter, "csv",
                          [this](const QString& path) { ExportCsvWithMarker(path); }),
                      add(texts::kExportCsvRecords, texts::kCsvFilter, "csv",
                          [this](const QString& path) { ExportCsvOfRecords(path); })};
}

QHBoxLayout* SpectrumWindow::BuildStatusRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(ReadOutLabel);
  // The note takes the width left over by the other fields; SetNote repeats it as a tooltip for
  // when that is too little.
  row->addWidget(NoteLabel, 1);
  row->addWidget(Progress);
  row->addWidget(CancelButton);
  row->addWidget(FullViewButton);
  row->addWidget(ExportButton);
  row->addWidget(CopyButton);
  return row;
}

void SpectrumWindow::BuildInelasticRow() {
  // The fields have a widget of their own, so that the whole row is shown or hidden in one call.
  InelasticRow = new QWidget(this);
  auto* row = new QHBoxLayout(InelasticRow);
  row->setContentsMargins(0, 0, 0, 0);
  TargetsLabel = new QLabel(T(texts::kDuctilities), InelasticRow);
  TargetsEdit = SmallEdit(T(kDuctilityTargets), 110, InelasticRow);
  HardeningEdit = SmallEdit(QStringLiteral("0"), 50, InelasticRow);
  MethodBox = new QComboBox(InelasticRow);
  // ReadInelasticFields takes index 1 as the Newmark method, so the order must stay.
  MethodBox->addItems({T(texts::kExact), T(texts::kNewmark)});
  OrdinateBox = new QComboBox(InelasticRow);
  // DrawInelastic casts the index straight to DuctilityOrdinate, so the items must keep that
  // type's order.
  OrdinateBox->addItems({T(texts::kAy), T(texts::kCy), T(texts::kRy)});
  HistoryButton = new QPushButton(T(texts::kHistory), InelasticRow);
  HistoryButton->setToolTip(T(texts::kHistoryTip));
  row->addWidget(TargetsLabel);
  row->addWidget(TargetsEdit);
  row->addSpacing(10);
  row->addWidget(new QLabel(T(texts::kHardening), InelasticRow));
  row->addWidget(HardeningEdit);
  row->addSpacing(10);
  row->addWidget(new QLabel(T(texts::kMethod), InelasticRow));
  row->addWidget(MethodBox);
  row->addSpacing(10);
  row->addWidget(new QLabel(T(texts::kOrdinate), InelasticRow));
  row->addWidget(OrdinateBox);
  row->addStretch(1);
  row->addWidget(HistoryButton);
  InelasticRow->setVisible(false);
}

void SpectrumWindow::ConnectFields() {
  connect(QuantityBox, &QComboBox::currentIndexChanged, this, [this] { QuantityChosen(); });
  // These call RefreshInelastic rather than Refresh, because the elastic spectrum does not depend
  // on them. Typing that changes nothing in the key starts no job.
  for (QLineEdit* edit : {TargetsEdit, HardeningEdit})
    connect(edit, &QLineEdit::textChanged, this, [this] { RefreshInelastic(); });
  connect(MethodBox, &QComboBox::currentIndexChanged, this, [this] { RefreshInelastic(); });
  connect(OrdinateBox, &QComboBox::currentIndexChanged, this, [this] { DrawInelastic(); });
  connect(HistoryButton, &QPushButton::clicked, this, [this] { OpenHistory(); });
  // The axis also sets how the periods are spaced, so a change asks for a new spectrum and not
  // just a redraw.
  connect(AxisBox, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  for (QLineEdit* edit : {PeriodFromEdit, PeriodToEdit, PeriodCountEdit, MoreDampingsEdit})
    connect(edit, &QLineEdit::textChanged, this, [this] { Refresh(); });
  connect(Plot, &SpectrumPlot::ReadOutChanged, ReadOutLabel, &QLabel::setText);
  connect(Target, &TargetOverlay::NoteChanged, this, [this] { UpdateNote(); });
  // Cancelling just asks the jobs to stop. The window changes when they report their end, and the
  // bar stays until then.
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    spectrum_jobs_.Cancel();
    if (inelastic_job_) inelastic_job_->cancel = true;
  });
  connect(FullViewButton, &QPushButton::clicked, Plot, &SpectrumPlot::FullView);
  connect(CopyButton, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
}

void SpectrumWindow::ConnectJobs() {
  connect(&spectrum_jobs_, &SpectrumJobs::Finished, this,
          [this](std::shared_ptr<const SpectrumResult> result, const QString& error) {
            SpectrumFinished(std::move(result), error);
          });
  // The preview's error is ignored here, as is the marker's below; neither puts a failure in the
  // note.
  connect(&preview_jobs_, &SpectrumJobs::Finished, this,
          [this](std::shared_ptr<const SpectrumResult> result, const QString&) {
            PreviewFinished(std::move(result));
          });
  connect(&marker_jobs_, &SpectrumJobs::Finished, this,
          [this](std::shared_ptr<const SpectrumResult> result, const QString&) {
            MarkerFinished(std::move(result));
          });
  connect(&overlay_jobs_, &SpectrumJobs::Finished, this,
          [this](std::shared_ptr<const SpectrumResult> result, const QString& error) {
            OverlayFinished(std::move(result), error);
          });
  progress_timer_.setInterval(100);
  connect(&progress_timer_, &QTimer::timeout, this, [this] { UpdateProgress(); });
}

// Fits the fields to the chosen view before drawing it. Moving to an inelastic view puts that
// view's default targets in the field, since ductilities and strengths are not interchangeable.
void SpectrumWindow::QuantityChosen() {
  // The tripartite view is log-log whatever this box says, so it is locked there.
  AxisBox->setEnabled(QuantityBox->currentIndex() != kTripartiteItem);
  const bool inelastic = InelasticView();
  InelasticRow->setVisible(inelastic);
  if (inelastic) {
    const bool ductility = ShownInelasticKind() == InelasticKind::kDuctility;
    TargetsLabel->setText(T(ductility ? texts::kDuctilities : texts::kStrengths));
    // Without this, setting the text would run RefreshInelastic at once, ahead of the Redraw at
    // the end that runs it anyway.
    const QSignalBlocker block(TargetsEdit);
    TargetsEdit->setText(T(ductility ? kDuctilityTargets : kStrengthTargets));
    OrdinateBox->setEnabled(ductility);
  }
  Redraw();
}

// Takes the end of the whole spectrum. Success replaces shown_ and redraws; failure or cancelling
// leaves shown_ as it was and reports why.
void SpectrumWindow::SpectrumFinished(std::shared_ptr<const SpectrumResult> result,
                                      const QString& error) {
  // The samples as they were when the job was asked for. The current record may have changed
  // since, and Refresh compares this source to tell whether the spectrum shown is still the right
  // one.
  const auto source = std::move(requested_samples_);
  requested_.reset();
  // A preview still on its way has nothing left to add and must not come after the whole spectrum.
  preview_jobs_.Abandon();
  const bool previewed = preview_ != nullptr;
  preview_.reset();
  UpdateProgress();
  if (result) {
    job_note_.clear();
    shown_source_ = source;
    shown_ = std::move(result);
    // Remembered by path, so that this record keeps its time step when it is later overlaid on
    // another.
    shown_dt_[shown_->record.path] = shown_->settings.dt;
    // The overlaid records computed at these settings join it; the others follow.
    Plot->SetOtherRecords(MatchingOverlays());
    Redraw();
  } else {
    job_note_ = FailureNote(error);
    // The preview gives way to the last whole spectrum.
    if (previewed)
      Redraw();
    else
      UpdateNote();
  }
}

void SpectrumWindow::PreviewFinished(std::shared_ptr<const SpectrumResult> result) {
  // A preview that arrives once the whole spectrum has ended is dropped; drawing it would cover
  // the complete curves with fewer periods.
  if (!result || !spectrum_jobs_.Running()) return;
  preview_ = std::move(result);
  Redraw();
}

void SpectrumWindow::MarkerFinished(std::shared_ptr<const SpectrumResult> result) {
  // The marker must belong to the curves drawn. Comparing the sample pointers discards one
  // computed for a record that has been replaced meanwhile.
  if (!result || !shown_ || result->record.samples != shown_->record.samples) return;
  // RefreshMarker asks for exactly one period, so front() is that period and the values are one
  // per damping.
  Plot->SetMarker(result->settings.periods.front(), result->spectrum.values);
}

void SpectrumWindow::OverlayFinished(std::shared_ptr<const SpectrumResult> result,
                                     const QString& error) {
  // The chain stops here after a failure: StartNextOverlay would find the same record still not
  // computed and start it again without end. A cancelled job has no error and leaves the note
  // alone.
  if (!result) {
    if (!error.isEmpty()) job_note_ = T(texts::kNotComputed) + error;
    UpdateNote();
    return;
  }
  // One result is kept per path, so a record computed at new settings replaces its earlier result.
  std::erase_if(overlay_results_,
                [&](const auto& r) { return r->record.path == result->record.path; });
  overlay_results_.push_back(std::move(result));
  StartNextOverlay();
}

// Cancels the inelastic job without waiting for it. The worker holds the job by its own
// shared_ptr, and with the watcher deleted no finished signal can reach the window as it is torn
// down.
SpectrumWindow::~SpectrumWindow() { DropInelasticJob(); }

bool SpectrumWindow::InelasticView() const {
  const int item = QuantityBox->currentIndex();
  return item == kDuctilityItem || item == kStrengthItem;
}

// Gives ductility for any item other than strength, the elastic ones included, so the answer has a
// meaning just when InelasticView() is true.
InelasticKind SpectrumWindow::ShownInelasticKind() const {
  return QuantityBox->currentIndex() == kStrengthItem ? InelasticKind::kStrength
                                                      : InelasticKind::kDuctility;
}

InelasticReading SpectrumWindow::ReadInelasticFields(InelasticKind kind) const {
  return ReadInelasticTexts(kind,
                            {TargetsEdit->text().toStdString(), HardeningEdit->text().toStdString(),
                             MethodBox->currentIndex() == 1});
}

// Starts an inelastic job if the fields can be read, something in the key has changed and the work
// is not too much. Otherwise the result and its key stay as they are, and the note may say why.
void SpectrumWindow::RefreshInelastic() {
  if (!isVisible() || !InelasticView() || !record_) return;
  const SpectrumReading reading = ReadSpectrumTexts(ReadTexts());
  if (!reading.settings) return;  // the fields' note says why
  const InelasticKind kind = ShownInelasticKind();
  const InelasticReading inelastic = ReadInelasticFields(kind);
  inelastic_note_ = Q(inelastic.note);
  if (!inelastic.note.empty()) {
    UpdateNote();
    return;
  }
  const SpectrumSettings& settings = *reading.settings;
  InelasticSpectrumOptions options = InelasticOptions(settings, inelastic, record_->unit);
  std::string key = InelasticKey(*record_, settings, options, inelastic.targets, kind);
  // The same request is already running or has been drawn. A failed job clears the key, so that
  // one can be tried again.
  if (key == inelastic_key_) return;
  // The work is estimated before anything starts. A refused request returns before its key is
  // stored, so the same fields are judged afresh the next time.
  const std::uint64_t steps =
      EstimateInelasticSteps(record_->samples->size(), options, inelastic.targets.size(),
                             kind == InelasticKind::kDuctility);
  const std::string excess = InelasticWorkExcess(steps, kind == InelasticKind::kDuctility);
  if (!excess.empty()) {
    inelastic_note_ = T(texts::kNotComputed) + Q(excess);
    UpdateNote();
    return;
  }
  inelastic_key_ = std::move(key);
  StartInelastic(kind, settings, inelastic.targets, std::move(options));
  // StartInelastic has let go of the old result, so this clears its curves while the new job runs.
  DrawInelastic();
}

// Gives up the running job: the flag asks the worker to stop, and deleting the watcher cuts off
// its finished signal, so a stale result is not drawn. It leaves inelastic_job_ set, so the caller
// must replace it or be the destructor.
void SpectrumWindow::DropInelasticJob() {
  if (inelastic_job_) {
    inelastic_job_->cancel = true;
    delete inelastic_job_->watcher;
  }
}

// Replaces any running job with a new one and returns at once. A record must be set, since it is
// read without a check.
void SpectrumWindow::StartInelastic(InelasticKind kind, const SpectrumSettings& settings,
                                    const std::vector<double>& targets,
                                    InelasticSpectrumOptions options) {
  inelastic_.reset();
  DropInelasticJob();
  auto job = std::make_shared<InelasticJob>();
  job->watcher = new QFutureWatcher<void>(this);
  inelastic_job_ = job;
  // The kind, unit, scale, hardening and g are kept as they are at the start. The labels and the
  // CSV use these, so they still match the result if the fields or the record change while it is
  // computed.
  inelastic_kind_ = kind;
  inelastic_unit_ = record_->unit;
  inelastic_scale_ = settings.scale;
  inelastic_hardening_ = options.hardening;
  inelastic_gravity_ = options.gravity;
  // The connection holds the job as well, which keeps it alive for InelasticFinished even after
  // inelastic_job_ is reset.
  connect(job->watcher, &QFutureWatcher<void>::finished, this,
          [this, job] { InelasticFinished(*job); });
  job_clock_.start();
  progress_timer_.start();
  // The callback and the cancel pointer refer into the job, which the worker's lambda holds by
  // shared_ptr, so both stay valid for as long as the computation runs.
  options.progress = [&progress = job->progress](double done) { progress = done; };
  options.cancel = &job->cancel;
  // The worker gets its own copy, because the window may replace record_ on its thread in the
  // meantime.
  const SpectrumRecord record = *record_;
  const double scale = settings.scale;
  job->watcher->setFuture(QtConcurrent::run(JobPool(), [job, record, scale, kind, targets, options,
                                                        settings,
                                                        gate = SpectrumJobs::CurrentStartGate()] {
    // Runs on the worker thread and touches no widget. Its outcome is left in the job: a result,
    // an error text, or neither when it was cancelled, which FailureNote reads as such.
    try {
      // The gate was fetched when the job was started, on the window's thread; here the worker
      // calls it before it computes, if there is one.
      if (gate) gate(settings);
      const auto samples = SamplesFor(record, scale);
      job->result = std::make_shared<const InelasticSpectrum>(
          kind == InelasticKind::kDuctility ? ComputeDuctilitySpectrum(*samples, options, targets)
                                            : ComputeStrengthSpectrum(*samples, options, targets));
    } catch (const SpectrumCancelled&) {
    } catch (const std::exception& error) {
      job->error = QString::fromUtf8(error.what());
    }
  }));
}

void SpectrumWindow::InelasticFinished(const InelasticJob& job) {
  // This runs inside the watcher's own signal, so deleting it directly would destroy the sender in
  // the middle of its call.
  job.watcher->deleteLater();
  // Must come before the two calls that follow: both take a set inelastic_job_ to mean that a job
  // is still running.
  inelastic_job_.reset();
  UpdateProgress();
  if (job.result) {
    inelastic_ = job.result;
  } else {
    // With the key cleared, the same settings no longer count as done and the next
    // RefreshInelastic starts them again.
    inelastic_key_.clear();
    inelastic_note_ = FailureNote(job.error);
  }
  DrawInelastic();
}

// Draws the stored inelastic result, or empty axes when there is none of the kind chosen. It
// starts no job, so a change of ordinate costs just a redraw.
void SpectrumWindow::DrawInelastic() {
  if (!InelasticView()) return;
  std::vector<OverlayCurve> curves;
  const DuctilityOrdinate ordinate = static_cast<DuctilityOrdinate>(OrdinateBox->currentIndex());
  // After a switch between ductility and strength the stored result may still be of the other
  // kind, whose curves would not fit this view's axis.
  const bool shown = inelastic_ && inelastic_kind_ == ShownInelasticKind();
  if (shown)
    for (InelasticCurve& curve : InelasticCurves(*inelastic_, inelastic_kind_, ordinate))
      curves.push_back(
          {Q(curve.name), std::move(curve.periods), std::move(curve.values), QPen(Qt::NoPen)});
  // C_y is the yield acceleration over g, so a record of unknown unit has none. A_y and R_y are
  // still drawn for it.
  const bool no_cy = shown && inelastic_kind_ == InelasticKind::kDuctility &&
                     ordinate == DuctilityOrdinate::kCy &&
                     inelastic_unit_ == AccelerationUnit::kUnknown;
  if (no_cy) curves.clear();
  // A cancelled or failed job's note stays through redraws, and while a job runs the note is left
  // alone. Otherwise it says that C_y is missing, or is emptied.
  if (!inelastic_job_ && inelastic_note_ != T(texts::kCancelled) &&
      !inelastic_note_.startsWith(T(texts::kNotComputed)))
    inelastic_note_ = no_cy ? T(texts::kNoCy) : QString();
  Plot->ShowCurves(
      curves,
      Q(InelasticAxisLabel(ShownInelasticKind(), ordinate, inelastic_unit_, inelastic_scale_)),
      AxisBox->currentIndex() == 0);
  Plot->SetTitle(record_ ? QFileInfo(Q(record_->path)).fileName() + QStringLiteral(" — ") +
                               QuantityBox->currentText()
                         : QString());
  // The table and the pictures are those of the inelastic spectrum shown.
  ExportButton->setEnabled(shown);
  CopyButton->setEnabled(shown);
  for (QAction* action : elastic_exports_) action->setEnabled(false);
  UpdateNote();
}

// Opens the response history for one oscillator: the main window's period, the first damping and
// one of the targets typed. It needs a spectrum already shown, whose samples it uses.
void SpectrumWindow::OpenHistory() {
  if (!shown_ || !record_) return;
  const MarkerReading period = ReadMarkerPeriod(marker_text_);
  const InelasticKind kind = ShownInelasticKind();
  const InelasticReading inelastic = ReadInelasticFields(kind);
  // A period of 0 is refused, as it is left out of the inelastic spectrum.
  if (!period.period || !(*period.period > 0) || !inelastic.note.empty()) {
    inelastic_note_ = Q(period.period ? inelastic.note : period.note);
    UpdateNote();
    return;
  }
  // Made at the first use and kept, so later clicks give the same window new input.
  if (!history_window_) history_window_ = std::make_unique<InelasticHistoryWindow>();
  InelasticHistoryInput input;
  // Samples, time step, damping and units come from the spectrum shown, so they belong together
  // even if the main window's fields have changed since.
  input.samples = shown_->record.samples;
  input.dt = shown_->settings.dt;
  input.oscillator = {*period.period, shown_->settings.dampings.front(), inelastic.hardening};
  input.method = inelastic.method;
  input.kind = kind;
  // The target furthest into yielding is taken: 8 of the ductilities 1 2 4 8, or 0.125 of the
  // strengths 1 0.5 0.25 0.125, wherever it stands in the list.
  input.target = kind == InelasticKind::kDuctility
                     ? *std::max_element(inelastic.targets.begin(), inelastic.targets.end())
                     : *std::min_element(inelastic.targets.begin(), inelastic.targets.end());
  input.force_unit = QuantityUnitText(shown_->record.unit, 0, shown_->settings.scale);
  input.deformation_unit = QuantityUnitText(shown_->record.unit, 2, shown_->settings.scale);
  input.record_name = QFileInfo(Q(shown_->record.path)).fileName().toStdString();
  history_window_->SetInput(input);
  history_window_->show();
  history_window_->raise();
}

// Refresh does nothing while the window is hidden, so changes made in that time are taken up here.
void SpectrumWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh();
}

void SpectrumWindow::SetRecord(const SpectrumRecord& record) {
  record_ = record;
  // The record is offered for overlaying too, so it can be drawn beside whichever record is set
  // next.
  OfferRecord(record);
  UpdateTitle();
  if (isVisible()) Refresh();
}

void SpectrumWindow::ShowRaised() {
  show();
  raise();
  activateWindow();
}

// Ties the window's target to the shared one in both directions, and takes over a target chosen
// before this window was connected if it has none itself.
void SpectrumWindow::ShareTargets(TargetShare& targets) {
  connect(Target, &TargetOverlay::Chosen, &targets, &TargetShare::Choose);
  connect(&targets, &TargetShare::Chosen, this,
          [this](const std::shared_ptr<const TargetSpectrum>& target) {
            // The comparison ends the round trip: a target sent out by this window comes back
            // through the share and is not set a second time.
            if (target != Target->Target()) Target->SetTarget(target);
          });
  if (!Target->Target() && targets.Target()) Target->SetTarget(targets.Target());
}

void SpectrumWindow::SetRecord(const SpectrumRecord& record, const AnalysisTexts& texts) {
  // Stored before the record is set, so that the one Refresh that follows reads the new texts and
  // the new record together.
  analysis_texts_ = texts;
  SetRecord(record);
}

void SpectrumWindow::SetAnalysisTexts(const AnalysisTexts& texts) {
  if (texts == analysis_texts_) return;
  analysis_texts_ = texts;
  Refresh();
}

void SpectrumWindow::SetMarkerText(const std::string& text) {
  if (text == marker_text_) return;
  marker_text_ = text;
  // The marker's period does not enter the spectrum's settings, so the curves stay and just the
  // marker is computed.
  RefreshMarker();
}

void SpectrumWindow::UpdateTitle() {
  QString title = T(texts::kTitle);
  if (record_) title += QStringLiteral(" — ") + QFileInfo(Q(record_->path)).fileName();
  setWindowTitle(title);
}

// Gathers the texts unread: time step, damping and scale as the main window gave them, the rest
// from this window's fields. ReadSpectrumTexts does the checking.
SpectrumTexts SpectrumWindow::ReadTexts() const {
  SpectrumTexts texts;
  texts.dt = analysis_texts_.dt;
  texts.damping = analysis_texts_.damping;
  texts.scale = analysis_texts_.scale;
  texts.more_dampings = MoreDampingsEdit->text().toStdString();
  texts.period_from = PeriodFromEdit->text().toStdString();
  texts.period_to = PeriodToEdit->text().toStdString();
  texts.period_count = PeriodCountEdit->text().toStdString();
  texts.spacing =
      AxisBox->currentIndex() == 1 ? PeriodSpacing::kLinear : PeriodSpacing::kLogarithmic;
  return texts;
}

// Brings the spectrum in line with the fields and the record. It may be called after any change,
// since a request equal to the one running, or to the one shown while nothing runs, starts no new
// spectrum job.
void SpectrumWindow::Refresh() {
  if (!isVisible()) return;
  if (!record_) {
    input_note_ = T(texts::kNoRecord);
    UpdateNote();
    return;
  }
  SpectrumReading reading = ReadSpectrumTexts(ReadTexts());
  // Half-typed fields come through here constantly; the last spectrum stays on the chart and the
  // note says so.
  if (!reading.settings) {
    input_note_ = Q(reading.note) + T(texts::kLastSpectrumShown);
    UpdateNote();
    return;
  }
  input_note_.clear();
  const SpectrumSettings& settings = *reading.settings;
  const auto& samples = record_->samples;
  const bool running_same = spectrum_jobs_.Running() && requested_ && *requested_ == settings &&
                            requested_samples_ == samples;
  // What is shown counts just when nothing runs. With A shown and B running, going back to A must
  // start A again, or B would arrive and replace it.
  const bool shown_same = !spectrum_jobs_.Running() && shown_ && shown_->settings == settings &&
                          shown_->record.path == record_->path && shown_source_ == samples;
  if (!running_same && !shown_same) {
    job_note_.clear();
    requested_ = settings;
    requested_samples_ = samples;
    job_clock_.start();
    const bool previewed = preview_ != nullptr;
    preview_.reset();
    preview_jobs_.Abandon();
    // The preview first: with few threads it runs before the whole spectrum.
    if (const auto preview = PreviewSettings(settings, samples->size()))
      preview_jobs_.Start(*record_, *preview);
    spectrum_jobs_.Start(*record_, settings);
    // The old preview was on the chart and has been dropped, so the last whole spectrum is drawn
    // until a new result comes.
    if (previewed) Redraw();
    progress_timer_.start();
  }
  RefreshOverlays(settings);
  if (InelasticView()) RefreshInelastic();
  UpdateNote();
}

// Keeps one entry per path. A record given again replaces its old entry and moves to the end,
// which makes it the newest.
void SpectrumWindow::OfferRecord(const SpectrumRecord& record) {
  std::erase_if(offered_, [&](const SpectrumRecord& r) { return r.path == record.path; });
  offered_.push_back(record);
  // At most a dozen, the oldest not overlaid going first.
  constexpr std::size_t kMostOffered = 12;
  // Walks from the oldest and stops as soon as twelve are left. Of thirteen whose oldest is
  // overlaid, the second goes; if all are overlaid, the list stays longer than twelve.
  for (auto it = offered_.begin(); offered_.size() > kMostOffered && it != offered_.end();) {
    if (std::find(overlaid_.begin(), overlaid_.end(), it->path) == overlaid_.end())
      it = offered_.erase(it);
    else
      ++it;
  }
  // An overlaid record with new samples has to be computed again. The window's own record is
  // excepted because SetRecord refreshes for it.
  if (isVisible() && record_ && record.path != record_->path &&
      std::find(overlaid_.begin(), overlaid_.end(), record.path) != overlaid_.end())
    Refresh();
}

std::vector<std::string> SpectrumWindow::OfferedPaths() const {
  std::vector<std::string> paths;
  for (const SpectrumRecord& record : offered_)
    if (!record_ || record.path != record_->path) paths.push_back(record.path);
  return paths;
}

void SpectrumWindow::SetOverlaid(const std::vector<std::string>& paths) {
  overlaid_ = paths;
  // Forgetting the settings keeps RefreshOverlays from returning early when the old list is still
  // being computed at the same settings.
  overlay_settings_.reset();
  Refresh();
  // Covers a list that needs no computing, such as one made shorter, and a Refresh that returned
  // early. If a job runs, the overlays are shown when the last one is done.
  if (!overlay_jobs_.Running()) ShowOverlays();
}

void SpectrumWindow::RebuildOverlayMenu() {
  QMenu* menu = OverlayButton->menu();
  menu->clear();
  const std::vector<std::string> paths = OfferedPaths();
  if (paths.empty()) menu->addAction(T(texts::kNoOtherRecords))->setEnabled(false);
  for (const std::string& path : paths) {
    QAction* action = menu->addAction(QFileInfo(Q(path)).fileName());
    action->setToolTip(Q(path));
    action->setCheckable(true);
    // Set before the signal is connected, so filling the menu does not count as the user's choice.
    action->setChecked(std::find(overlaid_.begin(), overlaid_.end(), path) != overlaid_.end());
    connect(action, &QAction::toggled, this, [this, path](bool on) {
      // Starts from the list as it is at the click. The path is taken out before it is added, so
      // it cannot appear twice.
      std::vector<std::string> paths = overlaid_;
      std::erase(paths, path);
      if (on) paths.push_back(path);
      SetOverlaid(paths);
    });
  }
  menu->addSeparator();
  menu->addAction(T(texts::kOverlayNone), this, [this] { SetOverlaid({}); })
      ->setEnabled(!overlaid_.empty());
}

// The settings an overlaid record is computed at: the window's, at the record's own factor (the
// one it was opened with, which puts it in the working unit) and its own time step when it came
// with one (a suite's record), else the time step it was last shown with.
SpectrumSettings SpectrumWindow::OverlaySettings(SpectrumSettings settings,
                                                 const SpectrumRecord& record) const {
  settings.scale = record.import_scale;
  if (record.dt)
    settings.dt = *record.dt;
  else if (const auto dt = shown_dt_.find(record.path); dt != shown_dt_.end())
    settings.dt = dt->second;
  return settings;
}

void SpectrumWindow::RefreshOverlays(const SpectrumSettings& settings) {
  // Refresh calls this each time it has readable settings; a chain already running for the same
  // ones goes on undisturbed.
  if (overlay_settings_ && *overlay_settings_ == settings && overlay_jobs_.Running()) return;
  overlay_settings_ = settings;
  // Stops the record being computed for the old settings. Finished results stay in
  // overlay_results_ and are used again if they fit.
  overlay_jobs_.Abandon();
  StartNextOverlay();
}

// Starts the first overlaid record that has no fitting result, and shows the overlays once none is
// left. OverlayFinished calls it again after each success, so the records are computed one after
// another.
void SpectrumWindow::StartNextOverlay() {
  if (!overlay_settings_) return;
  for (const std::string& path : overlaid_) {
    if (record_ && path == record_->path) continue;
    const auto record = std::find_if(offered_.begin(), offered_.end(),
                                     [&](const SpectrumRecord& r) { return r.path == path; });
    if (record == offered_.end()) continue;
    const SpectrumSettings settings = OverlaySettings(*overlay_settings_, *record);
    // A result fits if path, settings and source samples agree. The samples are compared by
    // pointer, so a record opened anew under the same path is computed again.
    const bool computed =
        std::any_of(overlay_results_.begin(), overlay_results_.end(), [&](const auto& r) {
          return r->record.path == path && r->settings == settings &&
                 r->record.unscaled == record->unscaled;
        });
    if (!computed) {
      overlay_jobs_.Start(*record, settings);
      return;
    }
  }
  ShowOverlays();
}

void SpectrumWindow::ShowOverlays() {
  std::vector<std::shared_ptr<const SpectrumResult>> others = MatchingOverlays();
  // The pointers are compared, so an unchanged set of results costs no redraw.
  if (others == Plot->OtherRecords()) return;
  Plot->SetOtherRecords(std::move(others));
  Redraw();
}

// Picks the overlaid results that can stand beside the spectrum shown, in the order in which they
// were chosen.
std::vector<std::shared_ptr<const SpectrumResult>> SpectrumWindow::MatchingOverlays() const {
  std::vector<std::shared_ptr<const SpectrumResult>> others;
  if (shown_) {
    for (const std::string& path : overlaid_) {
      if (path == shown_->record.path) continue;
      for (const auto& result : overlay_results_) {
        // Records may differ in factor and time step, so these two are made equal before
        // comparing. A result at 0.02 s joins a spectrum at 0.01 s if the periods, dampings and
        // other settings agree.
        SpectrumSettings settings = result->settings;
        settings.scale = shown_->settings.scale;
        settings.dt = shown_->settings.dt;
        if (result->record.path == path && settings == shown_->settings) others.push_back(result);
      }
    }
  }
  return others;
}

QString SpectrumWindow::FigureTitleText() const {
  // The preview comes first, as in Redraw, so the title belongs to the curves on the chart.
  const auto& drawn = preview_ ? preview_ : shown_;
  if (!drawn) return QString();
  return Q(FigureTitle(drawn->record.path, Plot->Quantity(), Plot->Tripartite(),
                       drawn->settings.dampings));
}

QString SpectrumWindow::ProposedFileName(const QString& suffix) const {
  if (!shown_) return QString();
  return Q(FigureFileName(shown_->record.path, Plot->Quantity(), Plot->Tripartite(),
                          shown_->settings.dampings)) +
         QStringLiteral(".") + suffix;
}

// Draws the view chosen from what has been computed: the preview while there is one, else the last
// whole spectrum. The marker is asked for afterwards, because showing a spectrum takes the old one
// away.
void SpectrumWindow::Redraw() {
  if (InelasticView()) {
    RefreshInelastic();
    DrawInelastic();
    return;
  }
  const int item = QuantityBox->currentIndex();
  const bool tripartite = item == kTripartiteItem;
  const SpectrumQuantity quantity =
      tripartite ? SpectrumQuantity::kPSV : kSpectrumQuantities[std::max(0, item)];
  // While a preview is drawn, the exports and the marker wait for the whole spectrum.
  if (preview_) Plot->SetOtherRecords({});
  Plot->Show(preview_ ? preview_ : shown_, quantity, tripartite, AxisBox->currentIndex() == 0);
  Plot->SetTitle(FigureTitleText());
  ExportButton->setEnabled(!preview_);
  CopyButton->setEnabled(!preview_);
  for (QAction* action : elastic_exports_) action->setEnabled(true);
  emit QuantityShown(quantity, tripartite);
  if (preview_) {
    // A marker still being computed for the whole spectrum must not land on the preview;
    // SpectrumFinished redraws and so asks for it anew.
    marker_jobs_.Abandon();
    Plot->SetMarker(std::nullopt, {});
  } else {
    RefreshMarker();
  }
  UpdateNote();
}

// Has the spectrum computed at the marker's period alone, at the settings of the curves shown, so
// the values are computed for that period and not interpolated between the curves' points.
void SpectrumWindow::RefreshMarker() {
  if (!isVisible()) return;
  const MarkerReading reading = ReadMarkerPeriod(marker_text_);
  if (!reading.period) {
    marker_note_ = Q(reading.note) + T(texts::kNoMarker);
    // A marker asked for earlier must not appear after the period has become unreadable.
    marker_jobs_.Abandon();
    Plot->SetMarker(std::nullopt, {});
  } else {
    marker_note_.clear();
    if (shown_) {
      SpectrumRecord record = shown_->record;
      SpectrumSettings settings = shown_->settings;
      record.import_scale = settings.scale;
      settings.periods = {*reading.period};
      marker_jobs_.Start(record, settings);
    }
  }
  UpdateNote();
}

void SpectrumWindow::SetNote(const QString& note) {
  NoteLabel->setText(note);
  NoteLabel->setToolTip(note);
}

// Joins the notes in a fixed order. Each source has its own string, so clearing one leaves the
// others standing; a change to any of them must be followed by a call here.
void SpectrumWindow::UpdateNote() {
  QStringList notes;
  for (const QString* note : {&input_note_, &job_note_, &marker_note_, &inelastic_note_})
    if (!note->isEmpty()) notes << *note;
  if (preview_) notes << T(texts::kPreview);
  if (!Target->Note().isEmpty()) notes << Target->Note();
  SetNote(notes.join(QStringLiteral("  ")));
}

// Called by the timer while jobs run and by the handlers when they end. Marker, preview and
// overlay jobs do not count here, so they show no bar.
void SpectrumWindow::UpdateProgress() {
  const bool running = spectrum_jobs_.Running() || inelastic_job_ != nullptr;
  // Short jobs finish before the bar would be seen; it appears after a fifth of a second.
  const bool show = running && job_clock_.isValid() && job_clock_.elapsed() > 200;
  Progress->setVisible(show);
  CancelButton->setVisible(show);
  // With both kinds of job running, the bar follows the inelastic one.
  if (show)
    Progress->setValue(static_cast<int>(
        (inelastic_job_ ? inelastic_job_->progress.load() : spectrum_jobs_.Progress()) * 1000));
  if (!running) progress_timer_.stop();
}

// Counts the jobs in the background too, unlike the progress bar, and those of the history window.
bool SpectrumWindow::Busy() const {
  return spectrum_jobs_.Running() || marker_jobs_.Running() || overlay_jobs_.Running() ||
         preview_jobs_.Running() || inelastic_job_ != nullptr ||
         (history_window_ && history_window_->Busy());
}

// Gives the table of the view chosen, empty when nothing has been computed for it. It is taken
// from the whole spectrum, not from a preview.
std::string SpectrumWindow::CsvText() const {
  if (InelasticView()) return InelasticCsvText();
  if (!shown_) return std::string();
  // The unit column names the amplification factor the samples were multiplied by.
  return SpectrumCsv(shown_->record.path,
                     ScaledUnitText(UnitCsvText(shown_->record.unit), shown_->settings.scale),
                     shown_->spectrum);
}

std::string SpectrumWindow::InelasticCsvText() const {
  // A result of the other kind is not written under this view's heading; the text is then empty.
  if (!inelastic_ || inelastic_kind_ != ShownInelasticKind() || !record_) return std::string();
  const bool ductility = inelastic_kind_ == InelasticKind::kDuctility;
  std::string csv = InelasticCsvHeader(ductility, false);
  AppendInelasticCsvRows(
      csv, record_->path, ScaledUnitText(UnitCsvText(inelastic_unit_), inelastic_scale_),
      *inelastic_, inelastic_hardening_, ductility, false, inelastic_gravity_ > 0);
  return csv;
}

std::string SpectrumWindow::CsvWithMarkerText() const {
  if (!shown_) return std::string();
  Spectrum marker;
  marker.dampings = shown_->settings.dampings;
  // Without a marker its periods and values stay empty and just the dampings are passed on.
  if (Plot->MarkerPeriod()) {
    marker.periods = {*Plot->MarkerPeriod()};
    marker.values = Plot->MarkerOrdinates();
  }
  return SpectrumCsvWithMarker(
      shown_->record.path, ScaledUnitText(UnitCsvText(shown_->record.unit), shown_->settings.scale),
      shown_->spectrum, marker);
}

std::string SpectrumWindow::CsvOfRecordsText() const {
  if (!shown_) return std::string();
  std::vector<NamedSpectrum> spectra;
  auto add = [&](const SpectrumResult& result) {
    // The entry points to the spectrum without copying it. The results are held by shown_ and the
    // plot, so the pointers last for this call.
    spectra.push_back({result.record.path,
                       ScaledUnitText(UnitCsvText(result.record.unit), result.settings.scale),
                       &result.spectrum});
  };
  add(*shown_);
  // Takes the records the plot holds, so the columns match the curves drawn. In the tripartite
  // view the quantity is PSV.
  for (const auto& other : Plot->OtherRecords()) add(*other);
  return SpectraColumnsCsv(Plot->Quantity(), spectra);
}

void SpectrumWindow::ExportCsv(const QString& path) {
  WriteWholeFile(path.toStdString(), CsvText());
}

void SpectrumWindow::ExportCsvWithMarker(const QString& path) {
  WriteWholeFile(path.toStdString(), CsvWithMarkerText());
}

void SpectrumWindow::ExportCsvOfRecords(const QString& path) {
  WriteWholeFile(path.toStdString(), CsvOfRecordsText());
}

void SpectrumWindow::ExportPng(const QString& path, int dpi) { WritePlotPng(*Plot, path, dpi); }

void SpectrumWindow::ExportSvg(const QString& path) {
  WritePlotSvg(*Plot, path, FigureTitleText());
}

void SpectrumWindow::ExportPdf(const QString& path) {
  WritePlotPdf(*Plot, path, FigureTitleText());
}

void SpectrumWindow::CopyToClipboard() {
  // The clipboard takes ownership in setMimeData, so this is not deleted here. It carries picture
  // and text together, and the program pasted into takes the form it can use.
  auto* data = new QMimeData;
  data->setImageData(Plot->toPixmap().toImage());
  data->setText(Q(CsvText()));
  QApplication::clipboard()->setMimeData(data);
}

// Gives a function that makes the window when it is called. The optional hook runs before the
// window is handed over, while its full type is still known; the caller sees it as a
// RecordFollower.
RecordFollowerFactory SpectrumWindowFactory(std::function<void(SpectrumWindow&)> made) {
  return
      [made = std::move(made)](const AnalysisTexts& texts,
                               const std::string& marker_text) -> std::unique_ptr<RecordFollower> {
        auto window = std::make_unique<SpectrumWindow>(texts, marker_text);
        if (made) made(*window);
        return window;
      };
}

}  // namespace nj
