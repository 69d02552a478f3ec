// The record processing window driven through the workbench on the offscreen platform: what it
// plots compared with the processing engine run on the same samples, the fields, Apply into
// the main window (whose report is that of the same samples read back from a file) and the
// exports.
#include "ui/workbench/processing_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/analysis_state.h"
#include "measures/fourier_spectrum.h"
#include "platform/format_settings.h"
#include "processing/record_processing.h"
#include "records/record_reader.h"
#include "testing/test_support.h"
#include "ui/widgets/dialogs.h"
#include "ui/workbench/workbench.h"

namespace nj {
namespace {

// A record of `count` samples at 0.02 s: a decaying sine, an offset and a slow drift (which the
// processing takes out), written with six decimals, one a line.
std::vector<double> WriteRecord(const char* path, int count) {
  std::ofstream out(path, std::ios::binary);
  char line[40];
  for (int i = 0; i < count; ++i) {
    const double t = i * 0.02;
    const double a = 0.3 * std::exp(-0.05 * t) * std::sin(5.3 * t) + 0.02 + 0.001 * t;
    out.write(line, std::snprintf(line, sizeof line, "%.6f\n", a));
  }
  out.close();
  const Record record = ReadRecordFile(path);
  return std::vector<double>(record.samples.begin(), record.samples.end());
}

std::vector<double> Values(QCPGraph* graph, std::vector<double>* keys = nullptr) {
  std::vector<double> values;
  for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
    values.push_back(it->value);
    if (keys) keys->push_back(it->key);
  }
  return values;
}

class ProcessingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(".");
    ASSERT_TRUE(folder_.isValid());
    previous_dir_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    previous_error_hook_ = SetErrorBoxHook(
        [this](QWidget*, const QString&, const QString& text) { errors_.push_back(text); });
    previous_dialog_hook_ =
        SetSaveDialogHook([this](QWidget*, const SaveDialogSettings&) { return answer_; });
    bench_ = std::make_unique<Workbench>(
        state_, std::make_unique<QSettings>(folder_.filePath(QStringLiteral("settings.ini")),
                                            QSettings::IniFormat));
    Form1 = bench_->Form();
    bench_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bench_.get()));
  }
  void TearDown() override {
    Form1 = nullptr;
    bench_.reset();
    SetErrorBoxHook(std::move(previous_error_hook_));
    SetSaveDialogHook(std::move(previous_dialog_hook_));
    QDir::setCurrent(previous_dir_);
  }

  ProcessingWindow& Open() {
    bench_->ProcessingAction->trigger();
    ProcessingWindow* window = bench_->Processing();
    EXPECT_NE(window, nullptr);
    Wait(*window);
    return *window;
  }
  static void Wait(ProcessingWindow& window) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Busy(); }, 30000));
    QApplication::processEvents();
  }
  std::string ReportText() const {
    std::string text;
    const LineList& report = bench_->Form()->Report();
    for (std::size_t i = 0; i < report.Count(); ++i) text += std::string(report[i]) + "\n";
    return text;
  }

  AnalysisState state_;
  QTemporaryDir folder_;
  QString previous_dir_;
  std::unique_ptr<Workbench> bench_;
  std::vector<QString> errors_;
  QString answer_;
  ErrorBoxHook previous_error_hook_;
  SaveDialogHook previous_dialog_hook_;
};

