// The spectrum window driven through the main window on the offscreen platform: a record of
// our own imported from a temporary working directory, the fields typed into, and what the
// window plots and exports compared with the engine's own results.
#include "ui/spectrum_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/analysis_state.h"
#include "engine/ground_motion_import.h"
#include "platform/format_settings.h"
#include "platform/sample_scale.h"
#include "presentation/spectrum_csv.h"
#include "spectra/spectrum.h"
#include "ui/dialogs.h"
#include "ui/job_gate.h"
#include "ui/unit1.h"

namespace nj {
namespace {

// Binary mode keeps the line ends as they are on disk, so contents can be compared byte for byte.
// A file that cannot be opened gives an empty string.
std::string ReadFile(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A record of `count` samples: two decaying sines, written with six decimals, one a line.
void WriteRecord(const char* path, int count, double amplitude = 0.3) {
  std::ofstream out(path, std::ios::binary);
  char line[40];
  for (int i = 0; i < count; ++i) {
    // With a step of 0.02 s, 1500 samples run from 0 to 29.98 s. The exponential and the amplitude
    // act on the slower sine only; the faster one stays at 0.1 throughout.
    const double t = i * 0.02;
    const double a = amplitude * std::exp(-0.05 * t) * std::sin(5.3 * t) + 0.1 * std::sin(17.9 * t);
    // snprintf returns the length without the closing null, which is just what write needs. At the
    // amplitudes used here a line such as "-0.400000" with its two end characters takes 11 bytes,
    // well inside the 40.
    out.write(line, std::snprintf(line, sizeof line, "%.6f\r\n", a));
  }
}

class SpectrumWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(".");
    previous_dir_ = QDir::currentPath();
    ASSERT_TRUE(work_dir_.isValid());
    ASSERT_TRUE(QDir::setCurrent(work_dir_.path()));
    WriteRecord("GM1.TXT", 1500);
    previous_error_hook_ = SetErrorBoxHook(
        [this](QWidget*, const QString&, const QString& text) { errors_.push_back(text); });
    previous_dialog_hook_ = SetSaveDialogHook([this](QWidget*, const SaveDialogSettings& settings) {
      proposed_ = settings.proposed_name;
      return dialog_answer_;
    });
    form_ = std::make_unique<TForm1>(state_);
    Form1 = form_.get();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  void TearDown() override {
    // The order matters. The global pointer is cleared before the form dies, the form goes while
    // the hooks still lead to this fixture, and the directory is left before work_dir_ removes it
    // in its destructor.
    Form1 = nullptr;
    form_.reset();
    SetErrorBoxHook(std::move(previous_error_hook_));
    SetSaveDialogHook(std::move(previous_dialog_hook_));
    QDir::setCurrent(previous_dir_);
  }

  // Imports GM1.TXT with the button, opens the spectrum window with Ctrl+R and waits for it.
  SpectrumWindow& ImportAndOpen() {
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
    SpectrumWindow* window = form_->Spectrum();
    EXPECT_NE(window, nullptr);
    WaitIdle(*window);
    return *window;
  }

  // Busy covers the spectrum job and also the marker job that its result starts through Redraw.
  // The 20 seconds are a limit and not a delay, as the wait ends once both are idle. processEvents
  // then delivers what is still queued.
  static void WaitIdle(SpectrumWindow& window) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Busy(); }, 20000));
    QApplication::processEvents();
  }

  // Replaces a field's text as the user would: select all, type.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    // keyClicks with an empty text would send no key and leave the old text in place, so Delete
    // removes the selection instead.
    if (text.isEmpty())
      QTest::keyClick(edit, Qt::Key_Delete);
    else
      QTest::keyClicks(edit, text);
  }

  // The engine on the imported samples.
  Spectrum EngineSpectrum(const std::vector<double>& periods, const std::vector<double>& dampings,
                          double dt = 0.02) const {
    const AnalysisState& state = state_;
    SpectrumOptions options;
    options.dt = dt;
    options.periods = periods;
    options.dampings = dampings;
    // The samples start at element 1 of GM: the span skips element 0 and takes the next Nstep
    // values. They are the ones the last import left in state_, already scaled.
    return ComputeSpectrum(std::span<const double>(state.GM.Data() + 1, state.Nstep), options);
  }

  // This reads back what the plot holds, in key order. keys is appended to and not cleared, so
  // callers pass an empty vector.
  static std::vector<double> GraphValues(QCPGraph* graph, std::vector<double>* keys = nullptr) {
    std::vector<double> values;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
      values.push_back(it->value);
      if (keys) keys->push_back(it->key);
    }
    return values;
  }

  // This is declared before form_, which is built on it, so it is also destroyed after it.
  AnalysisState state_;
  QString previous_dir_;
  QTemporaryDir work_dir_;
  std::unique_ptr<TForm1> form_;
  std::vector<QString> errors_;
  QString dialog_answer_;
  QString proposed_;
  ErrorBoxHook previous_error_hook_;
  SaveDialogHook previous_dialog_hook_;
};

