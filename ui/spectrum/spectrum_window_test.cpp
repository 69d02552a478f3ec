// The spectrum window driven through the main window on the offscreen platform: a record of
// our own imported from a temporary working directory, the fields typed into, and what the
// window plots and exports compared with the engine's own results.
#include "ui/spectrum/spectrum_window.h"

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
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/analysis_state.h"
#include "engine/ground_motion_import.h"
#include "inelastic/inelastic_spectrum.h"
#include "platform/format_settings.h"
#include "platform/sample_scale.h"
#include "presentation/spectrum_csv.h"
#include "presentation/spectrum_quantity.h"
#include "spectra/spectrum.h"
#include "ui/main_window/unit1.h"
#include "ui/spectrum/spectrum_texts.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/job_gate.h"
#include "ui/widgets/job_pool.h"
#include "ui/widgets/test_files.h"

namespace nj {
namespace {

using test::ReadFile;

// A record of `count` samples: two decaying sines, written with six decimals, one a line.
void WriteRecord(const char* path, int count, double amplitude = 0.3) {
  // Opened in binary so that the "\r\n" written below reaches the file as those two bytes on each
  // platform; in text mode Windows would turn the "\n" into a second "\r\n" pair.
  std::ofstream out(path, std::ios::binary);
  // A value such as -0.123456 with its line end takes 11 characters, so 40 leave ample room. That
  // matters because snprintf returns the length it wanted to write, and that length is handed to
  // write() as it is.
  char line[40];
  for (int i = 0; i < count; ++i) {
    const double t = i * 0.02;
    // `amplitude` scales the first sine alone, and only that one decays; the second keeps its
    // height of 0.1 over the whole record. Two calls with different amplitudes therefore differ in
    // shape as well as size, so their spectra are not multiples of each other.
    const double a = amplitude * std::exp(-0.05 * t) * std::sin(5.3 * t) + 0.1 * std::sin(17.9 * t);
    out.write(line, std::snprintf(line, sizeof line, "%.6f\r\n", a));
  }
}

// Runs a main window on an AnalysisState of the fixture's own, in a temporary directory, with the
// error box and the save dialog replaced by hooks. Tests act on the main window's fields and
// buttons, wait until the spectrum window is idle, and compare what it draws with the engine run
// on the samples in state_.
class SpectrumWindowTest : public ::testing::Test {
 protected:
  // The order counts: the separator, the directory and GM1.TXT must be in place before the form
  // can import by relative name, and the hooks before anything can open a box or a dialog. The
  // follower factory is set before the first Ctrl+R, as that is when the spectrum window is made.
  void SetUp() override {
    // Numbers are typed and compared as text with a point throughout these tests, so the separator
    // is fixed rather than taken from the machine's locale.
    SetDecimalSeparator(".");
    // The current directory belongs to the whole process, so it is remembered here and put back in
    // TearDown for the tests that follow.
    previous_dir_ = QDir::currentPath();
    ASSERT_TRUE(work_dir_.isValid());
    ASSERT_TRUE(QDir::setCurrent(work_dir_.path()));
    WriteRecord("GM1.TXT", 1500);
    // Texts meant for the error box are collected instead, so that a test can check both that an
    // error was shown and, through an empty errors_, that none was.
    previous_error_hook_ = SetErrorBoxHook(
        [this](QWidget*, const QString&, const QString& text) { errors_.push_back(text); });
    // Stands in for the save dialog: it notes the name the window proposed and answers with
    // dialog_answer_, read at the time of the call. A test sets that path before it triggers an
    // export; an empty one acts as a cancelled dialog.
    previous_dialog_hook_ = SetSaveDialogHook([this](QWidget*, const SaveDialogSettings& settings) {
      proposed_ = settings.proposed_name;
      return dialog_answer_;
    });
    form_ = std::make_unique<TForm1>(state_);
    // The spectrum window is the main window's follower, as the workbench makes it.
    form_->SetFollowerFactory(
        SpectrumWindowFactory([this](SpectrumWindow& window) { spectrum_ = &window; }));
    // The global form pointer is set to the fixture's form by hand, as no application start-up
    // does it here; TearDown clears it again before the form goes.
    Form1 = form_.get();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  // Both plain pointers are cleared before the form they lead to is destroyed, the form goes while
  // the hooks it may call are still in place, and the directory is left before work_dir_ removes
  // it, since some platforms refuse to remove a current directory.
  void TearDown() override {
    Form1 = nullptr;
    spectrum_ = nullptr;
    form_.reset();
    SetErrorBoxHook(std::move(previous_error_hook_));
    SetSaveDialogHook(std::move(previous_dialog_hook_));
    QDir::setCurrent(previous_dir_);
  }

  // The spectrum window the main window made through the factory, null until first opened.
  SpectrumWindow* MadeWindow() const { return spectrum_; }

  // Imports GM1.TXT with the button, opens the spectrum window with Ctrl+R and waits for it.
  SpectrumWindow& ImportAndOpen() {
    // Imported first, so that the window already has a record when it is made and the wait below
    // covers its first spectrum and marker.
    QTest::mouseClick(form_->Button2, Qt::LeftButton);
    QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
    // Checked with EXPECT, as ASSERT returns without a value and this function must return a
    // reference.
    SpectrumWindow* window = MadeWindow();
    EXPECT_NE(window, nullptr);
    WaitIdle(*window);
    return *window;
  }

  // Results come back from other threads through the event loop, which qWaitFor keeps running
  // while it polls Busy(). The last processEvents delivers what was still queued when Busy()
  // turned false, so that labels and plot are up to date for the checks. After 20 s the test is
  // marked failed and goes on.
  static void WaitIdle(SpectrumWindow& window) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Busy(); }, 20000));
    QApplication::processEvents();
  }

  // Replaces a field's text as the user would: select all, type.
  static void Type(QLineEdit* edit, const QString& text) {
    // Keys arrive one at a time, so the window sees each text on the way: "0.1" passes through "0"
    // and "0.". A test that must not have the partial texts read uses setText instead, and one
    // that needs the final result calls WaitIdle afterwards.
    edit->setFocus();
    edit->selectAll();
    // keyClicks with an empty text sends no key at all and would leave the selected text standing,
    // so emptying the field takes a Delete.
    if (text.isEmpty())
      QTest::keyClick(edit, Qt::Key_Delete);
    else
      QTest::keyClicks(edit, text);
  }

  // The engine on the imported samples.
  Spectrum EngineSpectrum(const std::vector<double>& periods, const std::vector<double>& dampings,
                          double dt = 0.02) const {
    // The samples lie from index 1 on, hence Data() + 1 with a length of Nstep. They are those of
    // the latest import, so a test calls this after the import it means to check and before the
    // next one.
    const AnalysisState& state = state_;
    SpectrumOptions options;
    options.dt = dt;
    options.periods = periods;
    options.dampings = dampings;
    // Options not set here keep the engine's defaults. The tests compare with exact equality, so
    // the window has to leave the same ones at their defaults.
    return ComputeSpectrum(std::span<const double>(state.GM.Data() + 1, state.Nstep), options);
  }

  // Reads a graph's points in the order of their keys, which is how the plot stores them. Keys are
  // appended to `keys` and not cleared first, so callers pass an empty vector.
  static std::vector<double> GraphValues(QCPGraph* graph, std::vector<double>* keys = nullptr) {
    std::vector<double> values;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
      values.push_back(it->value);
      if (keys) keys->push_back(it->key);
    }
    return values;
  }

  // Declared before form_, which works on it by reference: members are destroyed in reverse order,
  // so the state outlives the form even if TearDown did not run to its end.
  AnalysisState state_;
  QString previous_dir_;
  QTemporaryDir work_dir_;
  std::unique_ptr<TForm1> form_;
  SpectrumWindow* spectrum_ = nullptr;  // owned by form_
  // Texts of the error box in the order shown. It is not cleared between steps, so a size of 1
  // means one error since the test began.
  std::vector<QString> errors_;
  // The path the replaced save dialog returns; empty stands for Cancel.
  QString dialog_answer_;
  QString proposed_;
  ErrorBoxHook previous_error_hook_;
  SaveDialogHook previous_dialog_hook_;
};