TEST_F(ProcessingWindowTest, CurvesAreTheEnginesRawAndProcessed) {
  const std::vector<double> samples = WriteRecord("quake.txt", 3000);
  bench_->OpenRecord(QStringLiteral("quake.txt"));
  ProcessingWindow& window = Open();
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  ASSERT_NE(window.View(), nullptr) << window.Note().toStdString();
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("地震波处理 Record processing — quake.txt"));

  // The window's starting settings, given to the engine directly.
  processing::ProcessingOptions options;
  options.demean = true;
  options.highpass = 0.1;
  options.order = 4;
  options.baseline.kind = processing::BaselineKind::kDisp6Rest;
  auto check = [&](const processing::ProcessingOptions& o) {
    const processing::ProcessedRecord expected = processing::ProcessRecord(samples, 0.02, o);
    std::vector<double> keys;
    EXPECT_EQ(Values(window.AccelerationPlot->graph(0)), samples);
    EXPECT_EQ(Values(window.AccelerationPlot->graph(1), &keys), expected.acceleration);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), expected.first_index * 0.02);
    EXPECT_EQ(Values(window.VelocityPlot->graph(1)), expected.velocity);
    EXPECT_EQ(Values(window.DisplacementPlot->graph(1)), expected.displacement);
    // The Fourier amplitude spectrum on log axes: its positive frequencies and amplitudes.
    const FourierAmplitudeSpectrum fas =
        ComputeFourierAmplitudeSpectrum(expected.acceleration, 0.02);
    std::vector<double> fas_keys;
    const std::vector<double> fas_values = Values(window.FourierPlot->graph(1), &fas_keys);
    std::vector<double> expected_keys, expected_values;
    for (std::size_t k = 0; k < fas.frequency.size(); ++k)
      if (fas.frequency[k] > 0 && fas.amplitude[k] > 0) {
        expected_keys.push_back(fas.frequency[k]);
        expected_values.push_back(fas.amplitude[k]);
      }
    EXPECT_EQ(fas_keys, expected_keys);
    EXPECT_EQ(fas_values, expected_values);
    EXPECT_EQ(window.FourierPlot->xAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_EQ(window.FourierPlot->yAxis->scaleType(), QCPAxis::stLogarithmic);
    // The figures: the final velocity of the disp6-rest record is zero to rounding.
    EXPECT_TRUE(window.FiguresLabel->text().contains(QStringLiteral("PGA")));
    EXPECT_TRUE(window.FiguresLabel->text().contains(QString::fromUtf8("终速度 Final velocity")));
  };
  check(options);
  // A field changed: computed again.
  window.HighpassEdit->setText(QStringLiteral("0.25"));
  window.BaselineBox->setCurrentText(QStringLiteral("mean"));
  Wait(window);
  options.highpass = 0.25;
  options.baseline.kind = processing::BaselineKind::kMean;
  check(options);
  // A field that does not read: the last result stays, the note says why.
  const auto shown = window.View();
  window.OrderEdit->setText(QStringLiteral("x"));
  EXPECT_EQ(window.View(), shown);
  EXPECT_EQ(window.Note(), QString::fromUtf8("阶数 Order: \"x\" 不是数字 is not a number"));
  // A corner the engine refuses: its message.
  window.OrderEdit->setText(QStringLiteral("4"));
  window.HighpassEdit->setText(QStringLiteral("60"));
  Wait(window);
  EXPECT_TRUE(window.Note().startsWith(QString::fromUtf8("未处理 Not processed: The high-pass")))
      << window.Note().toStdString();
}

TEST_F(ProcessingWindowTest, AppliedRecordGivesTheReportOfTheSameSamples) {
  WriteRecord("quake.txt", 2500);
  bench_->OpenRecord(QStringLiteral("quake.txt"));
  ProcessingWindow& window = Open();
  // A plain record states no unit: it is given one here.
  ASSERT_TRUE(window.UnitBox->isEnabled());
  window.UnitBox->setCurrentIndex(window.UnitBox->findData(static_cast<int>(AccelerationUnit::kG)));
  ASSERT_NE(window.View(), nullptr);
  const auto view = window.View();
  // The same samples written by the plain writer, to be opened as a file below.
  answer_ = QDir(folder_.path()).filePath(QStringLiteral("processed.txt"));
  window.ExportButton->menu()->actions().at(0)->trigger();
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();

  QTest::mouseClick(window.ApplyButton, Qt::LeftButton);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  TForm1& form = *bench_->Form();
  EXPECT_EQ(form.CurrentRecord(), QDir(".").filePath(QStringLiteral("quake_processed.txt")));
  EXPECT_TRUE(bench_->Info()->FullText().contains(QString::fromUtf8("已处理 Processed")))
      << bench_->Info()->FullText().toStdString();
  // Worked in cm/s²: the g record's factor.
  EXPECT_EQ(form.Edit9->text(), QStringLiteral("980.665"));
  ASSERT_EQ(state_.Nstep, static_cast<int>(view->processed.acceleration.size()));
  form.Button1Click();
  const std::string applied = ReportText();
  // The applied record is not a file: not among the recent records.
  EXPECT_FALSE(bench_->RecentRecords()
                   .join(QStringLiteral(" "))
                   .contains(QStringLiteral("quake_processed")));

  // The file opened with the same factor (its unit unknown keeps Edit9).
  bench_->OpenRecord(answer_);
  EXPECT_EQ(form.Edit9->text(), QStringLiteral("980.665"));
  form.Button1Click();
  EXPECT_EQ(ReportText(), applied);
  EXPECT_GT(applied.size(), 1000u);
}