// The window opens before there is a record and receives one later. This exercises SetRecord on a
// visible window, which has to refresh at once and not wait for the next showEvent.
TEST_F(SpectrumWindowTest, CtrlROpensOneWindowThatSaysWhenThereIsNoRecord) {
  QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
  SpectrumWindow* window = form_->Spectrum();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("反应谱 Response spectrum"));
  EXPECT_TRUE(window->Note().startsWith(QString::fromUtf8("尚无地震波 No record yet")));
  EXPECT_EQ(window->Plot->Result(), nullptr);
  // Opening again raises the same window; importing then gives it the record.
  form_->activateWindow();
  QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(form_->Spectrum(), window);
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  WaitIdle(*window);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("反应谱 Response spectrum — GM1.TXT"));
  ASSERT_NE(window->Plot->Result(), nullptr);
  EXPECT_EQ(window->Note(), QString());
  EXPECT_TRUE(errors_.empty());
}

// The doubles are compared without a tolerance: the plot has to carry the engine's values as they
// are, with no rounding and no second calculation of its own.
TEST_F(SpectrumWindowTest, PlottedValuesAreTheEnginesForEveryQuantityAndDamping) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.MoreDampingsEdit, QStringLiteral("0.02 0.2"));
  WaitIdle(window);
  const std::vector<double> periods = LogSpacedPeriods(0.01, 10, 200);
  // The main window's ratio comes first, then the extra ones in the order typed and not sorted:
  // curve 0 is 0.05, curve 1 is 0.02 and curve 2 is 0.2.
  const std::vector<double> dampings = {0.05, 0.02, 0.2};
  const Spectrum expected = EngineSpectrum(periods, dampings);
  // There is one entry for each item of QuantityBox. The last stands for the tripartite item,
  // whose curves are PSV, so kPSV appears twice and the loop below includes kTripartiteItem.
  const SpectrumQuantity quantities[] = {SpectrumQuantity::kSA, SpectrumQuantity::kPSA,
                                         SpectrumQuantity::kSV, SpectrumQuantity::kPSV,
                                         SpectrumQuantity::kSD, SpectrumQuantity::kPSV};
  for (int item = 0; item <= SpectrumWindow::kTripartiteItem; ++item) {
    // Changing the item redraws within this call from the result in hand, so the curves can be
    // read without waiting for a job.
    window.QuantityBox->setCurrentIndex(item);
    const SpectrumQuantity quantity = quantities[item];
    const std::string_view symbol = QuantitySymbol(quantity);
    EXPECT_TRUE(window.Plot->yAxis->label().startsWith(
        QString::fromUtf8(symbol.data(), symbol.size()) + QStringLiteral(" ")));
    for (std::size_t d = 0; d < dampings.size(); ++d) {
      QCPGraph* curve = window.Plot->Curve(d);
      ASSERT_NE(curve, nullptr);
      std::vector<double> keys;
      const std::vector<double> values = GraphValues(curve, &keys);
      EXPECT_EQ(keys, periods);
      ASSERT_EQ(values.size(), periods.size());
      for (std::size_t p = 0; p < periods.size(); ++p)
        ASSERT_EQ(values[p], QuantityValue(expected.At(d, p), quantity))
            << "item " << item << " damping " << d << " period " << periods[p];
    }
  }
  // The tripartite view: log-log, the diagonal grid labelled.
  EXPECT_EQ(window.Plot->xAxis->scaleType(), QCPAxis::stLogarithmic);
  EXPECT_EQ(window.Plot->yAxis->scaleType(), QCPAxis::stLogarithmic);
  EXPECT_FALSE(window.Plot->DiagonalLabels().isEmpty());
  EXPECT_EQ(window.Plot->yAxis->label(),
            QString::fromUtf8("PSV 拟谱速度 pseudo-spectral velocity (记录单位 record units·s)"));
  // The two families of diagonals are told apart by their labels and their line styles.
  int sd_labels = 0, psa_labels = 0;
  for (const QString& label : window.Plot->DiagonalLabels()) {
    sd_labels += label.startsWith(QStringLiteral("SD "));
    psa_labels += label.startsWith(QStringLiteral("PSA "));
  }
  EXPECT_GT(sd_labels, 0);
  EXPECT_GT(psa_labels, 0);
  EXPECT_EQ(sd_labels + psa_labels, window.Plot->DiagonalLabels().size());
  const auto styles = window.Plot->DiagonalStyles();
  ASSERT_FALSE(styles.empty());
  // The sign of family tells the two apart: negative is dashed, anything else dotted. The legend
  // check below ties the dashes to SD and the dots to PSA.
  for (const auto& [family, style] : styles)
    EXPECT_EQ(style, family < 0 ? Qt::DashLine : Qt::DotLine);
  // Each family is named once, in the legend beside its own line style (not over the labels
  // along the plot's top edge).
  std::map<QString, Qt::PenStyle> keys;
  // Items without a "family" property, such as the damping curves, are passed over. section keeps
  // the first two words of a name, the symbol and the Chinese term, so the rest of the wording is
  // not compared.
  for (int i = 0; i < window.Plot->legend->itemCount(); ++i)
    if (auto* item = qobject_cast<QCPPlottableLegendItem*>(window.Plot->legend->item(i)))
      if (item->plottable()->property("family").isValid())
        keys[item->plottable()->name().section(QLatin1Char(' '), 0, 1)] =
            item->plottable()->pen().style();
  EXPECT_EQ(keys,
            (std::map<QString, Qt::PenStyle>{{QString::fromUtf8("SD 谱位移"), Qt::DashLine},
                                             {QString::fromUtf8("PSA 拟谱加速度"), Qt::DotLine}}));
  EXPECT_EQ(window.Plot->Title(),
            QString::fromUtf8("GM1.TXT — 三联谱 Tripartite PSV, SD, PSA, ξ = 0.05, 0.02, 0.2"));
}

