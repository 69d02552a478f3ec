// The record processing window: its fields, the job that processes the record off the window's
// thread, the four overlaid charts, Apply and the exports.
#include "ui/workbench/processing_window.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "platform/error.h"
#include "presentation/spectrum_quantity.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/job_pool.h"
#include "ui/widgets/plot_style.h"
#include "ui/widgets/small_fields.h"
#include "ui/workbench/processing_texts.h"

namespace nj {

namespace {

namespace texts = processing_texts;

// Turns the fields' texts into processing options, runs the engine on a pool thread and draws what
// comes back. A changed setting goes to Refresh, which drops the running job and starts another;
// the job's finished handler, on the window's thread, stores the result in view_ and calls Show.
// Show, Apply and the exports all read view_, which keeps the last good result while a new one is
// computed or refused. The worker touches only its Job, the shared record and its own copies,
// never a widget.
QString Q(const std::string& text) { return QString::fromStdString(text); }
QString T(const char* text) { return QString::fromUtf8(text); }

// Thrown by the checkpoint of a job that was dropped.
struct Dropped {};

// Each string is both the entry shown and the text ReadTexts passes on, so its spelling must be
// one that ReadProcessingTexts reads. The first is the starting choice, since an empty combo box
// selects the first item it is given.
const char* const kBaselines[] = {"disp6-rest", "disp6",  "mean",   "poly:0",
                                  "poly:1",     "poly:2", "poly:3", "none"};

// A chart of the raw record (grey) and the processed one (blue), on log-log axes or not.
QCustomPlot* NewPlot(QWidget* parent, const char* title, const char* x_label, bool log) {
  QCustomPlot* plot = NewTitledPlot(parent, T(title), QSize(320, 170));
  plot->xAxis->setLabel(T(x_label));
  if (log) {
    for (QCPAxis* axis : {plot->xAxis, plot->yAxis}) {
      // The scale and the ticker go together: the scale type alone would leave the ticks spaced
      // for a linear axis.
      axis->setScaleType(QCPAxis::stLogarithmic);
      axis->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
      // "eb" writes powers of ten with a raised exponent, and precision 0 drops the mantissa, so
      // 0.01 reads as 10 to the power −2.
      axis->setNumberFormat(QStringLiteral("eb"));
      axis->setNumberPrecision(0);
    }
  }
  // Show fills the graphs by index: 0 is raw, 1 is processed. The order also draws the processed
  // curve over the raw one.
  plot->addGraph()->setPen(QPen(QColor(150, 150, 150), 1));
  plot->graph(0)->setName(T(texts::kRaw));
  plot->addGraph()->setPen(QPen(QColor(0, 90, 200), 1.2));
  plot->graph(1)->setName(T(texts::kProcessed));
  plot->legend->setVisible(true);
  plot->legend->setFont(plot->xAxis->labelFont());  // the chart's 11 px font
  return plot;
}

// A choice of acceleration unit: `first` (no unit, or the record's), then the units known.
QComboBox* UnitChoices(const QString& first, QWidget* parent) {
  auto* box = new QComboBox(parent);
  // Each item's data is its unit as an int; Unit(), SetRecord and ExportRecord go by this data,
  // not by the item's text or place.
  box->addItem(first, static_cast<int>(AccelerationUnit::kUnknown));
  for (AccelerationUnit unit : kKnownAccelerationUnits)
    box->addItem(Q(QuantityUnitText(unit, 0, 1)), static_cast<int>(unit));
  return box;
}

// Replaces the graph's points by the pairs of keys and values. The keys must be ascending. With
// positive_only, pairs that a log axis cannot place are left out: (0, 0.4) goes, (0.1, 0.4) stays.
void SetCurve(QCPGraph* graph, const std::vector<double>& keys, const std::vector<double>& values,
              bool positive_only = false) {
  QVector<double> k, v;
  k.reserve(static_cast<int>(keys.size()));
  v.reserve(static_cast<int>(values.size()));
  // Stops at the shorter of the two, so a key without a value is not plotted.
  for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    // Written as a negated "both positive" so that a NaN, which compares false, is left out too.
    if (positive_only && !(keys[i] > 0 && values[i] > 0)) continue;
    k.push_back(keys[i]);
    v.push_back(values[i]);
  }
  // true tells the plot that the keys are sorted already, which saves it a sort.
  graph->setData(k, v, true);
}

}  // namespace