// Covers the window opened before there is a record: it shows a note and no curve, a second Ctrl+R
// brings back the same object, and a later import reaches it without its being opened again.
TEST_F(SpectrumWindowTest, CtrlROpensOneWindowThatSaysWhenThereIsNoRecord) {
  QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
  SpectrumWindow* window = MadeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("反应谱 Response spectrum"));
  EXPECT_TRUE(window->Note().startsWith(QString::fromUtf8("尚无地震波 No record yet")));
  EXPECT_EQ(window->Plot->Result(), nullptr);
  // Opening again raises the same window; importing then gives it the record.
  form_->activateWindow();
  // The spectrum window was activated when it was shown, so the form is made the active window
  // again before it is sent the key.
  QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(MadeWindow(), window);
  // No Ctrl+R follows this import: the window already open is handed the record by the main
  // window, and the checks below depend on that path alone.
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  WaitIdle(*window);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("反应谱 Response spectrum — GM1.TXT"));
  ASSERT_NE(window->Plot->Result(), nullptr);
  EXPECT_EQ(window->Note(), QString());
  EXPECT_TRUE(errors_.empty());
}

// Compares each drawn point with the engine's number for it, exactly and without a tolerance: 6
// views, 3 dampings and 200 periods make 3600 values.
TEST_F(SpectrumWindowTest, PlottedValuesAreTheEnginesForEveryQuantityAndDamping) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.MoreDampingsEdit, QStringLiteral("0.02 0.2"));
  WaitIdle(window);
  const std::vector<double> periods = LogSpacedPeriods(0.01, 10, 200);
  // The main window's damping comes first and the ones typed in the spectrum window follow in the
  // order typed, unsorted; Curve(d) is expected in this same order.
  const std::vector<double> dampings = {0.05, 0.02, 0.2};
  const Spectrum expected = EngineSpectrum(periods, dampings);
  // Indexed by the item of QuantityBox. The sixth entry is the tripartite view, whose curves are
  // PSV again, so it repeats kPSV.
  const SpectrumQuantity quantities[] = {SpectrumQuantity::kSA, SpectrumQuantity::kPSA,
                                         SpectrumQuantity::kSV, SpectrumQuantity::kPSV,
                                         SpectrumQuantity::kSD, SpectrumQuantity::kPSV};
  // There is no wait after a change of item: an elastic spectrum holds the values of all these
  // quantities, so choosing another one only draws the same result again.
  for (int item = 0; item <= SpectrumWindow::kTripartiteItem; ++item) {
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
  // startsWith gives 0 or 1, so these are counts. Their sum is then compared with the number of
  // labels, which would show up a label belonging to neither family.
  for (const QString& label : window.Plot->DiagonalLabels()) {
    sd_labels += label.startsWith(QStringLiteral("SD "));
    psa_labels += label.startsWith(QStringLiteral("PSA "));
  }
  EXPECT_GT(sd_labels, 0);
  EXPECT_GT(psa_labels, 0);
  EXPECT_EQ(sd_labels + psa_labels, window.Plot->DiagonalLabels().size());
  // Each entry pairs a family number with its line style; a negative family is drawn dashed and
  // the others dotted.
  const auto styles = window.Plot->DiagonalStyles();
  ASSERT_FALSE(styles.empty());
  for (const auto& [family, style] : styles)
    EXPECT_EQ(style, family < 0 ? Qt::DashLine : Qt::DotLine);
  // Each family is named once, in the legend beside its own line style (not over the labels
  // along the plot's top edge).
  std::map<QString, Qt::PenStyle> keys;
  // Only the items whose plottable has the "family" property are the diagonals' entries; the
  // curves' own entries are passed over. section(' ', 0, 1) keeps the first two words of the name,
  // such as "SD 谱位移", which are the keys compared below.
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

// The area two polygons share (Qt's own clipping, not the placement's test of overlap).
double SharedArea(const QPolygonF& a, const QPolygonF& b) {
  // The intersection of two rotated label boxes can have more than four corners, so the area is
  // taken by the shoelace sum, which works for any simple polygon. Boxes that do not meet give an
  // empty polygon and an area of 0.
  const QPolygonF shared = a.intersected(b);
  double area = 0;
  for (int i = 0; i + 1 < shared.size(); ++i)
    area += shared[i].x() * shared[i + 1].y() - shared[i + 1].x() * shared[i].y();
  // Half the size of the sum, whose sign only tells the direction the corners run in. For (0,0),
  // (2,0), (2,1), (0,1), (0,0) the terms are 0, 2, 2 and 0, which gives 4 / 2 = 2. The loop adds
  // no closing edge, so it counts on the last point repeating the first.
  return std::abs(area) / 2;
}

// Goes through 109 views at two window sizes and checks, from the boxes the plot reports, that
// labels stay inside the axes and clear of the legend and of one another.
TEST_F(SpectrumWindowTest, TripartiteLabelsNeverOverprintAtAnyZoom) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.MoreDampingsEdit, QStringLiteral("0.02"));
  WaitIdle(window);
  window.QuantityBox->setCurrentIndex(SpectrumWindow::kTripartiteItem);
  SpectrumPlot& plot = *window.Plot;
  // The period range t0 to t1 and the PSV range v0 to v1 of one zoom. All zeros stand for the full
  // view, told by t1 == 0, which no real zoom has.
  struct View {
    double t0, t1, v0, v1;
  };
  // The full view, then zooms into decades, across them, far out, and narrow bands.
  std::vector<View> views = {{0, 0, 0, 0}};
  // The ends are start times span, as suits logarithmic axes: t0 = 0.03 with a span of 10 shows
  // 0.03 to 0.3 s. The four lists make 4 * 3 * 3 * 3 = 108 zooms besides the full view.
  for (double t0 : {0.01, 0.03, 0.1, 0.5})
    for (double t_span : {1.5, 10.0, 100.0})
      for (double v0 : {0.01, 1.0, 30.0})
        for (double v_span : {2.0, 50.0, 1e4}) views.push_back({t0, t0 * t_span, v0, v0 * v_span});
  // These totals keep the test from passing on nothing: a plot that drew no labels would satisfy
  // each check inside the loop.
  int labels_seen = 0, views_with_both = 0;
  for (const QSize size : {QSize(900, 600), QSize(560, 360)}) {
    // The new size reaches the plot through the layout's events, so they are processed before the
    // first view at this size is measured.
    window.resize(size);
    QApplication::processEvents();
    for (const View& view : views) {
      if (view.t1 == 0) {
        plot.FullView();
      } else {
        // Both ranges are set before the one replot, so that the labels read below were placed for
        // this view and not for one with only its periods changed.
        plot.xAxis->setRange(view.t0, view.t1);
        plot.yAxis->setRange(view.v0, view.v1);
        plot.replot();
      }
      // Box i belongs to text i, which the messages below rely on; hence the check that both lists
      // are equally long. The boxes are polygons because the labels run along the diagonals.
      const std::vector<QPolygonF> boxes = plot.DiagonalLabelBoxes();
      const QStringList texts = plot.DiagonalLabels();
      ASSERT_EQ(boxes.size(), static_cast<std::size_t>(texts.size()));
      labels_seen += texts.size();
      // Adds 1 for a view in which both families have a label. The trailing space in the patterns
      // keeps the match to the symbol standing as a word of its own.
      views_with_both += texts.filter(QStringLiteral("SD ")).size() > 0 &&
                         texts.filter(QStringLiteral("PSA ")).size() > 0;
      const QRectF area = plot.axisRect()->rect();
      const QRectF legend = plot.legend->outerRect();
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(area.contains(boxes[i].boundingRect()))
            << texts[i].toStdString() << " leaves the plot";
        // Half a square pixel is let through, so that boxes which merely touch along an edge do
        // not count as overlapping through rounding.
        EXPECT_LT(SharedArea(boxes[i], QPolygonF(legend)), 0.5) << texts[i].toStdString();
        // With j below i each pair is tested once and no box is tested against itself.
        for (std::size_t j = 0; j < i; ++j)
          EXPECT_LT(SharedArea(boxes[i], boxes[j]), 0.5)
              << texts[i].toStdString() << " over " << texts[j].toStdString() << " in view "
              << view.t0 << "-" << view.t1 << " s, " << view.v0 << "-" << view.v1;
      }
    }
  }
  EXPECT_GT(labels_seen, 400);
  EXPECT_GT(views_with_both, 60);
}

