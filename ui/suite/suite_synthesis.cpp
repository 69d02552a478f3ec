// Generated and matched records in the suite window, written by the record writers (PEER, g)
// with their origin so that the reader, and so the suite's table, recognises it again.
#include "ui/suite/suite_synthesis.h"

#include <qcustomplot.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <filesystem>
#include <mutex>

#include "platform/error.h"
#include "presentation/spectrum_quantity.h"
#include "presentation/suite_inputs.h"
#include "records/record_writer.h"
#include "synthesis/intensity_envelope.h"
#include "ui/suite/suite_texts.h"
#include "ui/widgets/job_pool.h"

namespace nj {

namespace {

namespace st = suite_texts;

// Makes records that fit the suite's target spectrum, either generated from seeds or adjusted from
// existing files, and adds them to the suite. Generate and Match each hand Run a loop for the
// pool; the loop writes its files and collects made_ and errors_, and Join, on the watcher's
// finished signal, passes the new paths to the suite, unticks the adjusted sources and emits
// Finished with a note. Run resets the shared state, so it must not be entered while a job is
// under way, which is why both callers test Busy first. Cancelling sets cancel_, which the loops
// and the calculations read.
QString U(const char* text) { return QString::fromUtf8(text); }

std::string Percent(double fraction) { return DisplayNumber(fraction * 100, 3) + "%"; }

std::string ErrorsText(const MatchOutcome& match) {
  return "max error " + Percent(match.misfit.max_error) + ", mean error " +
         Percent(match.misfit.mean_error);
}

// The origin and note go into the series that is written, so the file itself carries them and Join
// has no need to tell the suite.
void WriteRecord(const std::string& path, const std::vector<double>& samples, double dt,
                 RecordOrigin origin, const std::string& note, const std::string& name) {
  RecordWriteOptions options;
  options.format = RecordFileFormat::kPeer;
  WriteRecordFile(path, MadeRecordSeries(samples, dt, name, origin, note), options);
}

// A path in `folder` made from `stem` that no file takes yet.
std::string FreePath(const std::string& folder, const std::string& stem) {
  // For the stem "ART_seed5" it tries ART_seed5.AT2, then ART_seed5_2.AT2, ART_seed5_3.AT2 and so
  // on, so an earlier run's file is not overwritten.
  for (int n = 1;; ++n) {
    const std::string name = stem + (n == 1 ? "" : "_" + std::to_string(n)) + ".AT2";
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    if (!std::filesystem::exists(path)) return path.string();
  }
}

}  // namespace

std::string ArtificialNote(const TargetSpectrum& target, std::uint64_t seed,
                           const MatchOutcome& match) {
  return "ARTIFICIAL ACCELEROGRAM, target " + target.Text() + ", seed " + std::to_string(seed) +
         ", " + ErrorsText(match);
}

std::string AdjustedNote(const std::string& source, const TargetSpectrum& target,
                         const MatchOutcome& match) {
  return "ADJUSTED ACCELEROGRAM from " + source + ", target " + target.Text() + ", " +
         ErrorsText(match);
}

GenerateDialog::GenerateDialog(QWidget* parent, const QString& folder) : QDialog(parent) {
  setWindowTitle(U(st::kGenerateTitle));
  CountBox = new QSpinBox(this);
  CountBox->setRange(1, 50);
  CountBox->setValue(2);
  SeedBox = new QSpinBox(this);
  SeedBox->setRange(0, 1000000000);
  SeedBox->setValue(1);
  auto number = [this](double value, double low, double high, double step, int decimals) {
    auto* box = new QDoubleSpinBox(this);
    // The decimals come first because the box rounds its range and value to them: at the default
    // of two, a time step of 0.005 could not be held. The range precedes the value, which would
    // otherwise be clamped to the default range.
    box->setDecimals(decimals);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
  };
  DurationBox = number(kDefaultDuration, 5, 600, 5, 1);
  DtBox = number(kDefaultTimeStep, 0.001, 0.05, 0.005, 3);
  ToleranceBox = number(10, 1, 50, 1, 1);
  MeanToleranceBox = number(5, 1, 50, 1, 1);
  FolderEdit = new QLineEdit(folder, this);
  EnvelopePlot = new QCustomPlot(this);
  EnvelopePlot->setFixedSize(320, 120);
  EnvelopePlot->addGraph();
  EnvelopePlot->xAxis->setLabel(U(st::kEnvelopeAxis));
  auto* form = new QFormLayout;
  form->addRow(U(st::kCount), CountBox);
  form->addRow(U(st::kSeed), SeedBox);
  form->addRow(U(st::kDuration), DurationBox);
  form->addRow(U(st::kTimeStep), DtBox);
  form->addRow(U(st::kTolerance), ToleranceBox);
  form->addRow(U(st::kMeanTolerance), MeanToleranceBox);
  form->addRow(U(st::kFolder), FolderEdit);
  form->addRow(U(st::kEnvelope), EnvelopePlot);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  setLayout(form);
  // The duration was set before this connection existed, so the first curve needs the direct call
  // that follows.
  connect(DurationBox, &QDoubleSpinBox::valueChanged, this, [this] { DrawEnvelope(); });
  DrawEnvelope();
}

void GenerateDialog::DrawEnvelope() {
  const double duration = DurationBox->value();
  const IntensityEnvelope envelope = DefaultEnvelope(duration);
  QVector<double> t, v;
  // 201 points with both ends included; for a duration of 20 they lie 0.1 apart. The times ascend,
  // which lets setData below skip its sorting (the true argument).
  for (int i = 0; i <= 200; ++i) {
    t.push_back(duration * i / 200);
    v.push_back(envelope.At(t.back()));
  }
  EnvelopePlot->graph(0)->setData(t, v, true);
  EnvelopePlot->xAxis->setRange(0, duration);
  EnvelopePlot->yAxis->setRange(0, 1.1);
  EnvelopePlot->replot();
}

GenerateRequest GenerateDialog::Request() const {
  GenerateRequest request;
  request.count = CountBox->value();
  request.seed = static_cast<std::uint64_t>(SeedBox->value());
  request.settings.duration = DurationBox->value();
  request.settings.dt = DtBox->value();
  // The boxes hold percentages and the settings take fractions: 10 becomes 0.10 here, and the mean
  // tolerance of 5 becomes 0.05.
  request.settings.tolerance = ToleranceBox->value() / 100;
  request.settings.mean_tolerance = MeanToleranceBox->value() / 100;
  request.folder = FolderEdit->text().toStdString();
  return request;
}

SuiteSynthesis::SuiteSynthesis(QWidget& window, SynthesisSuite& suite)
    : QObject(&window), window_(window), suite_(suite) {}

// The worker uses this object's members, so it has to end before they are destroyed. Setting
// cancel_ first keeps the wait from lasting the whole batch.
SuiteSynthesis::~SuiteSynthesis() {
  cancel_ = true;
  if (watcher_) watcher_->waitForFinished();
}

void SuiteSynthesis::GenerateWithDialog() {
  // Checked before the dialog opens, to spare the user filling it in for nothing. Finished is
  // emitted although nothing ran, so that listeners pick up the note.
  if (!suite_.Target()) {
    note_ = U(st::kNeedTarget);
    emit Finished();
    return;
  }
  // The dialog proposes the folder of the suite's first record, or the current directory while the
  // suite is empty.
  QString folder = QDir::currentPath();
  if (!suite_.Entries().empty())
    folder = QFileInfo(QString::fromStdString(suite_.Entries().front().path)).absolutePath();
  GenerateDialog dialog(&window_, folder);
  if (dialog.exec() == QDialog::Accepted) Generate(dialog.Request());
}

void SuiteSynthesis::Run(std::function<void()> work, int total) {
  // All of this is reset before the worker starts, because from then on the worker writes to it.
  cancel_ = false;
  done_ = 0;
  total_ = total;
  made_.clear();
  errors_.clear();
  note_.clear();
  watcher_ = new QFutureWatcher<void>(this);
  if (window_.isVisible()) {
    progress_ = new QProgressDialog(U(st::kSynthesisProgress), U(st::kCancel), 0, total, &window_);
    // Shows the dialog at once instead of after Qt's default delay.
    progress_->setMinimumDuration(0);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, [this] { Cancel(); });
    // A child of the dialog, so it goes when the dialog does. It polls done_ because the worker
    // must not touch widgets.
    auto* timer = new QTimer(progress_);
    connect(timer, &QTimer::timeout, this, [this] {
      // Join sets progress_ to null while the dialog itself waits for deleteLater, so a last tick
      // may find no dialog.
      if (progress_) progress_->setValue(done_);
    });
    timer->start(100);
  }
  // Connected before setFuture, so that a very short job's end is not missed.
  connect(watcher_, &QFutureWatcher<void>::finished, this, [this] { Join(); });
  watcher_->setFuture(QtConcurrent::run(JobPool(), std::move(work)));
}

