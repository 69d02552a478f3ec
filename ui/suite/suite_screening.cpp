// The screening view: the suite window's settings with --select K over the candidates, on Qt
// Concurrent's pool; the progress is polled from the job's counter.
#include "ui/suite/suite_screening.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <algorithm>
#include <numeric>

#include "presentation/spectrum_quantity.h"
#include "ui/suite/suite_texts.h"
#include "ui/widgets/job_gate.h"
#include "ui/widgets/job_pool.h"

namespace nj {

namespace {

namespace st = suite_texts;

// Screens a list of candidate record files with the suite's settings and lists the ranked members
// in a table. Start copies the settings and paths into a job on the pool; a timer shows its
// progress, and Finish takes the output once the watcher reports the end. A cancelled job moves
// from running_ to retired_, where it is held at least until its future has finished, and its
// output is dropped. The table and ChosenPaths draw on output_, which keeps the last completed
// screening through a later start or cancel.
QString U(const char* text) { return QString::fromUtf8(text); }

QTableWidgetItem* Item(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// The text is shortened for display; the unrounded value stays under Qt::UserRole, so code that
// reads the table need not parse the text.
QTableWidgetItem* NumberItem(double value) {
  auto* item = Item(QString::fromStdString(DisplayNumber(value, 4)));
  item->setData(Qt::UserRole, value);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

// Shared by the two sides of a run: the job writes permille and reads cancel, the window does the
// reverse, hence the atomics. The watcher belongs to the window's side.
struct SuiteScreening::Job {
  std::atomic<bool> cancel{false};
  std::atomic<int> permille{0};
  QFutureWatcher<SuiteJobOutput> watcher;
};

SuiteScreening::SuiteScreening(QWidget* parent) : QDialog(parent) {
  setWindowTitle(U(st::kScreenTitle));
  FolderButton = new QPushButton(U(st::kScreenFolder), this);
  AddedButton = new QPushButton(U(st::kScreenAdded), this);
  SourceLabel = new QLabel(U(st::kScreenNoSource), this);
  CountBox = new QSpinBox(this);
  CountBox->setRange(1, 100000);
  CountBox->setValue(7);
  CountBox->setToolTip(U(st::kSelectTip));
  RunButton = new QPushButton(U(st::kScreenRun), this);
  CancelButton = new QPushButton(U(st::kScreenCancel), this);
  UseButton = new QPushButton(U(st::kScreenUse), this);
  Progress = new QProgressBar(this);
  Progress->setRange(0, 1000);
  Progress->setTextVisible(false);
  Table = new QTableWidget(this);
  Table->verticalHeader()->setVisible(false);
  Table->verticalHeader()->setDefaultSectionSize(20);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  NoteLabel = new QLabel(this);
  NoteLabel->setWordWrap(true);

  auto* row1 = new QHBoxLayout;
  row1->addWidget(FolderButton);
  row1->addWidget(AddedButton);
  row1->addWidget(SourceLabel, 1);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(new QLabel(U(st::kSelect), this));
  row2->addWidget(CountBox);
  row2->addWidget(RunButton);
  row2->addWidget(CancelButton);
  row2->addWidget(Progress, 1);
  row2->addWidget(UseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row1);
  layout->addLayout(row2);
  auto* rules = new QLabel(U(st::kScreenRules), this);
  rules->setWordWrap(true);
  layout->addWidget(rules);
  layout->addWidget(Table, 1);
  layout->addWidget(NoteLabel);

  connect(FolderButton, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, U(st::kScreenFolder));
    if (!folder.isEmpty()) SetFolder(folder);
  });
  connect(AddedButton, &QPushButton::clicked, this, [this] { SetAddedRecords(); });
  connect(RunButton, &QPushButton::clicked, this, [this] { Start(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(UseButton, &QPushButton::clicked, this, [this] { UseChosen(); });
  // The progress callback stores a number and touches no widget, so the bar is brought up to date
  // here, ten times a second.
  poll_.setInterval(100);
  connect(&poll_, &QTimer::timeout, this, [this] {
    if (running_) Progress->setValue(running_->permille.load());
  });
  FillTable();
  UpdateButtons();
  resize(720, 520);
}

// The worker holds a plain pointer into its Job, so the jobs must outlive their futures. Each one,
// cancelled earlier or still running, is told to stop and waited for before the members go.
SuiteScreening::~SuiteScreening() {
  if (running_) retired_.push_back(running_);
  for (const auto& job : retired_) {
    job->cancel = true;
    job->watcher.waitForFinished();
  }
}

// Stores the settings and nothing more: candidates already picked from the added records stay as
// they were until SetAddedRecords is called again.
void SuiteScreening::SetSuite(ScreeningSuite suite) { suite_ = std::move(suite); }

void SuiteScreening::SetFolder(const QString& folder) {
  candidates_.clear();
  // No filter by extension, so files that are not records become candidates too; those the job
  // lists as failed are counted in the closing note.
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
    candidates_.push_back(info.absoluteFilePath().toStdString());
  SourceLabel->setText(U(st::kScreenSource) + QDir::toNativeSeparators(folder) +
                       QStringLiteral(" (%1)").arg(candidates_.size()));
  UpdateButtons();
}

void SuiteScreening::SetAddedRecords() {
  candidates_.clear();
  candidates_ = suite_.added;
  SourceLabel->setText(U(st::kScreenSource) + U(st::kScreenAdded) +
                       QStringLiteral(" (%1)").arg(candidates_.size()));
  UpdateButtons();
}

void SuiteScreening::Start() {
  // A run in progress is retired first, so at most one job is ever running_. This happens before
  // the checks below, so a refused start still ends the earlier run.
  Cancel();
  NoteLabel->clear();
  QString note = suite_.note;
  // A copy, so the overrides below do not reach the suite's own settings. When it is null,
  // suite_.note already holds the reason and is what gets shown.
  std::optional<SuiteJobInput> in = suite_.settings;
  if (in && candidates_.empty()) note = U(st::kScreenNoSource);
  // With rotd the candidates must be even in number: 7 files are refused, 8 go on. An empty list
  // passes this test (0 % 2 is 0) and is stopped by the next one with its own message.
  if (in && in->options.rotd && candidates_.size() % 2 != 0) {
    note = U(st::kOddPairs).arg(candidates_.size());
    in.reset();
  }
  if (!in || candidates_.empty()) {
    NoteLabel->setText(note);
    return;
  }
  in->paths = candidates_;
  // Kept from the start of the run, because SetSuite may replace suite_ before Finish writes the
  // limits into its note.
  limits_ = suite_.factor_limits;
  in->options.select = static_cast<std::size_t>(CountBox->value());
  in->options.lift = false;  // the ranking is before the lift
  auto job = std::make_shared<Job>();
  // The plain pointer stays valid for the worker because running_ or retired_ holds the job until
  // its future has finished.
  Job* raw = job.get();
  // Turns a fraction into the bar's 0 to 1000 scale: 0.256 becomes 256.
  in->options.progress = [raw](double f) { raw->permille = static_cast<int>(f * 1000); };
  running_ = job;
  // Connected before setFuture, so that even a job that ends at once is reported.
  connect(&job->watcher, &QFutureWatcher<SuiteJobOutput>::finished, this, [this, job] {
    // A job that was cancelled or replaced is no longer running_, so its late signal ends here and
    // cannot overwrite a newer run's state.
    if (running_ != job) return;
    running_.reset();
    poll_.stop();
    Finish(std::make_shared<const SuiteJobOutput>(job->watcher.result()));
  });
  Progress->setValue(0);
  NoteLabel->setText(U(st::kComputing));
  poll_.start();
  job->watcher.setFuture(QtConcurrent::run(JobPool(), [raw, input = std::move(*in)] {
    // The gate gets the cancel flag too, so that a job cancelled while it waits there can learn of
    // it.
    WaitAtJobGate(&raw->cancel);
    return RunSuiteJob(input, &raw->cancel);
  }));
  UpdateButtons();
}

void SuiteScreening::Cancel() {
  // Retired jobs are dropped here once their futures have ended; one still winding down stays,
  // since its worker uses the Job.
  std::erase_if(retired_, [](const auto& job) { return job->watcher.isFinished(); });
  if (!running_) return;
  running_->cancel = true;
  // The move leaves running_ null, which UpdateButtons below and the finished handler both rely
  // on.
  retired_.push_back(std::move(running_));
  poll_.stop();
  Progress->setValue(0);
  NoteLabel->setText(U(st::kScreenCancelled));
  UpdateButtons();
}

void SuiteScreening::WaitForFinished() {
  while (running_) {
    // Waiting ends the future but does not deliver its signal; the events processed next run the
    // handler that resets running_. Without them this loop would not end.
    running_->watcher.waitForFinished();
    QCoreApplication::processEvents();
  }
}

void SuiteScreening::Finish(std::shared_ptr<const SuiteJobOutput> output) {
  output_ = std::move(output);
  Progress->setValue(1000);
  // The error text stands when there is no result; with a result the summary replaces it. The
  // count of failed files is appended in either case.
  QString note = output_->error.isEmpty() ? QString() : U(st::kNotMatched) + output_->error;
  if (const SuiteResult* r = Result()) {
    const auto within = std::count_if(r->members.begin(), r->members.end(),
                                      [](const SuiteMember& m) { return m.within_limits; });
    note = U(st::kScreenDone).arg(r->members.size()).arg(within).arg(r->chosen.size()).arg(limits_);
  }
  if (!output_->failed.empty())
    note += (note.isEmpty() ? QString() : QStringLiteral("; ")) +
            U(st::kScreenFailed).arg(output_->failed.size());
  NoteLabel->setText(note);
  FillTable();
  UpdateButtons();
}

void SuiteScreening::FillTable() {
  QStringList headers;
  for (const char* column : st::kScreenColumns) headers << U(column);
  Table->clear();
  Table->setColumnCount(static_cast<int>(headers.size()));
  Table->setHorizontalHeaderLabels(headers);
  const SuiteResult* r = Result();
  const std::size_t count = r ? r->members.size() : 0;
  // The engine's ranking: the candidates (every per-record rule passed) by MSE, ties in the
  // order given; then those that are no candidates, within the limits first, by MSE.
  std::vector<std::size_t> order(count);
  // Sorts indices and leaves members as it is, since r->chosen refers to positions in it. With
  // ranks 0, 2, 1, 0 and only the last of the two unranked members within the limits, the order
  // becomes 2, 1, 3, 0.
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (r)
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const SuiteMember &x = r->members[a], &y = r->members[b];
      if ((x.rank > 0) != (y.rank > 0)) return x.rank > 0;
      if (x.rank > 0) return x.rank < y.rank;
      if (x.within_limits != y.within_limits) return x.within_limits;
      return x.mse < y.mse;
    });
  Table->setRowCount(static_cast<int>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const SuiteMember& m = r->members[order[i]];
    const int row = static_cast<int>(i);
    QStringList names;
    // Members refer to records by position in output_->used, not in candidates_, which may have
    // changed since the run. A member of several records shows their file names joined by "+".
    for (std::size_t k : m.records)
      if (k < output_->used.size())
        names << QFileInfo(QString::fromStdString(output_->used[k])).fileName();
    auto* rank = Item(QString::number(i + 1));
    // The text is the row's place in the table, counted from 1; the data is the member's index in
    // the result, which leads from a row back to its member.
    rank->setData(Qt::UserRole, static_cast<qulonglong>(order[i]));
    rank->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Table->setItem(row, 0, rank);
    auto* name = Item(names.join(QLatin1Char('+')));
    name->setToolTip(QString::fromStdString(m.name));
    Table->setItem(row, 1, name);
    Table->setItem(row, 2, NumberItem(m.own_factor));
    Table->setItem(row, 3, NumberItem(m.mse));
    auto* within = Item(U(m.within_limits ? st::kYes : st::kNo));
    within->setData(Qt::UserRole, m.within_limits);
    if (!m.within_limits) within->setForeground(QColor(180, 0, 0));
    Table->setItem(row, 4, within);
    auto* chosen = Item(m.chosen ? U(st::kChosenMark) : QString());
    chosen->setData(Qt::UserRole, m.chosen);
    Table->setItem(row, 5, chosen);
    auto* reason = Item(QString::fromStdString(m.out_reason));
    reason->setToolTip(QString::fromStdString(m.out_reason));
    Table->setItem(row, 6, reason);
    // Colours go on last because item() returns null for a cell not yet set: all seven columns
    // must be filled before these loops.
    if (m.chosen)
      for (int c = 0; c < Table->columnCount(); ++c)
        Table->item(row, c)->setBackground(QColor(200, 240, 200));
    else if (m.rank == 0)
      for (int c = 0; c < Table->columnCount(); ++c)
        Table->item(row, c)->setForeground(QColor(130, 130, 130));
  }
  Table->resizeColumnsToContents();
  // Columns are addressed by number up to 6, so kScreenColumns has to supply at least seven
  // headers in the order filled above.
  Table->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
}

std::vector<std::string> SuiteScreening::ChosenPaths() const {
  std::vector<std::string> paths;
  const SuiteResult* r = Result();
  if (!r) return paths;
  // Follows the order of r->chosen and, within a member, of its records, so a chosen member of two
  // records adds two paths.
  for (std::size_t j : r->chosen)
    for (std::size_t k : r->members[j].records)
      if (k < output_->used.size()) paths.push_back(output_->used[k]);
  return paths;
}

void SuiteScreening::UseChosen() {
  const std::vector<std::string> paths = ChosenPaths();
  if (!paths.empty()) emit UseChosenPaths(paths);
}

void SuiteScreening::UpdateButtons() {
  // Missing settings do not disable the button; Start then shows the suite's reason in the note.
  RunButton->setEnabled(!running_ && !candidates_.empty());
  CancelButton->setEnabled(running_ != nullptr);
  // After a cancel this can be enabled again, for the chosen members of the previous completed
  // screening.
  UseButton->setEnabled(!running_ && Result() && !Result()->chosen.empty());
}

}  // namespace nj