// Chooses the linear axis before typing a first period of 0, which has no place on a logarithmic
// grid, then checks the grid, the curve and the value at T = 0.
TEST_F(SpectrumWindowTest, LinearAxisAndEditedPeriods) {
  SpectrumWindow& window = ImportAndOpen();
  EXPECT_EQ(window.Plot->xAxis->scaleType(), QCPAxis::stLogarithmic);
  window.AxisBox->setCurrentIndex(1);
  Type(window.PeriodFromEdit, QStringLiteral("0"));
  Type(window.PeriodToEdit, QStringLiteral("4"));
  Type(window.PeriodCountEdit, QStringLiteral("41"));
  WaitIdle(window);
  EXPECT_EQ(window.Plot->xAxis->scaleType(), QCPAxis::stLinear);
  // 41 periods from 0 to 4 s make 40 equal steps of 0.1 s. The window's keys must equal these
  // exactly, so it has to build them with the same function.
  const std::vector<double> periods = PeriodGrid(0, 4, 41, PeriodSpacing::kLinear);
  std::vector<double> keys;
  const std::vector<double> values = GraphValues(window.Plot->Curve(0), &keys);
  EXPECT_EQ(keys, periods);
  const Spectrum expected = EngineSpectrum(periods, {0.05});
  for (std::size_t p = 0; p < periods.size(); ++p) EXPECT_EQ(values[p], expected.At(0, p).PSA);
  // T = 0 is the peak ground acceleration.
  EXPECT_EQ(values[0], std::max(state_.GMMax, -state_.GMMin));
}

// Types periods into the main window and checks that the marker takes the engine's value at just
// that period, not one read off the curve, while the plotted spectrum remains the very same
// object.
TEST_F(SpectrumWindowTest, MarkerFollowsEdit1WithoutRecomputingTheSpectrum) {
  SpectrumWindow& window = ImportAndOpen();
  // Kept to be compared by identity below: a spectrum computed again would be another object even
  // if its numbers were equal.
  const auto shown = window.Plot->Result();
  for (const char* text : {"0.5", "1.2345", "0"}) {
    Type(form_->Edit1, QString::fromUtf8(text));
    WaitIdle(window);
    const double period = std::strtod(text, nullptr);
    const Spectrum expected = EngineSpectrum({period}, {0.05});
    // The marker holds one value per damping, so a single damping gives a vector of one. Typing
    // "1.2345" passes through shorter periods such as "1" and "1.2"; the wait ensures that only
    // the last one is judged.
    EXPECT_EQ(window.Plot->MarkerValues(), std::vector<double>{expected.At(0, 0).PSA}) << text;
    EXPECT_TRUE(window.Plot->MarkerText().startsWith(
        QStringLiteral("T = ") + QString::fromUtf8(text) + QStringLiteral(" s\nPSA = ")))
        << window.Plot->MarkerText().toStdString();
    EXPECT_EQ(window.Plot->Result(), shown);
  }
  // A period that is not a number: no marker, a note, the spectrum stays.
  Type(form_->Edit1, QStringLiteral("1.2x"));
  // The text passed through "1.2", which reads, before the "x" spoiled it, so the marker has to be
  // taken away again and not left at 1.2 s.
  WaitIdle(window);
  EXPECT_TRUE(window.Plot->MarkerValues().empty());
  EXPECT_TRUE(
      window.Note().contains(QStringLiteral("结构周期T(sec): \"1.2x\" 不是数字 is not a number")))
      << window.Note().toStdString();
  EXPECT_EQ(window.Plot->Result(), shown);
  EXPECT_TRUE(errors_.empty());
}

// Tries an unreadable text in three main window fields and one of the spectrum window's. In each
// case the note names the field and quotes the text, the old curve stays, and nothing reaches the
// error box.
TEST_F(SpectrumWindowTest, ANonNumberLeavesThePlotAndSaysSo) {
  SpectrumWindow& window = ImportAndOpen();
  const auto shown = window.Plot->Result();
  const std::vector<double> before = GraphValues(window.Plot->Curve(0));
  struct Case {
    // A field of either window; both kinds must lead to the same kind of note.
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
    // Kept so that each case ends with the fields as they began. Otherwise the next case would
    // start with two unreadable fields and its note could name the wrong one.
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
    // The restored texts read as the settings of the spectrum already shown, so Refresh has
    // nothing to start; the same result object afterwards confirms it.
    WaitIdle(window);
    EXPECT_EQ(window.Note(), QString());
    EXPECT_EQ(window.Plot->Result(), shown);
  }
  EXPECT_TRUE(errors_.empty());
}

// Follows one window through a new damping and dt, then a new factor, then a new file, each step
// building on the field values the last one left.
TEST_F(SpectrumWindowTest, FieldsThatReadUpdateTheSpectrum) {
  SpectrumWindow& window = ImportAndOpen();
  const std::vector<double> periods = LogSpacedPeriods(0.01, 10, 200);
  Type(form_->Edit3, QStringLiteral("0.1"));
  Type(form_->Edit2, QStringLiteral("0.01"));
  WaitIdle(window);
  const Spectrum expected = EngineSpectrum(periods, {0.1}, 0.01);
  const std::vector<double> values = GraphValues(window.Plot->Curve(0));
  for (std::size_t p = 0; p < periods.size(); ++p) ASSERT_EQ(values[p], expected.At(0, p).PSA);

  // Another amplification factor: the record is read again and scaled as the import scales.
  Type(form_->Edit9, QStringLiteral("250"));
  WaitIdle(window);
  // A state of its own takes the import at factor 250, so the expected samples come from the
  // importer itself and state_ stays as the form left it.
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
  // The factor goes back to 1000 before the click because the import scales by the text in the
  // field. Edit2 still holds 0.01 and Edit3 0.1, which is why the expected spectrum below uses
  // them.
  Type(form_->Edit9, QStringLiteral("1000"));
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  WaitIdle(window);
  // Computed only after the click: state_ now holds the 800 new samples, whereas before it the
  // engine would have run on the old record.
  const Spectrum expected_new = EngineSpectrum(periods, {0.1}, 0.01);
  const std::vector<double> new_values = GraphValues(window.Plot->Curve(0));
  for (std::size_t p = 0; p < periods.size(); ++p)
    ASSERT_EQ(new_values[p], expected_new.At(0, p).PSA);
}

// Exports through the menu and the replaced save dialog, then compares the file with the text the
// shared writer gives for the engine's own spectrum.
TEST_F(SpectrumWindowTest, ExportedCsvIsTheSharedWritersTextOfTheEnginesSpectrum) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.MoreDampingsEdit, QStringLiteral("0.02"));
  WaitIdle(window);
  dialog_answer_ = QDir(work_dir_.path()).filePath(QStringLiteral("spectrum.csv"));
  // Entry 0 of the export menu is the plain CSV table. The entries are picked by position here, so
  // a new one placed before it would make this test export something else.
  window.ExportButton->menu()->actions().at(0)->trigger();
  Spectrum expected = EngineSpectrum(LogSpacedPeriods(0.01, 10, 200), {0.05, 0.02});
  // Edit9 keeps its starting factor, 1000, which the unit column names.
  EXPECT_EQ(ReadFile(dialog_answer_), SpectrumCsv("GM1.TXT", "*1000", expected));
  EXPECT_TRUE(errors_.empty());
}

// Runs the command-line program on the same file with the same settings and expects the window's
// export to match it byte for byte.
TEST_F(SpectrumWindowTest, ExportedCsvIsWhatTheSpectrumProgramWritesForTheSameInputs) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.MoreDampingsEdit, QStringLiteral("0.02 0.1"));
  Type(form_->Edit9, QStringLiteral("981"));
  // An export writes the spectrum shown, so the typed dampings and factor must have been computed
  // before it is called.
  WaitIdle(window);
  const QString csv = QDir(work_dir_.path()).filePath(QStringLiteral("window.csv"));
  window.ExportCsv(csv);
  QProcess program;
  program.setWorkingDirectory(work_dir_.path());
  // The options repeat what the window's fields hold. The program runs in the same directory and
  // gets the bare name GM1.TXT, so that the record's name in the table agrees as well.
  program.start(
      QStringLiteral(NJ_SPECTRUM_PROGRAM),
      {QStringLiteral("--periods"), QStringLiteral("0.01:10:200"), QStringLiteral("--damping"),
       QStringLiteral("0.05,0.02,0.1"), QStringLiteral("--scale"), QStringLiteral("981"),
       QStringLiteral("--dt"), QStringLiteral("0.02"), QStringLiteral("GM1.TXT")});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QByteArray output = program.readAllStandardOutput();
  EXPECT_EQ(ReadFile(csv), std::string(output.constData(), output.size()));
  // One header line and one line per damping and period: 1 + 3 * 200 = 601.
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1 + 3 * 200);
}