void SuiteSynthesis::Generate(const GenerateRequest& request) {
  if (Busy()) return;
  // The shared pointer is captured by the work below, so the target stays alive even if the suite
  // moves to another one meanwhile.
  const std::shared_ptr<const TargetSpectrum> target = suite_.Target();
  if (!target) {
    note_ = U(st::kNeedTarget);
    emit Finished();
    return;
  }
  Run(
      [this, request, target] {
        for (int i = 0; i < request.count && !cancel_; ++i) {
          // Each record has its own seed, which its note and file name state: seed 1 with a count
          // of 3 uses 1, 2 and 3, so any one of them can be asked for again by itself.
          const std::uint64_t seed = request.seed + static_cast<std::uint64_t>(i);
          try {
            ArtificialSettings settings = request.settings;
            // Lets a cancel take effect inside a record, not just between two of them.
            settings.cancel = &cancel_;
            const SynthesisResult r = GenerateArtificialRecord(*target, settings, seed);
            const std::string note = ArtificialNote(*target, seed, r.match);
            // A record outside the tolerance is reported and not replaced by another seed, so
            // fewer files than request.count may result.
            if (!r.match.accepted) {
              errors_.push_back("seed " + std::to_string(seed) + ": " + ErrorsText(r.match) +
                                " — 未达到容差 tolerance not reached, not written");
            } else {
              const std::string path = FreePath(request.folder, "ART_seed" + std::to_string(seed));
              WriteRecord(path, r.samples, r.dt, RecordOrigin::kArtificial, note,
                          std::filesystem::path(path).filename().string());
              // The false and the empty source mark a record with no original, so Join has nothing
              // to untick for it.
              made_.push_back({path, false, "", note});
            }
          } catch (const SpectrumCancelled&) {
            break;  // Cancel, in the middle of a record: it is not written
          } catch (const std::exception& error) {
            errors_.push_back("seed " + std::to_string(seed) + ": " + error.what());
          }
          // Seeds that failed count as well, so the bar reaches the total; a cancel leaves the
          // loop before this.
          ++done_;
        }
      },
      request.count);
}