// One run of the engine, held by the window, the worker and the finished handler together, so it
// lives until the last of them lets go. The worker writes view or error before its future
// finishes, and the handler reads them only after that, so these two need no lock.
struct ProcessingWindow::Job {
  // Set by the window's thread while the worker reads it, hence atomic.
  std::atomic<bool> dropped{false};
  // Owned by the window as its child; a dropped job's watcher is deleted at once.
  QFutureWatcher<void>* watcher = nullptr;
  // Null when the job failed or was dropped; error then says why.
  std::shared_ptr<const ProcessingView> view;
  QString error;
};

ProcessingWindow::ProcessingWindow() : QWidget(nullptr) {
  UseWindowFont(*this);
  setWindowTitle(T(texts::kTitle));
  // The fields are made in their tab order.
  BuildSettingsFields();
  QHBoxLayout* settings = BuildSettingsRow();
  BuildFigures();
  BuildBottomFields();
  QHBoxLayout* bottom = BuildBottomRow();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(settings);
  // The stretch of 1 gives the figures the height left over by the rows and the note.
  layout->addWidget(Figures, 1);
  layout->addWidget(NoteLabel);
  layout->addLayout(bottom);

  // Connected only now, so that filling the fields with their starting values does not set off
  // Refresh.
  ConnectFields();
  resize(1000, 640);
  // Draws the empty state: axis labels without curves, Apply and Export disabled. It does not put
  // the window on the screen.
  Show();
}

void ProcessingWindow::BuildSettingsFields() {
  // The starting values are those of a default ProcessingTexts, so a new default there appears
  // here by itself.
  const ProcessingTexts start;
  DemeanBox = new QCheckBox(T(texts::kDemean), this);
  DemeanBox->setChecked(start.demean);
  TaperEdit = SmallEdit(Q(start.taper), 50, this);
  PadEdit = SmallEdit(Q(start.pad), 50, this);
  HighpassEdit = SmallEdit(Q(start.highpass), 50, this);
  HighpassEdit->setToolTip(T(texts::kFilterTip));
  LowpassEdit = SmallEdit(Q(start.lowpass), 50, this);
  LowpassEdit->setToolTip(T(texts::kFilterTip));
  OrderEdit = SmallEdit(Q(start.order), 30, this);
  BaselineBox = new QComboBox(this);
  for (const char* baseline : kBaselines) BaselineBox->addItem(QString::fromLatin1(baseline));
  StripPadsBox = new QCheckBox(T(texts::kStripPads), this);
  UnitBox = UnitChoices(T(texts::kUnknownUnit), this);
  UnitBox->setToolTip(T(texts::kUnitTip));
}

QHBoxLayout* ProcessingWindow::BuildSettingsRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(DemeanBox);
  auto add = [&](const char* caption, QWidget* field) {
    row->addSpacing(8);
    row->addWidget(new QLabel(T(caption), this));
    row->addWidget(field);
  };
  add(texts::kTaper, TaperEdit);
  add(texts::kPad, PadEdit);
  add(texts::kHighpass, HighpassEdit);
  add(texts::kLowpass, LowpassEdit);
  add(texts::kOrder, OrderEdit);
  add(texts::kBaseline, BaselineBox);
  row->addSpacing(8);
  row->addWidget(StripPadsBox);
  add(texts::kUnit, UnitBox);
  row->addStretch(1);
  return row;
}

