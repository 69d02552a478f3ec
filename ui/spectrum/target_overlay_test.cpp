// The target drawn in the spectrum window on the offscreen platform: a PEER record in g opened
// in the main window, a target chosen, and the curve as plotted compared with what
// nj-sdof-suite target writes for the window's periods and damping.
#include "ui/spectrum/target_overlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/analysis_state.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "presentation/spectrum_csv.h"
#include "testing/peer_file.h"
#include "ui/main_window/unit1.h"
#include "ui/spectrum/spectrum_window.h"
#include "ui/widgets/target_dialog.h"

namespace nj {
namespace {

// The record is a decaying sine plus a weaker steady one, computed from the index alone, so each
// run gets the same samples; 1500 of them at 0.02 s make 30 s.
void WritePeer(const QString& path, int count) {
  std::vector<double> samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = i * 0.02;
    samples[static_cast<std::size_t>(i)] =
        0.2 * std::exp(-0.05 * t) * std::sin(5.3 * t) + 0.05 * std::sin(17.9 * t);
  }
  test::WritePeerFile(path.toStdString(), samples, 0.02);
}

#ifdef NJ_SUITE_PROGRAM
// period,SA rows of nj-sdof-suite target.
std::string ProgramTarget(const QString& target, const QString& damping) {
  // Runs the program with a fixed period grid that has to match the window's, since the caller
  // compares the whole output as text.
  QProcess program;
  program.start(
      QStringLiteral(NJ_SUITE_PROGRAM),
      {QStringLiteral("target"), QStringLiteral("--target"), target, QStringLiteral("--damping"),
       damping, QStringLiteral("--periods"), QStringLiteral("0.01:10:200")});
  EXPECT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  return program.readAllStandardOutput().toStdString();
}
#endif

// Opens a generated record in the main window and its spectrum window for each test, and closes
// them afterwards.
class TargetOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(".");
    ASSERT_TRUE(dir_.isValid());
    WritePeer(dir_.filePath(QStringLiteral("R.AT2")), 1500);
    form_ = std::make_unique<TForm1>(state_);
    // The factory has to be set before OpenFollower, which creates the spectrum window; the
    // callback is how the test gets hold of it.
    form_->SetFollowerFactory(
        SpectrumWindowFactory([this](SpectrumWindow& window) { window_ = &window; }));
    Form1 = form_.get();
    form_->show();
    form_->OpenRecord(dir_.filePath(QStringLiteral("R.AT2")));
    form_->Edit9->setText(QStringLiteral("1"));
    form_->OpenFollower();
    // A fatal check, because Wait dereferences the pointer.
    ASSERT_NE(window_, nullptr);
    Wait();
  }
  void TearDown() override {
    // The global and the window pointer are cleared before the form is destroyed, so neither
    // outlives what it points to.
    Form1 = nullptr;
    window_ = nullptr;
    form_.reset();
  }
  void Wait() {
    // The spectrum is computed off the window's thread, so events must keep running until it is no
    // longer busy; the last call delivers what is still queued.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->Busy(); }, 20000));
    QApplication::processEvents();
  }

  // Declared before form_, which is constructed on it, so it is destroyed after the form.
  AnalysisState state_;
  QTemporaryDir dir_;
  std::unique_ptr<TForm1> form_;
  SpectrumWindow* window_ = nullptr;
};

#ifdef NJ_SUITE_PROGRAM
TEST_F(TargetOverlayTest, PlottedTargetIsTheProgramsAtTheWindowsDamping) {
  struct Case {
    const char* target;
    const char* damping;
  };
  // The cases vary the code, the site and the damping; the ASCE 7 one stays at 0.05 because that
  // code refuses other values.
  const Case cases[] = {{"gb50011,intensity=8,level=frequent,site=II,group=1", "0.05"},
                        {"gb50011,intensity=7.5,level=rare,site=III,group=2", "0.02"},
                        {"ec8,type=1,ground=C,ag=0.25,importance=1.2", "0.1"},
                        {"asce7,sds=1,sd1=0.6,tl=8,mce", "0.05"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    form_->Edit3->setText(QString::fromUtf8(c.damping));
    // The target is drawn at the damping of the computed result, so the new spectrum must be there
    // before the target is set.
    Wait();
    window_->Target->SetTarget(
        std::make_shared<const TargetSpectrum>(TargetSpectrum::Parse(c.target)));
    // SetTarget redraws before it returns, so no wait is needed here.
    ASSERT_NE(window_->Target->Graph(), nullptr) << window_->Target->Note().toStdString();
    std::string plotted = "period,SA\n";
    QCPGraph* graph = window_->Target->Graph();
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
      AppendShortestNumber(plotted, it->key);
      plotted += ',';
      AppendShortestNumber(plotted, it->value);  // the record is in g: drawn as the target
      plotted += '\n';
    }
    // Compared as text, so one differing digit, a missing period or an extra one fails the case.
    EXPECT_EQ(plotted, ProgramTarget(QString::fromUtf8(c.target), QString::fromUtf8(c.damping)));
  }
}