TEST_F(SpectrumWindowTest, LinearAxisAndEditedPeriods) {
  SpectrumWindow& window = ImportAndOpen();
  EXPECT_EQ(window.Plot->xAxis->scaleType(), QCPAxis::stLogarithmic);
  // The axis becomes linear before 0 is typed, because a logarithmic grid cannot start at zero.
  window.AxisBox->setCurrentIndex(1);
  Type(window.PeriodFromEdit, QStringLiteral("0"));
  Type(window.PeriodToEdit, QStringLiteral("4"));
  Type(window.PeriodCountEdit, QStringLiteral("41"));
  WaitIdle(window);
  EXPECT_EQ(window.Plot->xAxis->scaleType(), QCPAxis::stLinear);
  // From 0 to 4 s in 41 periods makes 40 steps of 0.1 s.
  const std::vector<double> periods = PeriodGrid(0, 4, 41, PeriodSpacing::kLinear);
  std::vector<double> keys;
  const std::vector<double> values = GraphValues(window.Plot->Curve(0), &keys);
  EXPECT_EQ(keys, periods);
  const Spectrum expected = EngineSpectrum(periods, {0.05});
  for (std::size_t p = 0; p < periods.size(); ++p) EXPECT_EQ(values[p], expected.At(0, p).PSA);
  // T = 0 is the peak ground acceleration.
  EXPECT_EQ(values[0], std::max(state_.GMMax, -state_.GMMin));
}