void SuiteSynthesis::MatchTicked() {
  std::vector<std::string> paths;
  // Matched to the entries by row. A row beyond the end of this list counts as not artificial and
  // is taken; artificial records are left out even when ticked.
  const std::vector<SuiteOrigin> origins = suite_.EntryOrigins();
  for (std::size_t row = 0; row < suite_.Entries().size(); ++row)
    if (suite_.Entries()[row].ticked &&
        (row >= origins.size() || origins[row] != SuiteOrigin::kArtificial))
      paths.push_back(suite_.Entries()[row].path);
  // With nothing to take, the empty list still goes on to Match, which with a target runs an empty
  // job and ends in Finished.
  Match(paths);
}

void SuiteSynthesis::Match(const std::vector<std::string>& paths) {
  if (Busy()) return;
  const std::shared_ptr<const TargetSpectrum> target = suite_.Target();
  if (!target) {
    note_ = U(st::kNeedTarget);
    emit Finished();
    return;
  }
  Run(
      [this, paths, target] {
        for (const std::string& path : paths) {
          if (cancel_) break;
          try {
            const Record record = ReadInputRecord(path);
            // The adjustment works in g, so a record whose unit has no conversion, or which has no
            // time step, is given up here before any calculation.
            const auto to_g = AccelerationConversion(record.unit, AccelerationUnit::kG);
            if (!to_g) throw Error(st::kMatchUnitUnknown);
            if (!record.dt) throw Error(st::kMatchNoDt);
            std::vector<double> samples_g;
            for (long double s : record.samples)
              samples_g.push_back(static_cast<double>(s) * *to_g);
            AdjustSettings settings;
            settings.cancel = &cancel_;
            const AdjustResult r = AdjustRecord(samples_g, *record.dt, *target, settings);
            const std::string name = std::filesystem::path(path).filename().string();
            const std::string note = AdjustedNote(name, *target, r.result.match);
            // Written beside its source and with the extension .AT2 whatever the source had: a.txt
            // gives a_adjusted.AT2, or a_adjusted_2.AT2 if that exists.
            const std::string out =
                FreePath(std::filesystem::path(path).parent_path().string(),
                         std::filesystem::path(path).stem().string() + "_adjusted");
            WriteRecord(out, r.result.samples, r.result.dt, RecordOrigin::kAdjusted, note,
                        std::filesystem::path(out).filename().string());
            // Recorded before the tolerance check: unlike a generated record, an adjusted one
            // outside the tolerance is kept and added, and the note says so.
            made_.push_back({out, true, path, note});
            if (!r.result.match.accepted)
              errors_.push_back(name + ": " + ErrorsText(r.result.match) +
                                " — 未达到容差 tolerance not reached");
          } catch (const SpectrumCancelled&) {
            break;  // Cancel, in the middle of a record: it is not written
          } catch (const std::exception& error) {
            // The failure is noted under the file's name and the loop goes on with the next
            // record.
            errors_.push_back(std::filesystem::path(path).filename().string() + ": " +
                              error.what());
          }
          ++done_;
        }
      },
      static_cast<int>(paths.size()));
}