// Writes PNG, SVG and PDF files and reads each back far enough to know that it holds a picture,
// then checks that a path that cannot be written is reported.
TEST_F(SpectrumWindowTest, PictureExportsOpen) {
  SpectrumWindow& window = ImportAndOpen();
  const QDir dir(work_dir_.path());
  const QSize size = window.Plot->size();
  // Through the menu and the save dialog, as the user would; the dialog proposes a name made
  // from the figure's title.
  EXPECT_EQ(window.Plot->Title(),
            QString::fromUtf8("GM1.TXT — PSA 拟谱加速度 pseudo-spectral acceleration, ξ = 0.05"));
  dialog_answer_ = dir.filePath(QStringLiteral("spectrum.png"));
  // Entry 1 is the PNG at the screen's own pixels, so the image must have just the size of the
  // plot widget; the entries for a chosen resolution are tried in a test of their own.
  window.ExportButton->menu()->actions().at(1)->trigger();
  EXPECT_EQ(proposed_, QStringLiteral("GM1_PSA_xi0.05.png"));
  const QImage png(dialog_answer_);
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), size);

  window.ExportSvg(dir.filePath(QStringLiteral("spectrum.svg")));
  QSvgRenderer svg(dir.filePath(QStringLiteral("spectrum.svg")));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), size));
  // Painted white first, as a new QImage holds undefined pixels and the search for blue below must
  // find only what the SVG drew.
  QImage drawn(size, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  svg.render(&painter);
  // The painter is finished before the pixels are read, so that all its drawing has reached the
  // image.
  painter.end();
  // The drawing is not blank: the curve's blue is in it.
  bool blue = false;
  for (int y = 0; y < drawn.height() && !blue; ++y)
    for (int x = 0; x < drawn.width() && !blue; ++x)
      blue = drawn.pixelColor(x, y) == QColor(0, 90, 200);
  EXPECT_TRUE(blue);

  window.ExportPdf(dir.filePath(QStringLiteral("spectrum.pdf")));
  // The start mark, a page object and the end mark together show that the file was begun, given a
  // page and written out to its end.
  const std::string pdf = ReadFile(dir.filePath(QStringLiteral("spectrum.pdf")));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/Type /Page"), std::string::npos);
  EXPECT_NE(pdf.rfind("%%EOF"), std::string::npos);

  // A folder that does not exist: the error box, not a silent failure.
  dialog_answer_ = dir.filePath(QStringLiteral("missing/spectrum.png"));
  window.ExportButton->menu()->actions().at(1)->trigger();
  // Exactly one error, counted over the whole test, so the exports before it are shown to have
  // raised none.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].contains(QStringLiteral("missing/spectrum.png")));
}

// One click puts two forms of the figure on the clipboard at once: an image at the plot's size for
// a document, and the CSV text for a spreadsheet.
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
  // The position is cut to whole pixels, so the period under it is only near 0.5 s; it is
  // converted back below and not taken to be 0.5.
  const QPoint at(static_cast<int>(plot.xAxis->coordToPixel(0.5)),
                  static_cast<int>(plot.yAxis->coordToPixel(plot.yAxis->range().center())));
  QMouseEvent move(QEvent::MouseMove, at, plot.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // sendEvent delivers the move before it returns, so the label can be read on the next line
  // without a wait.
  QApplication::sendEvent(&plot, &move);
  const double period = plot.xAxis->pixelToCoord(at.x());
  EXPECT_EQ(window.ReadOutLabel->text(), plot.ReadOutAt(period));
  // "T = 0.4973 s    PSA = 424": the period under the mouse (to a pixel) and the curve there.
  const QStringList parts = window.ReadOutLabel->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // The seven words are T, =, the period, s, the symbol, = and the value, which puts the period at
  // index 2, the symbol at 4 and the value at 6.
  ASSERT_EQ(parts.size(), 7) << window.ReadOutLabel->text().toStdString();
  EXPECT_NEAR(parts[2].toDouble(), 0.5, 0.01);
  EXPECT_EQ(parts[4], QStringLiteral("PSA"));
  const std::vector<double>& periods = plot.Result()->settings.periods;
  // The first grid period not below the one under the mouse. Near 0.5 s on a grid from 0.01 to 10
  // s there is a neighbour on both sides, so `above - 1` is a valid index.
  const std::size_t above =
      std::lower_bound(periods.begin(), periods.end(), period) - periods.begin();
  const std::vector<double> values = plot.CurveValues(0);
  // A value read between two grid points has to lie between theirs. The 0.1 % allowed on each side
  // covers the rounding of the number as displayed.
  EXPECT_GE(parts[6].toDouble(), std::min(values[above - 1], values[above]) * (1 - 1e-3));
  EXPECT_LE(parts[6].toDouble(), std::max(values[above - 1], values[above]) * (1 + 1e-3));
}

// The full view is the period grid's own range, 0.01 to 10 s, without a margin; after a zoom the
// button must bring back just those ends.
TEST_F(SpectrumWindowTest, ZoomAndBackToTheFullView) {
  SpectrumWindow& window = ImportAndOpen();
  SpectrumPlot& plot = *window.Plot;
  const QCPRange full = plot.xAxis->range();
  EXPECT_EQ(full.lower, 0.01);
  EXPECT_EQ(full.upper, 10);
  plot.xAxis->setRange(0.1, 1);
  QTest::mouseClick(window.FullViewButton, Qt::LeftButton);
  EXPECT_EQ(plot.xAxis->range().lower, 0.01);
  EXPECT_EQ(plot.xAxis->range().upper, 10);
}

// Opening a record hands the spectrum window the record and the dt (and factor) it sets
// together: one spectrum is computed, of the new record at its own dt, and none of the record
// shown before at the new dt.
TEST_F(SpectrumWindowTest, OpeningARecordComputesItsSpectrumOnce) {
  SpectrumWindow& window = ImportAndOpen();
  ASSERT_EQ(form_->Edit2->text(), QStringLiteral("0.02"));
  // A record in g converted to cm/s²: the open sets Edit9 too.
  form_->SetWorkingUnit(AccelerationUnit::kCentimetrePerSecondSquared);
  // The gate is called on the jobs' threads, and several may start together, so the list they
  // write to is guarded.
  std::mutex mutex;
  std::vector<SpectrumSettings> started;
  const auto previous = SpectrumJobs::SetStartGate([&](const SpectrumSettings& settings) {
    std::lock_guard lock(mutex);
    started.push_back(settings);
  });
  form_->OpenRecord(QStringLiteral(NJ_TEST_DATA "/records/peer_west2.AT2"));
  WaitIdle(window);
  // Every job started has passed the gate, abandoned ones too.
  JobPool()->waitForDone();
  // Put back only once the pool is idle, as the gate refers to `mutex` and `started`, which live
  // in this test.
  SpectrumJobs::SetStartGate(previous);
  ASSERT_EQ(form_->Edit2->text(), QStringLiteral("0.005"));
  // The file is in g, and 1 g is 980.665 cm/s², so the factor text follows from the working unit
  // set above.
  ASSERT_EQ(form_->Edit9->text(), QStringLiteral("980.665"));
  std::vector<SpectrumSettings> spectra;  // the marker's one period left out
  for (const SpectrumSettings& settings : started)
    if (settings.periods.size() > 1) spectra.push_back(settings);
  // A second entry here would mean that the new dt or factor had reached the window apart from the
  // record, starting a spectrum that was then dropped.
  ASSERT_EQ(spectra.size(), 1u);
  EXPECT_EQ(spectra[0].dt, 0.005);
  EXPECT_EQ(spectra[0].scale, 980.665);
  ASSERT_NE(window.Plot->Result(), nullptr);
  EXPECT_EQ(window.Plot->Result()->settings, spectra[0]);
  EXPECT_TRUE(errors_.empty());
}