TEST_F(SpectrumWindowTest, MarkerFollowsEdit1WithoutRecomputingTheSpectrum) {
  SpectrumWindow& window = ImportAndOpen();
  // The address of the result is kept. Finding the same one later shows that no new spectrum took
  // its place, which equal numbers alone would not show.
  const auto shown = window.Plot->Result();
  for (const char* text : {"0.5", "1.2345", "0"}) {
    Type(form_->Edit1, QString::fromUtf8(text));
    WaitIdle(window);
    const double period = std::strtod(text, nullptr);
    // The marker is computed at the period itself and not read off the curve between grid points.
    // A period such as 1.2345 need not be on the grid of 200, yet the value has to equal the
    // engine's exactly.
    const Spectrum expected = EngineSpectrum({period}, {0.05});
    EXPECT_EQ(window.Plot->MarkerValues(), std::vector<double>{expected.At(0, 0).PSA}) << text;
    EXPECT_TRUE(window.Plot->MarkerText().startsWith(
        QStringLiteral("T = ") + QString::fromUtf8(text) + QStringLiteral(" s\nPSA = ")))
        << window.Plot->MarkerText().toStdString();
    EXPECT_EQ(window.Plot->Result(), shown);
  }
  // A period that is not a number: no marker, a note, the spectrum stays.
  Type(form_->Edit1, QStringLiteral("1.2x"));
  WaitIdle(window);
  EXPECT_TRUE(window.Plot->MarkerValues().empty());
  EXPECT_TRUE(
      window.Note().contains(QStringLiteral("结构周期T(sec): \"1.2x\" 不是数字 is not a number")))
      << window.Note().toStdString();
  EXPECT_EQ(window.Plot->Result(), shown);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SpectrumWindowTest, ANonNumberLeavesThePlotAndSaysSo) {
  SpectrumWindow& window = ImportAndOpen();
  const auto shown = window.Plot->Result();
  const std::vector<double> before = GraphValues(window.Plot->Curve(0));
  // The cases cover different faults: a stray letter, an empty text, an unfinished exponent and a
  // plain word. An empty field counts as unreadable and not as zero.
  struct Case {
    QLineEdit* edit;
    const char* text;
    const char* note;
  } cases[] = {
      {form_->Edit2, "0.0x", "时间间隔 dt(sec): \"0.0x\" 不是数字 is not a number"},
      {form_->Edit3, "", "阻尼比 Damping: \"\" 不是数字 is not a number"},
      {form_->Edit9, "1e3e", "地震波放大系数: \"1e3e\" 不是数字 is not a number"},
      {window.PeriodCountEdit, "many",
       "周期个数 Number of periods: \"many\" 不是数字 is not a number"},
  };
  // Each text arrives at once, as when pasted: typed, its first characters could read.
  for (const Case& c : cases) {
    const QString previous = c.edit->text();
    c.edit->setText(QString::fromUtf8(c.text));
    WaitIdle(window);
    EXPECT_EQ(window.Note(),
              QString::fromUtf8(c.note) +
                  QString::fromUtf8(" — 仍显示上一反应谱 the last spectrum is shown."));
    EXPECT_EQ(window.Plot->Result(), shown);
    EXPECT_EQ(GraphValues(window.Plot->Curve(0)), before);
    // Back to the text it had: the note goes, nothing is computed again.
    c.edit->setText(previous);
    // Refresh finds the restored settings equal to those of the shown result and starts no job,
    // which is why the pointer below is still the same.
    WaitIdle(window);
    EXPECT_EQ(window.Note(), QString());
    EXPECT_EQ(window.Plot->Result(), shown);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SpectrumWindowTest, FieldsThatReadUpdateTheSpectrum) {
  SpectrumWindow& window = ImportAndOpen();
  const std::vector<double> periods = LogSpacedPeriods(0.01, 10, 200);
  Type(form_->Edit3, QStringLiteral("0.1"));
  // Single keys are sent, so "0.01" also passes through "0", "0." and "0.0". Those texts reach the
  // window too, and only the state after the wait is compared.
  Type(form_->Edit2, QStringLiteral("0.01"));
  WaitIdle(window);
  const Spectrum expected = EngineSpectrum(periods, {0.1}, 0.01);
  const std::vector<double> values = GraphValues(window.Plot->Curve(0));
  for (std::size_t p = 0; p < periods.size(); ++p) ASSERT_EQ(values[p], expected.At(0, p).PSA);

  // Another amplification factor: the record is read again and scaled as the import scales.
  Type(form_->Edit9, QStringLiteral("250"));
  WaitIdle(window);
  // A second state imports the same file with 250, independently of the window. Equality without a
  // tolerance means that the window's scaling has to round as an import does, which rescaling
  // samples that are already rounded would not guarantee.
  AnalysisState rescaled;
  ImportGroundMotion(rescaled, "0.01", "250", "GM1.TXT");
  SpectrumOptions options;
  options.dt = 0.01;
  options.periods = periods;
  options.dampings = {0.1};
  const Spectrum expected_rescaled =
      ComputeSpectrum(std::span<const double>(rescaled.GM.Data() + 1, rescaled.Nstep), options);
  const std::vector<double> rescaled_values = GraphValues(window.Plot->Curve(0));
  for (std::size_t p = 0; p < periods.size(); ++p)
    ASSERT_EQ(rescaled_values[p], expected_rescaled.At(0, p).PSA);

  // A new import replaces the record.
  WriteRecord("GM1.TXT", 800, 0.9);
  // The factor goes back to 1000 before the import. The file name is unchanged, so Refresh tells
  // the new record by its sample array and not by its path. The import also refills state_, from
  // which EngineSpectrum now takes 800 samples.
  Type(form_->Edit9, QStringLiteral("1000"));
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  WaitIdle(window);
  const Spectrum expected_new = EngineSpectrum(periods, {0.1}, 0.01);
  const std::vector<double> new_values = GraphValues(window.Plot->Curve(0));
  for (std::size_t p = 0; p < periods.size(); ++p)
    ASSERT_EQ(new_values[p], expected_new.At(0, p).PSA);
}

TEST_F(SpectrumWindowTest, ExportedCsvIsTheSharedWritersTextOfTheEnginesSpectrum) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.MoreDampingsEdit, QStringLiteral("0.02"));
  WaitIdle(window);
  dialog_answer_ = QDir(work_dir_.path()).filePath(QStringLiteral("spectrum.csv"));
  window.ExportButton->menu()->actions().at(0)->trigger();
  Spectrum expected = EngineSpectrum(LogSpacedPeriods(0.01, 10, 200), {0.05, 0.02});
  // Edit9 keeps its starting factor, 1000, which the unit column names.
  EXPECT_EQ(ReadFile(dialog_answer_), SpectrumCsv("GM1.TXT", "*1000", expected));
  EXPECT_TRUE(errors_.empty());
}