TEST_F(ProcessingWindowTest, ExportsInTheWritersFormatsAndUnitsAndTheFigures) {
  WriteRecord("quake.txt", 1500);
  bench_->OpenRecord(QStringLiteral("quake.txt"));
  ProcessingWindow& window = Open();
  window.UnitBox->setCurrentIndex(
      window.UnitBox->findData(static_cast<int>(AccelerationUnit::kMetrePerSecondSquared)));
  window.ExportUnitBox->setCurrentIndex(
      window.ExportUnitBox->findData(static_cast<int>(AccelerationUnit::kG)));
  const QDir dir(folder_.path());
  window.ExportRecord(dir.filePath(QStringLiteral("out.AT2")), RecordFileFormat::kPeer);
  const Record peer = ReadRecordFile(dir.filePath(QStringLiteral("out.AT2")).toStdString());
  EXPECT_EQ(peer.unit, AccelerationUnit::kG);
  const std::vector<double>& processed = window.View()->processed.acceleration;
  ASSERT_EQ(peer.samples.size(), processed.size());
  // m/s² into g through standard gravity, 9.80665 m/s².
  for (std::size_t i = 0; i < processed.size(); i += 97)
    EXPECT_NEAR(static_cast<double>(peer.samples[i]), processed[i] / 9.80665,
                1e-15 + std::abs(processed[i]) * 1e-15);
  for (const char* kind : {"png", "svg", "pdf"}) {
    const QString path = dir.filePath(QStringLiteral("figures.") + kind);
    window.ExportFigures(path, QString::fromLatin1(kind));
    EXPECT_GT(QFileInfo(path).size(), 1000) << kind;
  }
  EXPECT_EQ(QImage(dir.filePath(QStringLiteral("figures.png"))).size(), window.Figures->size());
  EXPECT_EQ(test::ReadFile(dir.filePath(QStringLiteral("figures.pdf")).toStdString()).substr(0, 5),
            "%PDF-");
  EXPECT_ERROR_MESSAGE(
      window.ExportFigures(dir.filePath(QStringLiteral("no/such.png")), QStringLiteral("png")),
      "无法写入图 Cannot write the figures \"" +
          dir.filePath(QStringLiteral("no/such.png")).toStdString() + "\"");
}

}  // namespace
}  // namespace nj

namespace nj {
namespace {

TEST_F(ProcessingWindowTest, AUnitGivenToAPlainRecordIsUsedAndRememberedWithItsDt) {
  WriteRecord("quake.txt", 1200);
  WriteRecord("other.txt", 800);
  bench_->OpenRecord(QStringLiteral("quake.txt"));
  ProcessingWindow& window = Open();
  TForm1& form = *bench_->Form();
  ASSERT_EQ(form.Summary()->unit, AccelerationUnit::kUnknown);
  const int g = window.UnitBox->findData(static_cast<int>(AccelerationUnit::kG));
  window.UnitBox->setCurrentIndex(g);
  emit window.UnitBox->activated(g);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.Summary()->unit == AccelerationUnit::kG; }, 5000));
  Wait(window);
  // The main window (worked in cm/s²), its information line and the processing window use it.
  EXPECT_EQ(form.Edit9->text(), QStringLiteral("980.665"));
  EXPECT_TRUE(bench_->Info()->FullText().contains(QStringLiteral(" g")))
      << bench_->Info()->FullText().toStdString();
  EXPECT_EQ(window.Unit(), AccelerationUnit::kG);
  EXPECT_FALSE(window.UnitBox->isEnabled());
  // A dt typed for it.
  form.Edit2->selectAll();
  QTest::keyClicks(form.Edit2, QStringLiteral("0.01"));

  bench_->OpenRecord(QStringLiteral("other.txt"));
  QApplication::processEvents();
  EXPECT_EQ(form.Summary()->unit, AccelerationUnit::kUnknown);
  form.Edit2->setText(QStringLiteral("0.02"));
  // Opened again: the unit and the dt given come back.
  bench_->OpenRecord(QStringLiteral("quake.txt"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.Summary()->unit == AccelerationUnit::kG; }, 5000));
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("0.01"));
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace nj