// Holds a long computation at its start, checks that the window shows its bar and Cancel button
// meanwhile, cancels, and expects the earlier spectrum to be still in place.
TEST_F(SpectrumWindowTest, LongRecordsComputeOffTheWindowsThreadAndCanBeCancelled) {
  SpectrumWindow& window = ImportAndOpen();
  const auto shown = window.Plot->Result();
  // The gate holds the jobs at their start until the test has seen them run, however fast the
  // machine would finish them.
  JobGate gate;
  // 400000 samples at 0.02 s are 8000 s of motion. The file keeps its name, so the import button
  // picks it up without any field being changed.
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
  // Cancelled while the gate still holds the job: opened first, a fast machine might finish the
  // spectrum before the click. Only then is the gate opened, so that the held threads can leave.
  QTest::mouseClick(window.CancelButton, Qt::LeftButton);
  gate.Open();
  WaitIdle(window);
  EXPECT_EQ(window.Note(),
            QString::fromUtf8("已取消 Cancelled: 仍显示上一反应谱 the last spectrum is shown."));
  EXPECT_EQ(window.Plot->Result(), shown);
  EXPECT_FALSE(window.Progress->isVisible());
}

// The window knows nothing of the main window: what its owner hands over is all it uses.
TEST_F(SpectrumWindowTest, ALongRecordShowsThePeriodsWithoutRefinementFirst) {
  SpectrumWindow& window = ImportAndOpen();
  // A count of 24 is small enough to compute quickly and also marks the whole spectrum for the
  // gate below, which tells jobs apart by their number of periods.
  Type(window.PeriodCountEdit, QStringLiteral("24"));
  WaitIdle(window);
  // 200,000 samples: 0.01 s on 20 sub-steps makes four million in a row, worth a preview.
  WriteRecord("GM1.TXT", 200000);
  // The whole spectrum (24 periods) is held until the preview has been seen.
  std::mutex mutex;
  // Holds the whole spectrum's thread asleep until the test sets `open`. The predicate passed to
  // wait() covers a release that comes before the job arrives and wake-ups without cause.
  std::condition_variable opened;
  bool open = false;
  const auto previous = SpectrumJobs::SetStartGate([&](const SpectrumSettings& settings) {
    // The marker's job has one period and the preview fewer than 24, so both pass at once; only
    // the whole spectrum waits.
    if (settings.periods.size() != 24) return;
    std::unique_lock lock(mutex);
    opened.wait(lock, [&] { return open; });
  });
  // The flag is set under the lock and the threads are woken after it is let go, so a job about to
  // wait cannot miss the change.
  auto release = [&] {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  };
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  // The outcome is kept and not asserted at once: a failing ASSERT leaves the test, and the held
  // job has to be released before that, or it would go on waiting on these local variables.
  const bool previewed = QTest::qWaitFor([&] { return window.Preview() != nullptr; }, 60000);
  if (!previewed) release();
  ASSERT_TRUE(previewed);
  const std::vector<double> all = LogSpacedPeriods(0.01, 10, 24);
  const Spectrum whole = EngineSpectrum(all, {0.05});
  std::vector<double> keys;
  const std::vector<double> values = GraphValues(window.Plot->Curve(0), &keys);
  // The periods from 0.2 s (= 10 dt) up, each exactly its value in the whole spectrum.
  std::vector<double> expected_keys;
  // The grid is 0.01 * 1000^(i / 23). Period 9 is about 0.149 s and period 10 about 0.201 s, so
  // the preview should have the last 14 of the 24.
  for (double t : all)
    if (t >= 0.2) expected_keys.push_back(t);
  EXPECT_EQ(keys, expected_keys);
  // The preview's points are the tail of the whole grid, so point p is compared with period 24 -
  // 14 + p: its first point is period 10.
  for (std::size_t p = 0; p < keys.size(); ++p)
    EXPECT_EQ(values[p], whole.At(0, all.size() - keys.size() + p).PSA) << keys[p];
  EXPECT_TRUE(window.Note().contains(QString::fromUtf8("预览 Preview")));
  // A preview is not the spectrum asked for, so it cannot be exported; the button comes back with
  // the whole result.
  EXPECT_FALSE(window.ExportButton->isEnabled());
  EXPECT_TRUE(window.Busy());
  release();
  WaitIdle(window);
  SpectrumJobs::SetStartGate(previous);
  EXPECT_EQ(window.Preview(), nullptr);
  EXPECT_TRUE(window.ExportButton->isEnabled());
  EXPECT_FALSE(window.Note().contains(QString::fromUtf8("预览 Preview")));
  const std::vector<double> final_values = GraphValues(window.Plot->Curve(0));
  ASSERT_EQ(final_values.size(), all.size());
  for (std::size_t p = 0; p < all.size(); ++p) EXPECT_EQ(final_values[p], whole.At(0, p).PSA);
}

// Checks the constant ductility and constant strength views against the engine for different
// ordinates, methods and hardening, and that a choice which cannot be drawn is explained in the
// note.
TEST_F(SpectrumWindowTest, InelasticSpectraAreTheEnginesForEachViewAndMethod) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.PeriodCountEdit, QStringLiteral("12"));
  WaitIdle(window);
  // The inelastic engine is given a copy of the samples, again from index 1 on. The same copy
  // serves all the comparisons, as the record does not change in this test.
  const std::vector<double> samples(state_.GM.Data() + 1, state_.GM.Data() + 1 + state_.Nstep);
  InelasticSpectrumOptions options;
  options.dt = 0.02;
  options.periods = LogSpacedPeriods(0.01, 10, 12);
  options.dampings = {0.05};
  // Gives the points of shown curve i. A missing curve is reported and then treated as empty,
  // since a function with a result cannot use ASSERT.
  auto curve = [&](std::size_t i) {
    std::vector<double> keys;
    QCPGraph* graph = window.Plot->ShownCurve(i);
    EXPECT_NE(graph, nullptr) << i;
    std::vector<double> values = graph ? GraphValues(graph, &keys) : std::vector<double>{};
    return std::pair{keys, values};
  };
  // Compares one curve per target. Periods for which the engine found no solution are left out of
  // the expected points, as the plot must leave them out too and not draw a zero there.
  auto check = [&](const InelasticSpectrum& expected, auto ordinate) {
    for (std::size_t t = 0; t < expected.targets.size(); ++t) {
      std::vector<double> keys, values;
      for (std::size_t p = 0; p < expected.periods.size(); ++p)
        if (expected.At(0, t, p).found) {
          keys.push_back(expected.periods[p]);
          values.push_back(ordinate(expected.At(0, t, p)));
        }
      const auto [shown_keys, shown_values] = curve(t);
      EXPECT_EQ(shown_keys, keys) << t;
      EXPECT_EQ(shown_values, values) << t;
    }
  };
  window.QuantityBox->setCurrentIndex(SpectrumWindow::kDuctilityItem);
  EXPECT_TRUE(window.InelasticRow->isVisible());
  WaitIdle(window);
  // The targets 1, 2, 4 and 8 are the ones the field offers before anything is typed in it.
  const InelasticSpectrum ductility = ComputeDuctilitySpectrum(samples, options, {1, 2, 4, 8});
  check(ductility, [](const InelasticValues& v) { return v.Ay; });
  EXPECT_EQ(window.Plot->yAxis->label(),
            QString::fromUtf8("A_y 屈服强度 yield strength (记录单位 record units)"));
  // Another ordinate is computed from the values already there, so the curves are checked at once
  // without waiting for a job.
  window.OrdinateBox->setCurrentIndex(2);
  check(ductility, [](const InelasticValues& v) { return 1 / v.fy_ratio; });
  // C_y needs the record's unit, which GM1.TXT does not state.
  window.OrdinateBox->setCurrentIndex(1);
  EXPECT_EQ(window.Plot->ShownCurve(0), nullptr);
  EXPECT_TRUE(window.Note().contains(QString::fromUtf8("无 C_y")));

  window.QuantityBox->setCurrentIndex(SpectrumWindow::kStrengthItem);
  WaitIdle(window);
  EXPECT_EQ(window.TargetsEdit->text(), QStringLiteral("1 0.5 0.25 0.125"));
  // The ordinate box still stands at C_y from the step before, yet the strength view draws
  // ductility: that choice concerns the ductility view only.
  check(ComputeStrengthSpectrum(samples, options, {1, 0.5, 0.25, 0.125}),
        [](const InelasticValues& v) { return v.ductility; });
  // Newmark's method and a hardening ratio.
  window.MethodBox->setCurrentIndex(1);
  Type(window.HardeningEdit, QStringLiteral("0.05"));
  WaitIdle(window);
  // The same options object goes on with the changed method and hardening, so the dt, periods and
  // damping are still those of the first comparison.
  options.method = InelasticMethod::kNewmark;
  options.hardening = 0.05;
  check(ComputeStrengthSpectrum(samples, options, {1, 0.5, 0.25, 0.125}),
        [](const InelasticValues& v) { return v.ductility; });
  // The note is there as soon as the last key is typed, with no wait, because a refused text
  // starts no job. Like the other fields' faults it stays out of the error box.
  Type(window.HardeningEdit, QStringLiteral("1.5"));
  EXPECT_TRUE(window.Note().contains(QString::fromUtf8("硬化 Hardening")));
  EXPECT_TRUE(errors_.empty());
}