// Window and command line program have to agree byte for byte, so a difference in reading the
// inputs, in computing or in printing shows up here.
TEST_F(SpectrumWindowTest, ExportedCsvIsWhatTheSpectrumProgramWritesForTheSameInputs) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.MoreDampingsEdit, QStringLiteral("0.02 0.1"));
  Type(form_->Edit9, QStringLiteral("981"));
  WaitIdle(window);
  const QString csv = QDir(work_dir_.path()).filePath(QStringLiteral("window.csv"));
  window.ExportCsv(csv);
  QProcess program;
  program.setWorkingDirectory(work_dir_.path());
  program.start(
      QStringLiteral(NJ_SPECTRUM_PROGRAM),
      {QStringLiteral("--periods"), QStringLiteral("0.01:10:200"), QStringLiteral("--damping"),
       QStringLiteral("0.05,0.02,0.1"), QStringLiteral("--scale"), QStringLiteral("981"),
       QStringLiteral("--dt"), QStringLiteral("0.02"), QStringLiteral("GM1.TXT")});
  // This is false as well when the program could not be started, so the test ends here and does
  // not go on to compare an empty output.
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QByteArray output = program.readAllStandardOutput();
  EXPECT_EQ(ReadFile(csv), std::string(output.constData(), output.size()));
  // There is one header line, then one line for each pair of damping and period: 1 + 3 × 200 =
  // 601.
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1 + 3 * 200);
}

TEST_F(SpectrumWindowTest, PictureExportsOpen) {
  SpectrumWindow& window = ImportAndOpen();
  const QDir dir(work_dir_.path());
  const QSize size = window.Plot->size();
  // Through the menu and the save dialog, as the user would; the dialog proposes a name made
  // from the figure's title.
  EXPECT_EQ(window.Plot->Title(),
            QString::fromUtf8("GM1.TXT — PSA 拟谱加速度 pseudo-spectral acceleration, ξ = 0.05"));
  dialog_answer_ = dir.filePath(QStringLiteral("spectrum.png"));
  window.ExportButton->menu()->actions().at(1)->trigger();
  EXPECT_EQ(proposed_, QStringLiteral("GM1_PSA_xi0.05.png"));
  const QImage png(dialog_answer_);
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), size);

  window.ExportSvg(dir.filePath(QStringLiteral("spectrum.svg")));
  QSvgRenderer svg(dir.filePath(QStringLiteral("spectrum.svg")));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), size));
  QImage drawn(size, QImage::Format_RGB32);
  // Only the drawing's own shapes are painted onto the image, and a new QImage starts with
  // undefined pixels, so it needs a plain ground first.
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  svg.render(&painter);
  painter.end();
  // The drawing is not blank: the curve's blue is in it.
  bool blue = false;
  // The colour has to match exactly. Smoothed edges blend with the white, so the search needs one
  // pixel that the curve covers fully, and both loops stop at the first.
  for (int y = 0; y < drawn.height() && !blue; ++y)
    for (int x = 0; x < drawn.width() && !blue; ++x)
      blue = drawn.pixelColor(x, y) == QColor(0, 90, 200);
  EXPECT_TRUE(blue);

  window.ExportPdf(dir.filePath(QStringLiteral("spectrum.pdf")));
  const std::string pdf = ReadFile(dir.filePath(QStringLiteral("spectrum.pdf")));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/Type /Page"), std::string::npos);
  EXPECT_NE(pdf.rfind("%%EOF"), std::string::npos);

  // A folder that does not exist: the error box, not a silent failure.
  dialog_answer_ = dir.filePath(QStringLiteral("missing/spectrum.png"));
  window.ExportButton->menu()->actions().at(1)->trigger();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].contains(QStringLiteral("missing/spectrum.png")));
}

