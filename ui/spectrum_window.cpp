// The spectrum window: its controls, reading the main window's fields, the jobs that compute
// the spectrum and the marker, and the exports.
#include "ui/spectrum_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <exception>

#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/format_settings.h"
#include "presentation/spectrum_csv.h"
#include "ui/dialogs.h"
#include "ui/unit1.h"

namespace nj {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QLineEdit* SmallEdit(const QString& text, int width, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setFixedWidth(width);
  return edit;
}

// A starting text of a number field in the current decimal separator.
QString NumberText(const char* text) {
  // The literals are written with a dot. With "," as the separator, "0.01" becomes "0,01", so a
  // starting text looks like one the user would type.
  QString result = QString::fromUtf8(text);
  result.replace(QLatin1Char('.'), Q(DecimalSeparator()));
  return result;
}

}  // namespace

// The controls get their starting values before the signals are connected, so filling them starts
// no job and no redraw. The form is kept by reference and its edits are read again at a Refresh,
// so it has to outlive this window.
SpectrumWindow::SpectrumWindow(TForm1& form) : QWidget(nullptr), form_(form) {
  // Closing only hides the window. The object, its last spectrum and its settings stay for the
  // next opening.
  setAttribute(Qt::WA_DeleteOnClose, false);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  setFont(font);

  QuantityBox = new QComboBox(this);
  // The items follow the order of kSpectrumQuantities because Redraw uses the item's index as the
  // index into that array. The tripartite item comes after them, at the index kTripartiteItem
  // stands for.
  for (SpectrumQuantity quantity : kSpectrumQuantities)
    QuantityBox->addItem(
        Q(std::string(QuantitySymbol(quantity)) + " — " + std::string(QuantityName(quantity))));
  QuantityBox->addItem(QStringLiteral("Tripartite — PSV, SD and PSA"));
  QuantityBox->setCurrentIndex(1);
  AxisBox = new QComboBox(this);
  AxisBox->addItems({QStringLiteral("Logarithmic"), QStringLiteral("Linear")});
  PeriodFromEdit = SmallEdit(NumberText("0.01"), 60, this);
  PeriodToEdit = SmallEdit(NumberText("10"), 60, this);
  PeriodCountEdit = SmallEdit(QStringLiteral("200"), 50, this);
  MoreDampingsEdit = SmallEdit(QString(), 110, this);
  MoreDampingsEdit->setPlaceholderText(QStringLiteral("e.g. 0.02 0.10"));
  MoreDampingsEdit->setToolTip(
      QStringLiteral("Damping ratios besides the main window's, separated by blanks"));

  auto* settings_row = new QHBoxLayout;
  settings_row->addWidget(new QLabel(QStringLiteral("Show"), this));
  settings_row->addWidget(QuantityBox);
  settings_row->addSpacing(10);
  settings_row->addWidget(new QLabel(QStringLiteral("Period axis"), this));
  settings_row->addWidget(AxisBox);
  settings_row->addSpacing(10);
  settings_row->addWidget(new QLabel(QStringLiteral("Periods from"), this));
  settings_row->addWidget(PeriodFromEdit);
  settings_row->addWidget(new QLabel(QStringLiteral("to"), this));
  settings_row->addWidget(PeriodToEdit);
  settings_row->addWidget(new QLabel(QStringLiteral("s,"), this));
  settings_row->addWidget(PeriodCountEdit);
  settings_row->addWidget(new QLabel(QStringLiteral("periods"), this));
  settings_row->addSpacing(10);
  settings_row->addWidget(new QLabel(QStringLiteral("More dampings"), this));
  settings_row->addWidget(MoreDampingsEdit);
  settings_row->addStretch(1);

  Plot = new SpectrumPlot(this);
  Plot->setMinimumSize(400, 280);

  ReadOutLabel = new QLabel(this);
  ReadOutLabel->setMinimumWidth(260);
  NoteLabel = new QLabel(this);
  NoteLabel->setWordWrap(true);
  NoteLabel->setStyleSheet(QStringLiteral("color: #a03000;"));
  Progress = new QProgressBar(this);
  Progress->setRange(0, 1000);
  Progress->setTextVisible(false);
  Progress->setFixedWidth(120);
  Progress->setVisible(false);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setVisible(false);
  FullViewButton = new QPushButton(QStringLiteral("Full view"), this);
  FullViewButton->setToolTip(
      QStringLiteral("Back to the whole spectrum (or double-click the chart)"));
  ExportButton = new QToolButton(this);
  ExportButton->setText(QStringLiteral("Export"));
  ExportButton->setPopupMode(QToolButton::InstantPopup);
  auto* export_menu = new QMenu(ExportButton);
  export_menu->addAction(QStringLiteral("CSV…"), this, [this] {
    ExportWithDialog(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"),
                     &SpectrumWindow::ExportCsv);
  });
  export_menu->addAction(QStringLiteral("PNG picture…"), this, [this] {
    ExportWithDialog(QStringLiteral("PNG picture (*.png)"), QStringLiteral("png"),
                     &SpectrumWindow::ExportPng);
  });
  export_menu->addAction(QStringLiteral("SVG drawing…"), this, [this] {
    ExportWithDialog(QStringLiteral("SVG drawing (*.svg)"), QStringLiteral("svg"),
                     &SpectrumWindow::ExportSvg);
  });
  export_menu->addAction(QStringLiteral("PDF…"), this, [this] {
    ExportWithDialog(QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"),
                     &SpectrumWindow::ExportPdf);
  });
  ExportButton->setMenu(export_menu);
  CopyButton = new QPushButton(QStringLiteral("Copy"), this);
  CopyButton->setToolTip(QStringLiteral("Copy the chart (picture) and the spectrum (CSV text)"));

  auto* status_row = new QHBoxLayout;
  status_row->addWidget(ReadOutLabel);
  status_row->addWidget(NoteLabel, 1);
  status_row->addWidget(Progress);
  status_row->addWidget(CancelButton);
  status_row->addWidget(FullViewButton);
  status_row->addWidget(ExportButton);
  status_row->addWidget(CopyButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(settings_row);
  layout->addWidget(Plot, 1);
  layout->addLayout(status_row);

  // A change of quantity needs no new job: the result in hand already serves them all, and only
  // the drawing changes.
  connect(QuantityBox, &QComboBox::currentIndexChanged, this, [this] {
    AxisBox->setEnabled(QuantityBox->currentIndex() != kTripartiteItem);
    Redraw();
  });
  // The axis choice also sets how the periods are spaced, so it goes through Refresh and a new job
  // rather than just a redraw.
  connect(AxisBox, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  for (QLineEdit* edit : {PeriodFromEdit, PeriodToEdit, PeriodCountEdit, MoreDampingsEdit})
    connect(edit, &QLineEdit::textChanged, this, [this] { Refresh(); });
  // The context object is this window, so these connections to the main window's edits end when it
  // is destroyed.
  for (QLineEdit* edit : {form_.Edit2, form_.Edit3, form_.Edit9})
    connect(edit, &QLineEdit::textChanged, this, [this] { Refresh(); });
  connect(form_.Edit1, &QLineEdit::textChanged, this, [this] { RefreshMarker(); });
  connect(Plot, &SpectrumPlot::ReadOutChanged, ReadOutLabel, &QLabel::setText);
  connect(CancelButton, &QPushButton::clicked, this, [this] { spectrum_jobs_.Cancel(); });
  connect(FullViewButton, &QPushButton::clicked, Plot, &SpectrumPlot::FullView);
  connect(CopyButton, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
  connect(&spectrum_jobs_, &SpectrumJobs::Finished, this,
          [this](std::shared_ptr<const SpectrumResult> result, const QString& error) {
            // The request is taken and cleared first, so that a later Refresh does not compare
            // against a finished job. source is the sample array the job was started from. It is
            // kept beside the result because Refresh compares it with the record's array, and the
            // result may hold another one after rescaling.
            const auto source = std::move(requested_samples_);
            requested_.reset();
            UpdateProgress();
            if (result) {
              job_note_.clear();
              shown_source_ = source;
              shown_ = std::move(result);
              Redraw();
            } else {
              // A missing result without an error text is a cancellation, one with a text is a
              // failure. Either way shown_ and shown_source_ keep the last good spectrum.
              job_note_ = error.isEmpty() ? QStringLiteral("Cancelled: the last spectrum is shown.")
                                          : QStringLiteral("Not computed: ") + error;
              UpdateNote();
            }
          });
  connect(&marker_jobs_, &SpectrumJobs::Finished, this,
          [this](std::shared_ptr<const SpectrumResult> result, const QString&) {
            // Marker and spectrum have separate jobs, so a marker can arrive after the spectrum
            // has changed. Comparing the sample pointers, not the contents, drops a value that
            // belongs to other curves.
            if (!result || !shown_ || result->record.samples != shown_->record.samples) return;
            Plot->SetMarker(result->settings.periods.front(), result->spectrum.values);
          });
  progress_timer_.setInterval(100);
  connect(&progress_timer_, &QTimer::timeout, this, [this] { UpdateProgress(); });

  resize(900, 600);
  UpdateTitle();
  Plot->Show(nullptr, SpectrumQuantity::kPSA, false, true);
}

SpectrumWindow::~SpectrumWindow() = default;

// Refresh does nothing while the window is hidden, so edits made in the meantime are picked up
// here.
void SpectrumWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh();
}

void SpectrumWindow::SetRecord(const SpectrumRecord& record) {
  record_ = record;
  UpdateTitle();
  if (isVisible()) Refresh();
}

void SpectrumWindow::UpdateTitle() {
  QString title = QStringLiteral("反应谱 Response spectrum");
  if (record_) title += QStringLiteral(" — ") + QFileInfo(Q(record_->path)).fileName();
  setWindowTitle(title);
}

SpectrumTexts SpectrumWindow::ReadTexts() const {
  SpectrumTexts texts;
  texts.dt = form_.Edit2->text().toStdString();
  texts.damping = form_.Edit3->text().toStdString();
  texts.scale = form_.Edit9->text().toStdString();
  texts.more_dampings = MoreDampingsEdit->text().toStdString();
  texts.period_from = PeriodFromEdit->text().toStdString();
  texts.period_to = PeriodToEdit->text().toStdString();
  texts.period_count = PeriodCountEdit->text().toStdString();
  texts.spacing =
      AxisBox->currentIndex() == 1 ? PeriodSpacing::kLinear : PeriodSpacing::kLogarithmic;
  return texts;
}

// A job starts only if the fields can be read and neither the running job nor the shown result
// already answers them. Typing a value and restoring it once the window is idle therefore ends
// without a needless job.
void SpectrumWindow::Refresh() {
  if (!isVisible()) return;
  if (!record_) {
    input_note_ =
        QStringLiteral("No record yet: import one (导入地震波) or open one in the main window.");
    UpdateNote();
    return;
  }
  SpectrumReading reading = ReadSpectrumTexts(ReadTexts());
  if (!reading.settings) {
    // An unreadable text does not stop a job that is already running, and its result is still
    // shown when it finishes.
    input_note_ = Q(reading.note) + QStringLiteral(" — the last spectrum is shown.");
    UpdateNote();
    return;
  }
  input_note_.clear();
  const SpectrumSettings& settings = *reading.settings;
  const auto& samples = record_->samples;
  const bool running_same = spectrum_jobs_.Running() && requested_ && *requested_ == settings &&
                            requested_samples_ == samples;
  // A running job rules this out even when the shown settings match. With 0.05 shown and 0.1 being
  // computed, going back to 0.05 has to start a job again, or the result for 0.1 would replace the
  // right one. The path is compared too, since it goes into the CSV.
  const bool shown_same = !spectrum_jobs_.Running() && shown_ && shown_->settings == settings &&
                          shown_->record.path == record_->path && shown_source_ == samples;
  if (!running_same && !shown_same) {
    job_note_.clear();
    // Both are set before Start because the Finished handler takes the samples from here.
    requested_ = settings;
    requested_samples_ = samples;
    job_clock_.start();
    spectrum_jobs_.Start(*record_, settings);
    progress_timer_.start();
  }
  UpdateNote();
}

void SpectrumWindow::Redraw() {
  const int item = QuantityBox->currentIndex();
  const bool tripartite = item == kTripartiteItem;
  const SpectrumQuantity quantity =
      tripartite ? SpectrumQuantity::kPSV : kSpectrumQuantities[std::max(0, item)];
  Plot->Show(shown_, quantity, tripartite, AxisBox->currentIndex() == 0);
  RefreshMarker();
  UpdateNote();
}

// This works from shown_ and not from the other fields, so the marker lies on the curves in view
// even while another text is unreadable or a new spectrum is being computed. Without a spectrum no
// marker job starts.
void SpectrumWindow::RefreshMarker() {
  if (!isVisible()) return;
  const MarkerReading reading = ReadMarkerPeriod(form_.Edit1->text().toStdString());
  if (!reading.period) {
    marker_note_ = Q(reading.note) + QStringLiteral(" — no marker.");
    // The job is abandoned before the marker is removed: a late result for the same samples would
    // pass the handler's check and bring the marker back.
    marker_jobs_.Abandon();
    Plot->SetMarker(std::nullopt, {});
  } else {
    marker_note_.clear();
    if (shown_) {
      SpectrumRecord record = shown_->record;
      SpectrumSettings settings = shown_->settings;
      // Record and settings are made to name the same scale: for a record imported with 1000 and
      // computed with 250, both now say 250. The single period then gives one value for each
      // damping.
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

void SpectrumWindow::UpdateNote() {
  QStringList notes;
  // Input, job and marker keep separate notes, so clearing one leaves the others standing. Empty
  // notes are skipped to avoid stray blanks.
  for (const QString* note : {&input_note_, &job_note_, &marker_note_})
    if (!note->isEmpty()) notes << *note;
  SetNote(notes.join(QStringLiteral("  ")));
}

void SpectrumWindow::UpdateProgress() {
  const bool running = spectrum_jobs_.Running();
  // Short jobs finish before the bar would be seen; it appears after a fifth of a second.
  const bool show = running && job_clock_.isValid() && job_clock_.elapsed() > 200;
  Progress->setVisible(show);
  CancelButton->setVisible(show);
  if (show) Progress->setValue(static_cast<int>(spectrum_jobs_.Progress() * 1000));
  // Refresh starts the timer, and it is stopped by the first call that finds no job running.
  if (!running) progress_timer_.stop();
}

bool SpectrumWindow::Busy() const { return spectrum_jobs_.Running() || marker_jobs_.Running(); }

// The text belongs to the spectrum in view and not to the fields, so after an unreadable entry it
// still matches the chart. It is empty before the first result.
std::string SpectrumWindow::CsvText() const {
  if (!shown_) return std::string();
  return SpectrumCsv(shown_->record.path, shown_->record.unit, shown_->spectrum);
}

void SpectrumWindow::ExportCsv(const QString& path) {
  WriteWholeFile(path.toStdString(), CsvText());
}

// The widget's size in pixels gives the picture the same layout as on screen. savePng reports
// failure as false, which becomes an exception for Guarded to show.
void SpectrumWindow::ExportPng(const QString& path) {
  if (!Plot->savePng(path, Plot->width(), Plot->height()))
    throw Error("Cannot write the picture \"" + path.toStdString() + "\"");
}

void SpectrumWindow::ExportSvg(const QString& path) {
  QSvgGenerator generator;
  generator.setFileName(path);
  generator.setSize(Plot->size());
  generator.setViewBox(QRect(QPoint(0, 0), Plot->size()));
  generator.setTitle(windowTitle());
  QCPPainter painter;
  if (!painter.begin(&generator))
    throw Error("Cannot write the drawing \"" + path.toStdString() + "\"");
  Plot->toPainter(&painter, Plot->width(), Plot->height());
  painter.end();
  // begin can succeed and the writing still fail, and toPainter reports nothing, so the file
  // itself is checked once the painter has ended: it must exist and not be empty.
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
    throw Error("Cannot write the drawing \"" + path.toStdString() + "\"");
}

void SpectrumWindow::ExportPdf(const QString& path) {
  if (!Plot->savePdf(path, Plot->width(), Plot->height(), QCP::epAllowCosmetic,
                     QStringLiteral("nj-sdof"), windowTitle()))
    throw Error("Cannot write the document \"" + path.toStdString() + "\"");
}

void SpectrumWindow::CopyToClipboard() {
  // The clipboard takes ownership of this object, so it is not deleted here. Picture and text are
  // offered together and the receiving program picks one.
  auto* data = new QMimeData;
  data->setImageData(Plot->toPixmap().toImage());
  data->setText(Q(CsvText()));
  QApplication::clipboard()->setMimeData(data);
}

template <typename Export>
void SpectrumWindow::Guarded(Export&& export_) {
  // An exception must not leave a slot, since Qt does not carry it through the event loop.
  try {
    export_();
  } catch (const std::exception& error) {
    ShowErrorBox(this, QString::fromStdString(DisplayMessage(error)));
  }
}

void SpectrumWindow::ExportWithDialog(const QString& filter, const QString& suffix,
                                      void (SpectrumWindow::*export_)(const QString&)) {
  Guarded([&] {
    // The dialog runs inside the guard as well. An empty path means it was cancelled, and nothing
    // is written.
    const QString path = RunSaveDialog(this, SaveDialogSettings{{filter}, suffix});
    if (!path.isEmpty()) (this->*export_)(path);
  });
}

}  // namespace nj