// In an inelastic view the table is the inelastic spectrum shown, the bytes nj-sdof-spectrum
// writes for the same record and settings; the pictures are of its chart; the elastic
// spectrum's own tables wait for an elastic view.
TEST_F(SpectrumWindowTest, InelasticViewsExportWhatTheSpectrumProgramWrites) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.PeriodCountEdit, QStringLiteral("12"));
  WaitIdle(window);
  // Found by its text and not by position, as it is only looked at: it must be greyed in the
  // inelastic views and come back in an elastic one.
  QAction* marker_csv = nullptr;
  for (QAction* action : window.ExportButton->menu()->actions())
    if (action->text() == QString::fromUtf8(spectrum_texts::kExportCsvMarker)) marker_csv = action;
  ASSERT_NE(marker_csv, nullptr);
  // One row per view: the item to choose, the program's option for it, and the targets as the
  // program takes them, equal to the ones the window's field starts with.
  const struct {
    int item;
    const char* option;
    const char* targets;
  } views[] = {{SpectrumWindow::kDuctilityItem, "--ductility", "1,2,4,8"},
               {SpectrumWindow::kStrengthItem, "--strength", "1,0.5,0.25,0.125"}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.option);
    window.QuantityBox->setCurrentIndex(view.item);
    WaitIdle(window);
    ASSERT_NE(window.Inelastic(), nullptr);
    EXPECT_TRUE(window.ExportButton->isEnabled());
    EXPECT_FALSE(marker_csv->isEnabled());
    const QString csv = QDir(work_dir_.path()).filePath(QStringLiteral("inelastic.csv"));
    window.ExportCsv(csv);
    QProcess program;
    program.setWorkingDirectory(work_dir_.path());
    // No damping is passed, so the match also rests on the program starting from the damping the
    // main window's field holds, 0.05.
    program.start(QStringLiteral(NJ_SPECTRUM_PROGRAM),
                  {QStringLiteral("--periods"), QStringLiteral("0.01:10:12"),
                   QString::fromLatin1(view.option), QString::fromLatin1(view.targets),
                   QStringLiteral("--scale"), QStringLiteral("1000"), QStringLiteral("--dt"),
                   QStringLiteral("0.02"), QStringLiteral("GM1.TXT")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QByteArray output = program.readAllStandardOutput();
    EXPECT_EQ(ReadFile(csv), std::string(output.constData(), output.size()));
    // One header and one line for each of the 4 targets at each of the 12 periods, 49 in all; a
    // period without a solution still has its line.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1 + 4 * 12);
    const QString png = QDir(work_dir_.path()).filePath(QStringLiteral("inelastic.png"));
    window.ExportPng(png);
    // The first four bytes of the PNG signature. The P is not a hexadecimal digit, so the escape
    // ends after 89.
    EXPECT_EQ(ReadFile(png).substr(0, 4), "\x89PNG");
  }
  window.QuantityBox->setCurrentIndex(0);
  WaitIdle(window);
  EXPECT_TRUE(marker_csv->isEnabled());
  EXPECT_TRUE(errors_.empty());
}

// Stops an inelastic job at the gate and cancels it there: no result may remain, and the note must
// say that it was cancelled.
TEST_F(SpectrumWindowTest, InelasticSpectrumShowsItsProgressAndCanBeCancelled) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.PeriodCountEdit, QStringLiteral("12"));
  WaitIdle(window);
  // The inelastic job is held at its start until the test has cancelled it.
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false, reached = false;
  // Inelastic jobs pass the same gate as the elastic ones. It holds whatever starts; the elastic
  // spectrum is already done, so that is the inelastic job.
  const auto previous = SpectrumJobs::SetStartGate([&](const SpectrumSettings&) {
    std::unique_lock lock(mutex);
    reached = true;
    opened.wait(lock, [&] { return open; });
  });
  window.QuantityBox->setCurrentIndex(SpectrumWindow::kDuctilityItem);
  EXPECT_TRUE(window.Busy());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.Progress->isVisible(); }, 10000));
  // Clicked before `open` is set, so that the job is certain to find itself cancelled when it goes
  // on.
  window.CancelButton->click();
  {
    std::lock_guard lock(mutex);
    open = true;
  }
  opened.notify_all();
  WaitIdle(window);
  SpectrumJobs::SetStartGate(previous);
  // Shows that the job did come to the gate and was held there, so the checks after it speak of a
  // job stopped under way and not of one that did not run.
  EXPECT_TRUE(reached);
  EXPECT_EQ(window.Inelastic(), nullptr);
  EXPECT_TRUE(window.Note().contains(QString::fromUtf8("已取消 Cancelled")))
      << window.Note().toStdString();
}

// Opens the history window from the strength view and compares its deformation, hysteresis loop
// and energy with one engine run at the period typed in the main window, which is not tied to the
// spectrum's grid.
TEST_F(SpectrumWindowTest, InelasticHistoryAtEdit1sPeriod) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.PeriodCountEdit, QStringLiteral("12"));
  Type(form_->Edit1, QStringLiteral("0.8"));
  window.QuantityBox->setCurrentIndex(SpectrumWindow::kStrengthItem);
  Type(window.TargetsEdit, QStringLiteral("0.3"));
  WaitIdle(window);
  QTest::mouseClick(window.HistoryButton, Qt::LeftButton);
  WaitIdle(window);
  ASSERT_NE(window.History(), nullptr);
  ASSERT_NE(window.History()->Result(), nullptr)
      << window.History()->FiguresLabel->text().toStdString();
  const std::vector<double> samples(state_.GM.Data() + 1, state_.GM.Data() + 1 + state_.Nstep);
  // u_y = 0.3 u_0, u_0 the elastic spectrum's SD at 0.8 s.
  const double u0 = EngineSpectrum({0.8}, {0.05}).At(0, 0).SD;
  // The target 0.3 is a fraction of the elastic peak, so the engine is handed the yield
  // deformation 0.3 * u0, with the exact method as the window has it by default.
  const InelasticRun run = InelasticResponse(samples, 0.02, {0.8, 0.05, 0}, 0.3 * u0,
                                             InelasticMethod::kExact, {true, true, false});
  std::vector<double> keys;
  EXPECT_EQ(GraphValues(window.History()->DeformationPlot->graph(0), &keys),
            run.history.displacement);
  // The first sample is at time 0, so 1500 samples end at 1499 * 0.02 = 29.98 s.
  EXPECT_EQ(keys.back(), (samples.size() - 1) * 0.02);
  // The loop is a QCPCurve because its deformation goes back and forth: a graph would sort the
  // points by key and lose the path, while a curve keeps them in their order in time.
  auto* loop = static_cast<QCPCurve*>(window.History()->LoopPlot->plottable(1));
  std::vector<double> loop_u, loop_f;
  for (auto it = loop->data()->constBegin(); it != loop->data()->constEnd(); ++it) {
    loop_u.push_back(it->key);
    loop_f.push_back(it->value);
  }
  EXPECT_EQ(loop_u, run.history.displacement);
  EXPECT_EQ(loop_f, run.history.force);
  const QString figures = window.History()->FiguresLabel->text();
  // The figure is formatted by the same function with the same 5 digits as the label, so texts are
  // compared and no rounding has to be allowed for.
  EXPECT_TRUE(figures.contains(QString::fromUtf8("滞回 hysteretic ") +
                               QString::fromStdString(DisplayNumber(run.energies.hysteretic, 5))))
      << figures.toStdString();
  EXPECT_TRUE(figures.contains(QStringLiteral("fy/f0 = 0.3")));
}