#endif

TEST_F(TargetOverlayTest, DialogMakesTheTextAndTheMarkerShowsTheRatio) {
  TargetDialog& dialog = window_->Target->Dialog();
  dialog.CodeBox->setCurrentIndex(TargetDialog::kGb50011Item);
  dialog.IntensityBox->setCurrentIndex(4);  // 8 degrees (0.30 g)
  dialog.LevelBox->setCurrentIndex(2);      // rare
  dialog.SiteBox->setCurrentIndex(3);       // III
  // Index 1 is the second group, written as group=2 in the text below.
  dialog.GroupBox->setCurrentIndex(1);
  EXPECT_EQ(dialog.TextEdit->text().toStdString(),
            "gb50011,intensity=8.5,level=rare,site=III,group=2");
  // The code's words as the fields are filled in: Table 5.1.4-1's 1.20, Tg 0.55 + 0.05 s for
  // the rare earthquake, Table 5.1.2-2's 510 cm/s².
  EXPECT_EQ(dialog.WordsLabel->text().toStdString(),
            "8度 (0.30g) 罕遇地震, III 类场地, 第二组, αmax 1.20, Tg 0.60 s, time-history PGA "
            "510 cm/s²");
  dialog.CodeBox->setCurrentIndex(TargetDialog::kAsce7Item);
  dialog.SdsEdit->setText(QStringLiteral("x"));
  dialog.accept();  // refused: stays open with the engine's message
  // The GB 50011 choice above was never accepted, so after this refusal there is still no target.
  EXPECT_EQ(dialog.Target(), nullptr);
  EXPECT_TRUE(dialog.NoteLabel->text().contains(QStringLiteral("sds")));
  dialog.SdsEdit->setText(QStringLiteral("1.2"));
  dialog.accept();
  ASSERT_NE(dialog.Target(), nullptr);
  // Only sds was typed here; sd1 and tl are the values the dialog already held.
  EXPECT_EQ(dialog.Target()->Text(), "asce7,sds=1.2,sd1=0.6,tl=8");
  // The last target chosen, shared with the suite window.
  EXPECT_EQ(LastChosenTarget(), dialog.Target());

  // Accepting the dialog directly bypasses the button's handler, so the target is handed over by
  // hand.
  window_->Target->SetTarget(dialog.Target());
  // Puts the marker at 0.5 s, the period evaluated below.
  form_->Edit1->setText(QStringLiteral("0.5"));
  Wait();
  ASSERT_TRUE(window_->Target->MarkerRatio().has_value());
  const double psa = window_->Plot->MarkerOrdinates().front().PSA;
  // The damping is the window's initial 0.05, as this test has not changed it yet. The plateau
  // ends at 0.6 / 1.2 = 0.5 s, so the target here is 1.2 g.
  const double target = dialog.Target()->Value(0.5, 0.05);
  EXPECT_EQ(*window_->Target->MarkerTarget(), target);
  // Exact equality holds because the record is in g with a factor of 1: dividing the PSA by 1
  // changes no bit.
  EXPECT_EQ(*window_->Target->MarkerRatio(), psa / target);
  EXPECT_TRUE(window_->Target->MarkerText().contains(QStringLiteral("比值 Ratio")));

  // ASCE 7 refuses another damping: nothing drawn, and the window says why.
  form_->Edit3->setText(QStringLiteral("0.03"));
  Wait();
  // The target is still set; the redraw after the new spectrum cleared the old curve before the
  // code refused the damping.
  EXPECT_EQ(window_->Target->Graph(), nullptr);
  EXPECT_TRUE(window_->Note().contains(QStringLiteral("Target not drawn")));
}

}  // namespace
}  // namespace nj