TEST_F(SpectrumWindowTest, CopyPutsThePictureAndTheCsvOnTheClipboard) {
  SpectrumWindow& window = ImportAndOpen();
  QTest::mouseClick(window.CopyButton, Qt::LeftButton);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasImage());
  EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), window.Plot->size());
  EXPECT_EQ(data->text().toStdString(), window.CsvText());
}

TEST_F(SpectrumWindowTest, MouseShowsThePeriodAndTheValueUnderIt) {
  SpectrumWindow& window = ImportAndOpen();
  SpectrumPlot& plot = *window.Plot;
  // coordToPixel gives a fraction of a pixel and the cast cuts it off, so the point lies slightly
  // beside 0.5. The period is therefore worked out again from the whole pixel before the label is
  // compared.
  const QPoint at(static_cast<int>(plot.xAxis->coordToPixel(0.5)),
                  static_cast<int>(plot.yAxis->coordToPixel(plot.yAxis->range().center())));
  QMouseEvent move(QEvent::MouseMove, at, plot.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&plot, &move);
  const double period = plot.xAxis->pixelToCoord(at.x());
  EXPECT_EQ(window.ReadOutLabel->text(), plot.ReadOutAt(period));
  // "T = 0.4973 s    PSA = 424": the period under the mouse (to a pixel) and the curve there.
  const QStringList parts = window.ReadOutLabel->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Split at the blanks, the sample text gives T, =, 0.4973, s, PSA, = and 424. Part 2 is the
  // period, part 4 the symbol and part 6 the value.
  ASSERT_EQ(parts.size(), 7) << window.ReadOutLabel->text().toStdString();
  // With three decades spread over 800 pixels, for example, one pixel near 0.5 is about 0.004 s,
  // so 0.01 leaves room for the cut fraction.
  EXPECT_NEAR(parts[2].toDouble(), 0.5, 0.01);
  EXPECT_EQ(parts[4], QStringLiteral("PSA"));
  const std::vector<double>& periods = plot.Result()->settings.periods;
  // This is the first grid period not below the mouse's, so above - 1 and above enclose it. As 0.5
  // lies well inside 0.01 to 10, above is neither 0 nor the end, and both indexes are valid.
  const std::size_t above =
      std::lower_bound(periods.begin(), periods.end(), period) - periods.begin();
  const std::vector<double> values = plot.CurveValues(0);
  // The value read out has to lie between the two neighbouring curve values. The extra thousandth
  // allows for the rounding of the printed number.
  EXPECT_GE(parts[6].toDouble(), std::min(values[above - 1], values[above]) * (1 - 1e-3));
  EXPECT_LE(parts[6].toDouble(), std::max(values[above - 1], values[above]) * (1 + 1e-3));
}

TEST_F(SpectrumWindowTest, ZoomAndBackToTheFullView) {
  SpectrumWindow& window = ImportAndOpen();
  SpectrumPlot& plot = *window.Plot;
  const QCPRange full = plot.xAxis->range();
  EXPECT_EQ(full.lower, 0.01);
  EXPECT_EQ(full.upper, 10);
  // Setting the range stands in for a zoom with the mouse. The button has to bring both ends back
  // exactly to those of the period grid.
  plot.xAxis->setRange(0.1, 1);
  QTest::mouseClick(window.FullViewButton, Qt::LeftButton);
  EXPECT_EQ(plot.xAxis->range().lower, 0.01);
  EXPECT_EQ(plot.xAxis->range().upper, 10);
}