// Uses the window without a main window: a record and texts are handed over directly, and the
// drawn spectrum must follow from them alone. It is a plain TEST, as the fixture would bring a
// form along.
TEST(SpectrumWindowAlone, ComputesWhatItsOwnerHandsOver) {
  std::vector<long double> values;
  for (int i = 0; i < 700; ++i) values.push_back(0.2L * std::sin(0.21L * i) / (1 + 0.01L * i));
  SpectrumRecord record;
  record.path = "own.txt";
  record.unit = AccelerationUnit::kMetrePerSecondSquared;
  record.import_scale = 1;
  // The values before scaling travel with the record, so that the window can apply another factor
  // without reading a file; "own.txt" does not exist.
  record.unscaled = std::make_shared<const std::vector<long double>>(values);
  record.samples = std::make_shared<const std::vector<double>>(ScaleSamples(values, 1));
  // The record was scaled by 1 while the factor text says 2, so the first spectrum is right only
  // if the window scales the unscaled values itself.
  SpectrumWindow window(AnalysisTexts{"0.01", "0.05", "2"}, "0.5");
  // Given before the window is shown. The window computes only while it is shown, so the work
  // starts with show() and the wait comes after it.
  window.SetRecord(record);
  window.show();
  auto wait = [&] {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Busy(); }, 20000));
    QApplication::processEvents();
  };
  wait();
  // Computes the expected spectrum from the unscaled values for the given dt and factor, then uses
  // the same options once more with a single period for the marker.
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
  // dt and the factor change in a single call while the marker's period stays, so the marker must
  // be computed again too: its value at 0.3 s depends on both.
  window.SetAnalysisTexts(AnalysisTexts{"0.02", "0.05", "3"});
  wait();
  expect_engine(0.02, 3, 0.3);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("反应谱 Response spectrum — own.txt"));

  // An extra curve (a target, say) is drawn over the spectrum and stays through recomputation.
  window.SetOverlays(
      {OverlayCurve{QStringLiteral("target"), {0.1, 1, 4}, {0.5, 0.25, 0.05}, QPen(Qt::black)}});
  // Gives an empty list when the overlay is gone, so that the comparison fails with a message and
  // no null graph is read.
  auto overlay_values = [&] {
    QCPGraph* graph = window.Plot->OverlayGraph(0);
    std::vector<double> values;
    if (graph)
      for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        values.push_back(it->value);
    return values;
  };
  EXPECT_EQ(overlay_values(), (std::vector<double>{0.5, 0.25, 0.05}));
  // Another damping makes the window compute and draw anew; the overlay belongs to its owner and
  // must come through unchanged.
  window.SetAnalysisTexts(AnalysisTexts{"0.02", "0.1", "3"});
  wait();
  EXPECT_EQ(overlay_values(), (std::vector<double>{0.5, 0.25, 0.05}));
  // The overlay is kept apart from the spectrum's curves: with one damping there is only Curve(0).
  EXPECT_EQ(window.Plot->Curve(1), nullptr);
}

}  // namespace
}  // namespace nj

namespace nj {
namespace {

using ChartMenuTest = SpectrumWindowTest;

// Compares the menu's texts as one list, so that an added, missing or moved entry fails, and
// checks that the picture entries are disabled until there is a chart.
TEST_F(ChartMenuTest, EntriesAfterOpenRecordInThisOrder) {
  QStringList texts;
  for (QAction* action : form_->ChartMenu()->actions()) texts << action->text();
  EXPECT_EQ(texts, (QStringList{QString::fromUtf8("打开地震波文件 Open record…"),
                                QString::fromUtf8("反应谱 Response spectrum…\tCtrl+R"),
                                QString::fromUtf8("保存图片 Save chart as PNG…"),
                                QString::fromUtf8("复制图片 Copy chart")}));
  // Before the first chart there is no picture to save or copy.
  form_->ChartMenu()->popup(form_->Image1->mapToGlobal(QPoint(10, 10)));
  // Read while the menu is open: popup() announces the menu as a user's click would, so these are
  // the states a user would meet.
  EXPECT_FALSE(form_->SaveChartPngAction->isEnabled());
  EXPECT_FALSE(form_->CopyChartAction->isEnabled());
  form_->ChartMenu()->hide();
  form_->SpectrumAction->trigger();
  ASSERT_NE(MadeWindow(), nullptr);
  EXPECT_TRUE(MadeWindow()->isVisible());
}

// Saves and copies the main window's chart and compares both with the picture in memory, pixel by
// pixel, then tries the bitmap button, a cancelled dialog and a folder that does not exist.
TEST_F(ChartMenuTest, SaveAndCopyTheChartPixelForPixel) {
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  form_->ChartMenu()->popup(form_->Image1->mapToGlobal(QPoint(10, 10)));
  EXPECT_TRUE(form_->SaveChartPngAction->isEnabled());
  form_->ChartMenu()->hide();
  const ChartPicture& picture = form_->Picture();
  auto same_pixels = [&](const QImage& image) {
    // The sizes are compared first, which also keeps y * Width() + x below within the picture's
    // pixels.
    if (image.width() != picture.Width() || image.height() != picture.Height()) return false;
    // Brought to 32 bits per pixel whatever format the file or clipboard gave; the mask below then
    // drops the top byte, which carries no colour.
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
  // The format is named, so a file of another kind under a .png name would not load.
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
  // With an empty answer the dialog counts as cancelled, which is not an error, so the list must
  // still be empty here.
  form_->SaveChartPngAction->trigger();
  EXPECT_TRUE(errors_.empty());
  dialog_answer_ = QDir(work_dir_.path()).filePath(QStringLiteral("missing/chart.png"));
  form_->SaveChartPngAction->trigger();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].startsWith(QStringLiteral("Cannot create file")))
      << errors_[0].toStdString();
}

// The export menu's entry of this text, triggered through the save dialog.
void ExportThrough(SpectrumWindow& window, const char* text) {
  // The whole text has to match, the ellipsis included. Picking by text keeps the tests that use
  // this independent of the menu's order.
  for (QAction* action : window.ExportButton->menu()->actions())
    if (action->text() == QString::fromUtf8(text)) return action->trigger();
  // Reached when no entry has that text; the test fails here instead of going on to read a file
  // that was not written.
  ADD_FAILURE() << "no export entry " << text;
}

// Splits at each comma without regard to quotes, which is enough for the tables here, whose record
// names hold no comma. An empty cell at the very end of a line is dropped, so the column counts in
// the tests assume a filled last column.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

// Exports at 150 and 300 dpi and checks the size in pixels, the resolution stored in the file and
// that the curve is drawn at both.
TEST_F(SpectrumWindowTest, PngAtAChosenResolution) {
  SpectrumWindow& window = ImportAndOpen();
  const QSize size = window.Plot->size();
  const QDir dir(work_dir_.path());
  for (const auto& [text, dpi] : {std::pair{"PNG 图片 picture, 150 dpi…", 150},
                                  std::pair{"PNG 图片 picture, 300 dpi…", 300}}) {
    dialog_answer_ = dir.filePath(QStringLiteral("spectrum_%1.png").arg(dpi));
    ExportThrough(window, text);
    const QImage png(dialog_answer_);
    ASSERT_FALSE(png.isNull()) << dpi;
    // The chart's size on screen at 96 dots per inch, drawn at `dpi`.
    EXPECT_EQ(png.width(), qRound(size.width() * dpi / 96.0));
    // A plot 600 pixels high, for instance, becomes 600 * 150 / 96 = 937.5, rounded to 938.
    EXPECT_EQ(png.height(), qRound(size.height() * dpi / 96.0));
    // PNG keeps whole dots per metre, so the resolution is not exact: 150 dpi is 5905.5 dots per
    // metre and reads back as about 150.01, hence the tolerance.
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, dpi, 0.5);
    EXPECT_NEAR(png.dotsPerMeterY() * 0.0254, dpi, 0.5);
    bool blue = false;
    for (int y = 0; y < png.height() && !blue; ++y)
      for (int x = 0; x < png.width() && !blue; ++x)
        blue = png.pixelColor(x, y) == QColor(0, 90, 200);
    EXPECT_TRUE(blue) << dpi;
  }
  EXPECT_TRUE(errors_.empty());
}