void ProcessingWindow::BuildFigures() {
  // The plots are children of this widget and nothing else is, so that grabbing or rendering it
  // exports the four charts without the fields and buttons.
  Figures = new QWidget(this);
  AccelerationPlot = NewPlot(Figures, texts::kAcceleration, texts::kTime, false);
  VelocityPlot = NewPlot(Figures, texts::kVelocity, texts::kTime, false);
  DisplacementPlot = NewPlot(Figures, texts::kDisplacement, texts::kTime, false);
  FourierPlot = NewPlot(Figures, texts::kFourier, texts::kFrequency, true);
  auto* grid = new QGridLayout(Figures);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(AccelerationPlot, 0, 0);
  grid->addWidget(FourierPlot, 0, 1);
  grid->addWidget(VelocityPlot, 1, 0);
  grid->addWidget(DisplacementPlot, 1, 1);
}

void ProcessingWindow::BuildBottomFields() {
  FiguresLabel = new QLabel(this);
  FiguresLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  NoteLabel = NewNoteLabel(this);
  ApplyButton = new QPushButton(T(texts::kApply), this);
  ApplyButton->setToolTip(T(texts::kApplyTip));
  ExportUnitBox = UnitChoices(T(texts::kSameUnit), this);
  ExportButton = NewMenuButton(T(texts::kExport), this);
  AddRecordExports(*ExportButton->menu());
  ExportButton->menu()->addSeparator();
  AddFigureExports(*ExportButton->menu());
}

void ProcessingWindow::AddRecordExports(QMenu& menu) {
  // This is the menu's order, and the tests rely on it: they trigger action 0 for the plain
  // format.
  for (RecordFileFormat format :
       {RecordFileFormat::kPlain, RecordFileFormat::kCsv, RecordFileFormat::kPeer,
        RecordFileFormat::kPkpm, RecordFileFormat::kSap2000, RecordFileFormat::kMidas,
        RecordFileFormat::kOpenSees}) {
    const QString name = Q(std::string(RecordFileFormatName(format)));
    const QString extension = Q(std::string(RecordFileExtension(format)));
    menu.addAction(
        T(texts::kExportRecordAs) + name + QStringLiteral("…"), this, [this, format, extension] {
          // The lambda keeps copies, since it runs long after the loop has ended. The extension
          // has its dot: mid(1) makes ".txt" into "txt" for the default suffix. ProposedName is
          // called at the click, so it follows the record then loaded.
          ExportWithDialog(this,
                           SaveDialogSettings{{T(texts::kRecordFilter).arg(extension)},
                                              extension.mid(1),
                                              ProposedName() + extension},
                           [this, format](const QString& path) { ExportRecord(path, format); });
        });
  }
}

void ProcessingWindow::AddFigureExports(QMenu& menu) {
  for (const auto& [caption, filter, kind] :
       {std::tuple{texts::kExportPng, texts::kPngFilter, "png"},
        std::tuple{texts::kExportSvg, texts::kSvgFilter, "svg"},
        std::tuple{texts::kExportPdf, texts::kPdfFilter, "pdf"}}) {
    // Serves three times: as the dialog's default suffix, as the end of the proposed name and as
    // the kind that ExportFigures branches on.
    const QString suffix = QString::fromLatin1(kind);
    const QString filter_text = T(filter);
    menu.addAction(T(caption), this, [this, suffix, filter_text] {
      ExportWithDialog(this,
                       SaveDialogSettings{{filter_text}, suffix, ProposedName() + "." + suffix},
                       [this, suffix](const QString& path) { ExportFigures(path, suffix); });
    });
  }
}

QHBoxLayout* ProcessingWindow::BuildBottomRow() {
  auto* row = new QHBoxLayout;
  row->addWidget(FiguresLabel, 1);
  row->addWidget(new QLabel(T(texts::kExportUnit), this));
  row->addWidget(ExportUnitBox);
  row->addWidget(ExportButton);
  row->addWidget(ApplyButton);
  return row;
}