TEST_F(SpectrumWindowTest, LongRecordsComputeOffTheWindowsThreadAndCanBeCancelled) {
  SpectrumWindow& window = ImportAndOpen();
  const auto shown = window.Plot->Result();
  // The gate holds the jobs at their start until the test has seen them run, however fast the
  // machine would finish them.
  JobGate gate;
  WriteRecord("GM1.TXT", 400000);
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  Type(window.PeriodCountEdit, QStringLiteral("2000"));
  // The window answers while the job runs.
  ASSERT_TRUE(window.Busy());
  // The bar appears a fifth of a second into the job, on the next tick of its 100 ms timer (on
  // a loaded machine the ticks come late): wait for it while the job is held.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.Progress->isVisible(); }, 60000));
  EXPECT_TRUE(window.Busy());
  EXPECT_TRUE(window.CancelButton->isVisible());
  // The click comes while the gate still holds the job. Opening the gate afterwards lets the job
  // run on to its end, without which WaitIdle would reach its limit.
  QTest::mouseClick(window.CancelButton, Qt::LeftButton);
  gate.Open();
  WaitIdle(window);
  EXPECT_EQ(window.Note(),
            QString::fromUtf8("已取消 Cancelled: 仍显示上一反应谱 the last spectrum is shown."));
  // This is the result from before the second import: a cancelled job must not replace it,
  // although the record has changed since.
  EXPECT_EQ(window.Plot->Result(), shown);
  EXPECT_FALSE(window.Progress->isVisible());
}

// The window knows nothing of the main window: what its owner hands over is all it uses.
TEST(SpectrumWindowAlone, ComputesWhatItsOwnerHandsOver) {
  std::vector<long double> values;
  for (int i = 0; i < 700; ++i) values.push_back(0.2L * std::sin(0.21L * i) / (1 + 0.01L * i));
  SpectrumRecord record;
  record.path = "own.txt";
  record.unit = AccelerationUnit::kMetrePerSecondSquared;
  record.import_scale = 1;
  // The record carries its values twice: unscaled, and as samples with import_scale applied, here
  // a factor of 1. The expected spectra below are scaled from the unscaled values, whatever scale
  // is asked for.
  record.unscaled = std::make_shared<const std::vector<long double>>(values);
  record.samples = std::make_shared<const std::vector<double>>(ScaleSamples(values, 1));
  SpectrumWindow window(AnalysisTexts{"0.01", "0.05", "2"}, "0.5");
  // The window is still hidden, so SetRecord only stores the record, and the first job starts from
  // show.
  window.SetRecord(record);
  window.show();
  auto wait = [&] {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Busy(); }, 20000));
    QApplication::processEvents();
  };
  wait();
  // A failed ASSERT leaves this lambda and not the test, so the later calls still run. After the
  // curve is checked, options is used again with the marker's period alone.
  auto expect_engine = [&](double dt, double scale, double marker) {
    ASSERT_NE(window.Plot->Result(), nullptr);
    SpectrumOptions options;
    options.dt = dt;
    options.periods = LogSpacedPeriods(0.01, 10, 200);
    options.dampings = {0.05};
    const std::vector<double> scaled = ScaleSamples(values, scale);
    const Spectrum expected = ComputeSpectrum(scaled, options);
    const std::vector<double> drawn = window.Plot->CurveValues(0);
    ASSERT_EQ(drawn.size(), 200u);
    for (std::size_t p = 0; p < drawn.size(); ++p) ASSERT_EQ(drawn[p], expected.At(0, p).PSA);
    options.periods = {marker};
    EXPECT_EQ(window.Plot->MarkerValues(),
              std::vector<double>{ComputeSpectrum(scaled, options).At(0, 0).PSA});
  };
  expect_engine(0.01, 2, 0.5);
  window.SetMarkerText("0.3");
  wait();
  expect_engine(0.01, 2, 0.3);
  window.SetAnalysisTexts(AnalysisTexts{"0.02", "0.05", "3"});
  wait();
  expect_engine(0.02, 3, 0.3);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("反应谱 Response spectrum — own.txt"));

  // An extra curve (a target, say) is drawn over the spectrum and stays through recomputation.
  window.SetOverlays(
      {OverlayCurve{QStringLiteral("target"), {0.1, 1, 4}, {0.5, 0.25, 0.05}, QPen(Qt::black)}});
  auto overlay_values = [&] {
    QCPGraph* graph = window.Plot->OverlayGraph(0);
    std::vector<double> values;
    // A missing graph gives an empty list, so a lost overlay fails the comparison and does not
    // crash the test.
    if (graph)
      for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        values.push_back(it->value);
    return values;
  };
  EXPECT_EQ(overlay_values(), (std::vector<double>{0.5, 0.25, 0.05}));
  window.SetAnalysisTexts(AnalysisTexts{"0.02", "0.1", "3"});
  wait();
  EXPECT_EQ(overlay_values(), (std::vector<double>{0.5, 0.25, 0.05}));
  // One damping makes one curve, so index 1 has none: the overlay is not counted among the
  // spectrum's curves.
  EXPECT_EQ(window.Plot->Curve(1), nullptr);
}

}  // namespace
}  // namespace nj