// The table with the marker is the plain table with one more column, 0 on each spectrum row,
// followed by one row flagged 1 per damping at the marker's own period.
TEST_F(SpectrumWindowTest, CsvWithTheMarkerStatesItsPeriodAndValues) {
  SpectrumWindow& window = ImportAndOpen();
  Type(window.MoreDampingsEdit, QStringLiteral("0.1"));
  Type(form_->Edit1, QStringLiteral("0.73"));
  WaitIdle(window);
  dialog_answer_ = QDir(work_dir_.path()).filePath(QStringLiteral("marker.csv"));
  ExportThrough(window, "CSV 表格与标记 table with the marker…");
  const std::string csv = ReadFile(dialog_answer_);
  const auto rows = CsvRows(csv);
  const std::vector<double> dampings = {0.05, 0.1};
  // A header, 200 periods for each of two dampings and two marker rows: 403.
  ASSERT_EQ(rows.size(), 1 + 2 * 200 + 2);
  EXPECT_EQ(rows[0].back(), "marker");
  // The spectrum's rows are the program's, flagged 0.
  const std::string program = window.CsvText();
  std::string unflagged;
  // Rows 1 to 400: the header before them and the two marker rows after them are left out. Each
  // line is put together again without its last cell, to be compared with the plain table's text.
  for (std::size_t i = 1; i + 2 < rows.size(); ++i) {
    EXPECT_EQ(rows[i].back(), "0");
    std::string line = rows[i][0];
    for (std::size_t f = 1; f + 1 < rows[i].size(); ++f) line += "," + rows[i][f];
    unflagged += line + "\n";
  }
  EXPECT_EQ(unflagged, program.substr(program.find('\n') + 1));
  // Then one row per damping at exactly the marker's period, the engine's values there.
  const Spectrum at_marker = EngineSpectrum({0.73}, dampings);
  for (std::size_t d = 0; d < 2; ++d) {
    // The marker rows follow the 400 spectrum rows, so they are rows 401 and 402, in the order of
    // the dampings.
    const auto& row = rows[1 + 400 + d];
    // Record, unit, damping, period, eight values and the flag make 13. The values begin at column
    // 4, and the list of expected numbers below is in the order of the columns.
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[12], "1");
    EXPECT_EQ(std::strtod(row[2].c_str(), nullptr), dampings[d]);
    EXPECT_EQ(std::strtod(row[3].c_str(), nullptr), 0.73);
    const SpectrumValues& v = at_marker.At(d, 0);
    const double expected[] = {v.SD, v.SV, v.SA, v.PSV, v.PSA, v.time_SD, v.time_SV, v.time_SA};
    // Equal without a tolerance, so the table has to be written with enough digits for each number
    // to read back as the same double.
    for (int q = 0; q < 8; ++q) EXPECT_EQ(std::strtod(row[4 + q].c_str(), nullptr), expected[q]);
  }
}

// Opens two records, ticks the first as an overlay on the second, and checks curves, colours,
// legend and the common table at one damping and again at two.
TEST_F(SpectrumWindowTest, SeveralRecordsOverlaidEachInItsColourAndExportedTogether) {
  WriteRecord("a.txt", 800, 0.6);
  WriteRecord("b.txt", 1100, 0.2);
  QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
  SpectrumWindow& window = *MadeWindow();
  // Returns a copy of the samples, since the next record opened replaces those in state_ and the
  // check needs both records.
  auto open = [&](const char* path) {
    form_->OpenRecord(QString::fromLatin1(path));
    WaitIdle(window);
    return std::vector<double>(state_.GM.Data() + 1, state_.GM.Data() + 1 + state_.Nstep);
  };
  const std::vector<double> a = open("a.txt");
  const std::vector<double> b = open("b.txt");
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  // The record shown is not offered as an overlay on itself, so once b.txt is open only a.txt is
  // left to choose.
  EXPECT_EQ(window.OfferedPaths(), std::vector<std::string>{"a.txt"});
  // Ticked in the overlay menu, as the user would.
  QMenu* menu = window.OverlayButton->menu();
  // The entries are made when the menu is about to open, so that signal is sent by hand before
  // they are read; the same is done again before the last entry is used.
  emit menu->aboutToShow();
  ASSERT_GE(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("a.txt"));
  menu->actions()[0]->trigger();
  WaitIdle(window);
  EXPECT_EQ(window.Overlaid(), std::vector<std::string>{"a.txt"});

  // Takes the samples as an argument, unlike EngineSpectrum, which knows only the record now in
  // state_.
  auto engine = [](const std::vector<double>& samples, std::vector<double> dampings) {
    SpectrumOptions options;
    options.dt = 0.02;
    options.periods = LogSpacedPeriods(0.01, 10, 200);
    options.dampings = std::move(dampings);
    return ComputeSpectrum(samples, options);
  };
  auto check = [&](std::vector<double> dampings) {
    const Spectrum shown = engine(b, dampings), other = engine(a, dampings);
    for (std::size_t d = 0; d < dampings.size(); ++d) {
      ASSERT_NE(window.Plot->Curve(d), nullptr);
      ASSERT_NE(window.Plot->OtherCurve(0, d), nullptr);
      const std::vector<double> shown_values = GraphValues(window.Plot->Curve(d));
      const std::vector<double> other_values = GraphValues(window.Plot->OtherCurve(0, d));
      ASSERT_EQ(other_values.size(), 200u);
      for (std::size_t p = 0; p < 200; ++p) {
        ASSERT_EQ(shown_values[p], shown.At(d, p).PSA) << p;
        ASSERT_EQ(other_values[p], other.At(d, p).PSA) << p;
      }
      // One colour per record; the legend names each record.
      EXPECT_EQ(window.Plot->Curve(d)->pen().color(), window.Plot->Curve(0)->pen().color());
      EXPECT_NE(window.Plot->OtherCurve(0, d)->pen().color(), window.Plot->Curve(d)->pen().color());
      EXPECT_TRUE(window.Plot->OtherCurve(0, d)->name().startsWith(QStringLiteral("a.txt")));
      EXPECT_TRUE(window.Plot->Curve(d)->name().startsWith(QStringLiteral("b.txt")));
    }
    // The CSV: a column per record and damping, the engine's values.
    dialog_answer_ = QDir(work_dir_.path()).filePath(QStringLiteral("records.csv"));
    ExportThrough(window, "CSV 各地震波一列 a column per record…");
    const auto rows = CsvRows(ReadFile(dialog_answer_));
    ASSERT_EQ(rows.size(), 201u);
    // The period's column and one for each record and damping. The shown record's columns come
    // first: with two dampings b.txt has columns 1 and 2 and a.txt 3 and 4, which is the `1 +
    // dampings.size() + d` used below.
    ASSERT_EQ(rows[0].size(), 1 + 2 * dampings.size());
    EXPECT_EQ(rows[0][1], "b.txt PSA xi=0.05 [*1000]");
    EXPECT_EQ(rows[0][1 + dampings.size()], "a.txt PSA xi=0.05 [*1000]");
    for (std::size_t p = 0; p < 200; ++p)
      for (std::size_t d = 0; d < dampings.size(); ++d) {
        ASSERT_EQ(std::strtod(rows[1 + p][1 + d].c_str(), nullptr), shown.At(d, p).PSA);
        ASSERT_EQ(std::strtod(rows[1 + p][1 + dampings.size() + d].c_str(), nullptr),
                  other.At(d, p).PSA);
      }
  };
  check({0.05});
  // Another damping: both records follow.
  Type(window.MoreDampingsEdit, QStringLiteral("0.2"));
  WaitIdle(window);
  check({0.05, 0.2});
  EXPECT_TRUE(errors_.empty());
  // None: the record alone again.
  emit menu->aboutToShow();
  // The menu's last entry takes all overlays away, after which the plot has no curve of another
  // record.
  menu->actions().back()->trigger();
  WaitIdle(window);
  EXPECT_EQ(window.Plot->OtherCurve(0, 0), nullptr);
}

// Opens a two-column file and checks that its name reaches the window's title and, with the unit,
// the first row of the CSV table.
TEST_F(ChartMenuTest, OpenedRecordsGiveTheirNameAndUnitToTheSpectrum) {
  // A two-column file in g with its time column: dt 0.01 s from the file.
  {
    // In a block of its own so that the stream is closed, and all lines are in the file, before
    // OpenRecord reads it.
    std::ofstream out("quake.txt", std::ios::binary);
    for (int i = 0; i < 600; ++i)
      out << i * 0.01 << " " << 0.2 * std::sin(0.3 * i) * std::exp(-0.004 * i) << "\n";
  }
  QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
  SpectrumWindow& window = *MadeWindow();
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