void ProcessingWindow::ConnectFields() {
  for (QLineEdit* edit : {TaperEdit, PadEdit, HighpassEdit, LowpassEdit, OrderEdit})
    connect(edit, &QLineEdit::textChanged, this, [this] { Refresh(); });
  for (QCheckBox* box : {DemeanBox, StripPadsBox})
    connect(box, &QCheckBox::toggled, this, [this] { Refresh(); });
  connect(BaselineBox, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  // activated comes only from the user's choice, while currentIndexChanged also comes from
  // setCurrentIndex. So UnitGiven is not sent when SetRecord sets the box itself.
  connect(UnitBox, &QComboBox::activated, this, [this] {
    if (record_ && Unit() != AccelerationUnit::kUnknown) emit UnitGiven(Q(path_), Unit());
  });
  // The unit labels the results but is no input to the engine, so a redraw is enough and nothing
  // is computed again.
  connect(UnitBox, &QComboBox::currentIndexChanged, this, [this] { Show(); });
  connect(ApplyButton, &QPushButton::clicked, this, [this] { Apply(); });
}

// Does not wait for the worker, which holds its own share of the job and the record and nothing of
// the window. Deleting the watcher makes sure that the finished handler cannot run on a destroyed
// window.
ProcessingWindow::~ProcessingWindow() {
  if (running_) {
    running_->dropped = true;
    delete running_->watcher;
  }
}

void ProcessingWindow::SetRecord(std::shared_ptr<const Record> record, const std::string& path,
                                 double dt) {
  record_ = std::move(record);
  path_ = path;
  dt_ = dt;
  // Emptied before the unit box is set: that may call Show, which would draw the old record's
  // curves, and ProcessedRecord would pair the old result with the new record.
  view_.reset();
  // A unit the file states is the record's; an unknown one may be chosen here.
  const AccelerationUnit unit = record_ ? record_->unit : AccelerationUnit::kUnknown;
  // findData gives -1 for a unit that is not in the list; max turns that into 0, the unknown
  // entry.
  UnitBox->setCurrentIndex(std::max(0, UnitBox->findData(static_cast<int>(unit))));
  UnitBox->setEnabled(unit == AccelerationUnit::kUnknown);
  setWindowTitle(T(texts::kTitle) + QStringLiteral(" — ") + QFileInfo(Q(path)).fileName());
  Refresh();
}

ProcessingTexts ProcessingWindow::ReadTexts() const {
  ProcessingTexts t;
  t.demean = DemeanBox->isChecked();
  t.taper = TaperEdit->text().toStdString();
  t.pad = PadEdit->text().toStdString();
  t.highpass = HighpassEdit->text().toStdString();
  t.lowpass = LowpassEdit->text().toStdString();
  t.order = OrderEdit->text().toStdString();
  t.baseline = BaselineBox->currentText().toStdString();
  t.strip_pads = StripPadsBox->isChecked();
  return t;
}

// The early returns leave view_ alone, so after an unreadable field, such as an order of "x", the
// last curves stay beside the note.
void ProcessingWindow::Refresh() {
  if (!record_) {
    SetNote(T(texts::kNoRecord));
    return;
  }
  ProcessingReading reading = ReadProcessingTexts(ReadTexts());
  if (!reading.options) {
    SetNote(Q(reading.note));
    return;
  }
  if (running_) {
    // The flag ends the worker at its next checkpoint. Deleting the watcher takes away its
    // finished signal, so an older job cannot overwrite the result of a newer one.
    running_->dropped = true;
    delete running_->watcher;
    running_.reset();
  }
  auto job = std::make_shared<Job>();
  job->watcher = new QFutureWatcher<void>(this);
  running_ = job;
  SetNote(T(texts::kComputing));
  // Connected before setFuture, so that even a job that ends at once is noticed.
  connect(job->watcher, &QFutureWatcher<void>::finished, this, [this, job] {
    // The watcher is sending this very signal, so it may only be deleted later, from the event
    // loop.
    job->watcher->deleteLater();
    running_.reset();
    if (job->view) {
      view_ = job->view;
      SetNote(QString());
      Show();
    } else {
      // view_ is not touched: the last good result stays on show and can still be applied or
      // exported.
      SetNote(T(texts::kNotProcessed) + job->error);
    }
  });
  processing::ProcessingOptions options = std::move(*reading.options);
  // Throwing is the way out of the middle of the computation. The reference stays valid because
  // the pool's lambda, which owns these options, also holds the job.
  options.checkpoint = [&dropped = job->dropped] {
    if (dropped) throw Dropped{};
  };
  job->watcher->setFuture(
      QtConcurrent::run(JobPool(), [job, record = record_, dt = dt_, options = std::move(options)] {
        // Exceptions end here and become text. One that escaped would leave the handler with
        // neither a view nor an error to show.
        try {
          const std::vector<double> samples(record->samples.begin(), record->samples.end());
          job->view =
              std::make_shared<const ProcessingView>(ComputeProcessingView(samples, dt, options));
        } catch (const Dropped&) {
          // Dropped is not a std::exception, so it needs a handler of its own.
          job->error = T(texts::kCancelled);
        } catch (const std::exception& error) {
          job->error = QString::fromUtf8(error.what());
        }
      }));
}

AccelerationUnit ProcessingWindow::Unit() const {
  return static_cast<AccelerationUnit>(UnitBox->currentData().toInt());
}

// Builds a new record at each call, so it carries the unit chosen at that moment; a record handed
// out earlier does not change with the box.
std::shared_ptr<const Record> ProcessingWindow::ProcessedRecord() const {
  if (!view_ || !record_) return nullptr;
  return std::make_shared<const Record>(ProcessedAsRecord(*record_, *view_, Unit()));
}

QString ProcessingWindow::ProposedName() const {
  // completeBaseName drops only the last suffix: "a.b.txt" gives "a.b_processed".
  return QFileInfo(Q(path_)).completeBaseName() + QStringLiteral("_processed");
}

void ProcessingWindow::Show() {
  // Cleared first, so that without a view the charts are left empty.
  for (QCustomPlot* plot : {AccelerationPlot, VelocityPlot, DisplacementPlot, FourierPlot}) {
    plot->graph(0)->data()->clear();
    plot->graph(1)->data()->clear();
  }
  const AccelerationUnit unit = Unit();
  // The second argument counts the integrations over time: 0 for acceleration, 1 for velocity, 2
  // for displacement.
  AccelerationPlot->yAxis->setLabel(Q(QuantityUnitText(unit, 0, 1)));
  VelocityPlot->yAxis->setLabel(Q(QuantityUnitText(unit, 1, 1)));
  DisplacementPlot->yAxis->setLabel(Q(QuantityUnitText(unit, 2, 1)));
  // A Fourier amplitude is acceleration integrated over time, so it has the unit of velocity: m/s²
  // times s is m/s.
  FourierPlot->yAxis->setLabel(Q(QuantityUnitText(unit, 1, 1)));
  ApplyButton->setEnabled(view_ != nullptr);
  ExportButton->setEnabled(view_ != nullptr);
  if (view_) {
    const ProcessingView& v = *view_;
    SetCurve(AccelerationPlot->graph(0), v.raw_time, v.raw_acceleration);
    SetCurve(AccelerationPlot->graph(1), v.processed_time, v.processed.acceleration);
    SetCurve(VelocityPlot->graph(0), v.raw_time, v.raw_velocity);
    SetCurve(VelocityPlot->graph(1), v.processed_time, v.processed.velocity);
    SetCurve(DisplacementPlot->graph(0), v.raw_time, v.raw_displacement);
    SetCurve(DisplacementPlot->graph(1), v.processed_time, v.processed.displacement);
    // The log axes have no place for zero frequency or zero amplitude, so those points are left
    // out.
    SetCurve(FourierPlot->graph(0), v.raw_fourier.frequency, v.raw_fourier.amplitude, true);
    SetCurve(FourierPlot->graph(1), v.processed_fourier.frequency, v.processed_fourier.amplitude,
             true);
    FiguresLabel->setText(Q(ProcessingFiguresText(v, unit)));
  } else {
    FiguresLabel->clear();
  }
  for (QCustomPlot* plot : {AccelerationPlot, VelocityPlot, DisplacementPlot, FourierPlot}) {
    plot->rescaleAxes();
    plot->replot();
  }
}

// An empty note hides the label, and the layout gives its room to the figures.
void ProcessingWindow::SetNote(const QString& note) {
  NoteLabel->setText(note);
  NoteLabel->setVisible(!note.isEmpty());
}

void ProcessingWindow::Apply() {
  const std::shared_ptr<const Record> record = ProcessedRecord();
  if (!record) return;
  const QFileInfo info(Q(path_));
  // Keeps the record's suffix, and adds no dot when there is none: "data/quake.txt" is applied as
  // "data/quake_processed.txt". This is only a name to go by; no file is written.
  const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
  emit Applied(record, info.dir().filePath(ProposedName() + suffix));
}

void ProcessingWindow::ExportRecord(const QString& path, RecordFileFormat format) {
  if (!view_) return;
  const processing::ProcessedRecord& p = view_->processed;
  const std::shared_ptr<const Record> record = ProcessedRecord();
  RecordSeries series =
      SeriesOf(*record, p.acceleration, p.dt, QFileInfo(Q(path_)).fileName().toStdString());
  // The unit given in the window, which counts when the file stated none.
  series.unit = Unit();
  series.velocity = p.velocity;
  series.displacement = p.displacement;
  // The charts start at this index times the step: with a step of 0.02 s, an index of 5 is 0.10 s.
  series.first_index = p.first_index;
  RecordWriteOptions options;
  options.format = format;
  // kUnknown is the "as the record" entry. With g chosen, a sample of 9.80665 m/s² is written as
  // 1.
  options.unit = static_cast<AccelerationUnit>(ExportUnitBox->currentData().toInt());
  WriteRecordFile(path.toStdString(), series, options);
}

// Draws the charts as they stand on the window, at its present size. Any kind other than "png" or
// "svg" is written as PDF.
void ProcessingWindow::ExportFigures(const QString& path, const QString& kind) {
  const QSize size = Figures->size();
  bool written = false;
  if (kind == QStringLiteral("png")) {
    written = Figures->grab().save(path, "PNG");
  } else if (kind == QStringLiteral("svg")) {
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(size);
    // A view box equal to the size makes one drawing unit one widget pixel.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(windowTitle());
    QPainter painter;
    if (painter.begin(&generator)) {
      Figures->render(&painter);
      // end() completes the document, so it has to come before the file is checked below; if begin
      // failed, written stays false.
      written = painter.end();
    }
  } else {
    QPdfWriter writer(path);
    writer.setTitle(windowTitle());
    writer.setCreator(QStringLiteral("nj-sdof"));
    // The page has as many points as the widget has pixels. At the resolution of 72 set below, a
    // point is one device unit, so a width of 1000 pixels fills a page of 1000 points without
    // scaling.
    writer.setPageSize(QPageSize(QSizeF(size.width(), size.height()), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter;
    if (painter.begin(&writer)) {
      Figures->render(&painter);
      written = painter.end();
    }
  }
  // Success reported by the painter is not enough: the file must also be there and hold some
  // bytes.
  if (!written || !QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
    throw Error(std::string(texts::kCannotWriteFigures) + " \"" + path.toStdString() + "\"");
}

}  // namespace nj