namespace nj {
namespace {

using ChartMenuTest = SpectrumWindowTest;

TEST_F(ChartMenuTest, EntriesAfterOpenRecordInThisOrder) {
  QStringList texts;
  for (QAction* action : form_->ChartMenu()->actions()) texts << action->text();
  EXPECT_EQ(texts, (QStringList{QString::fromUtf8("打开地震波文件 Open record…"),
                                QString::fromUtf8("反应谱 Response spectrum…\tCtrl+R"),
                                QString::fromUtf8("保存图片 Save chart as PNG…"),
                                QString::fromUtf8("复制图片 Copy chart")}));
  // Before the first chart there is no picture to save or copy.
  form_->ChartMenu()->popup(form_->Image1->mapToGlobal(QPoint(10, 10)));
  // popup returns at once, unlike exec, so the entries can be checked while the menu is open.
  EXPECT_FALSE(form_->SaveChartPngAction->isEnabled());
  EXPECT_FALSE(form_->CopyChartAction->isEnabled());
  form_->ChartMenu()->hide();
  form_->SpectrumAction->trigger();
  ASSERT_NE(form_->Spectrum(), nullptr);
  EXPECT_TRUE(form_->Spectrum()->isVisible());
}

TEST_F(ChartMenuTest, SaveAndCopyTheChartPixelForPixel) {
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  form_->ChartMenu()->popup(form_->Image1->mapToGlobal(QPoint(10, 10)));
  EXPECT_TRUE(form_->SaveChartPngAction->isEnabled());
  form_->ChartMenu()->hide();
  const ChartPicture& picture = form_->Picture();
  // The sizes are compared first, which keeps the index below in range. Pixels lie row by row: in
  // a picture 400 wide, x = 3 and y = 2 is element 803. The mask drops the top byte, which holds
  // no colour, and leaves red, green and blue.
  auto same_pixels = [&](const QImage& image) {
    if (image.width() != picture.Width() || image.height() != picture.Height()) return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
      for (int x = 0; x < rgb.width(); ++x)
        if ((rgb.pixel(x, y) & 0xFFFFFF) != (picture.Pixels()[y * picture.Width() + x] & 0xFFFFFF))
          return false;
    return true;
  };
  dialog_answer_ = QDir(work_dir_.path()).filePath(QStringLiteral("chart.png"));
  form_->SaveChartPngAction->trigger();
  QImage saved;
  ASSERT_TRUE(saved.load(dialog_answer_, "PNG"));
  EXPECT_TRUE(same_pixels(saved));
  form_->CopyChartAction->trigger();
  EXPECT_TRUE(same_pixels(QApplication::clipboard()->image()));
  // The bitmap export is unchanged: still a Windows bitmap.
  dialog_answer_ = QDir(work_dir_.path()).filePath(QStringLiteral("chart.bmp"));
  QTest::mouseClick(form_->Button5, Qt::LeftButton);
  EXPECT_EQ(ReadFile(dialog_answer_).substr(0, 2), "BM");
  // A cancelled dialog writes nothing; a folder that does not exist is an error in the box.
  dialog_answer_.clear();
  form_->SaveChartPngAction->trigger();
  EXPECT_TRUE(errors_.empty());
  dialog_answer_ = QDir(work_dir_.path()).filePath(QStringLiteral("missing/chart.png"));
  form_->SaveChartPngAction->trigger();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].startsWith(QStringLiteral("Cannot create file")))
      << errors_[0].toStdString();
}

TEST_F(ChartMenuTest, OpenedRecordsGiveTheirNameAndUnitToTheSpectrum) {
  // A two-column file in g with its time column: dt 0.01 s from the file.
  {
    // The inner block ends the stream's life, so the file is flushed and closed before OpenRecord
    // reads it.
    std::ofstream out("quake.txt", std::ios::binary);
    for (int i = 0; i < 600; ++i)
      out << i * 0.01 << " " << 0.2 * std::sin(0.3 * i) * std::exp(-0.004 * i) << "\n";
  }
  // The window is opened before the record, so name and unit have to reach a window that is
  // already showing.
  QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
  SpectrumWindow& window = *form_->Spectrum();
  form_->OpenRecord(QStringLiteral("quake.txt"));
  WaitIdle(window);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("反应谱 Response spectrum — quake.txt"));
  // Edit9's starting factor, 1000, is named in the unit column.
  EXPECT_EQ(window.CsvText().substr(0, window.CsvText().find('\n') + 1 + 20),
            std::string(kSpectrumCsvHeader) + "quake.txt,*1000,0.05");
}

}  // namespace
}  // namespace nj