void SuiteSynthesis::Join() {
  // Join runs inside the watcher's own signal, so the watcher may not be deleted directly;
  // deleteLater leaves that to the event loop.
  watcher_->deleteLater();
  watcher_ = nullptr;
  if (progress_) {
    progress_->deleteLater();
    progress_ = nullptr;
  }
  QStringList added;
  for (const Made& made : made_) added << QString::fromStdString(made.path);
  // Files finished before a cancel are added too. The sources are unticked afterwards by comparing
  // paths, in every row that holds the path, so a record listed twice is unticked twice.
  if (!added.isEmpty()) suite_.AddRecords(added);
  // Their files state their origin, which the suite's table shows and its checks take.
  for (const Made& made : made_) {
    // The original stays, unticked, beside its adjusted record.
    if (made.adjusted)
      for (std::size_t row = 0; row < suite_.Entries().size(); ++row)
        if (suite_.Entries()[row].path == made.source) suite_.SetTicked(row, false);
  }
  // Empty after a run without cancel or errors; otherwise the cancel notice comes first, then the
  // errors in the order they arose.
  QStringList notes;
  if (cancel_) notes << U(st::kSynthesisCancelled);
  for (const std::string& error : errors_) notes << QString::fromStdString(error);
  note_ = notes.join(QStringLiteral("; "));
  emit Finished();
}

}  // namespace nj
