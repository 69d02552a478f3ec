// The workbench driven on the offscreen platform: its menus, what opening a record does to the
// title, the unit and the factor, the information line, the remembered settings, and the main
// window's client area unchanged below the menu bar and the information line.
#include "ui/workbench/workbench.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "ui/spectrum/spectrum_window.h"
#include "ui/spectrum/target_overlay.h"
#include "ui/suite/suite_window.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/target_dialog.h"
#include "ui/widgets/test_files.h"

namespace nj {
namespace {

// NJ_TEST_DATA comes from the build as a string literal, joined to the slash at compile time.
QString Data(const char* name) {
  return QStringLiteral(NJ_TEST_DATA "/") + QString::fromUtf8(name);
}

// Gives each test a shown workbench with its settings and current directory in a temporary folder.
// Message boxes are caught by hooks and collected in errors_ and infos_, so a test can check their
// texts and nothing waits for a user.
class WorkbenchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the decimal point, so that the number texts expected below do not depend on the
    // machine's locale.
    SetDecimalSeparator(".");
    ASSERT_TRUE(folder_.isValid());
    previous_dir_ = QDir::currentPath();
    // Tests copy GM1.TXT under its bare name and the form opens it from the current directory, so
    // that directory has to be the temporary one. The old one is put back in TearDown.
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    previous_error_hook_ = SetErrorBoxHook(
        [this](QWidget*, const QString&, const QString& text) { errors_.push_back(text); });
    previous_info_hook_ =
        SetInfoBoxHook([this](QWidget*, const QString& title, const QString& text) {
          infos_.push_back(title + QStringLiteral("\n") + text);
        });
    // Comes last, so that the hooks and the directory are in place before the window exists.
    Start();
  }

  void TearDown() override {
    // The window goes first: while it lives it may still report through the hooks, which capture
    // this fixture.
    Stop();
    SetErrorBoxHook(std::move(previous_error_hook_));
    SetInfoBoxHook(std::move(previous_info_hook_));
    QDir::setCurrent(previous_dir_);
  }

  // A workbench on the test's own settings file, which outlives it.
  void Start() {
    // An INI file in the temporary folder keeps the user's own settings out of the tests. Calling
    // Stop and then Start reads the same file again, as a new session of the program would.
    bench_ = std::make_unique<Workbench>(
        state_, std::make_unique<QSettings>(folder_.filePath(QStringLiteral("settings.ini")),
                                            QSettings::IniFormat));
    Form1 = bench_->Form();
    bench_->show();
    // A failure here returns from Start alone; a test that calls Start itself carries on after it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bench_.get()));
  }
  void Stop() {
    // Cleared before the workbench is deleted, so the global pointer does not outlive the form it
    // points to.
    Form1 = nullptr;
    bench_.reset();
  }

  // Separators are skipped, but submenus count, since a submenu is an action in its parent menu.
  static QStringList Texts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text();
    return texts;
  }

  // Handed to the workbench by reference, so it is declared before bench_ and outlives it.
  AnalysisState state_;
  QTemporaryDir folder_;
  QString previous_dir_;
  std::unique_ptr<Workbench> bench_;
  std::vector<QString> errors_;
  std::vector<QString> infos_;
  ErrorBoxHook previous_error_hook_;
  InfoBoxHook previous_info_hook_;
};

TEST_F(WorkbenchTest, MenuEntries) {
  QStringList menus;
  for (QAction* action : bench_->MenuBar()->actions()) menus << action->text();
  EXPECT_EQ(menus, (QStringList{QString::fromUtf8("文件 File"), QString::fromUtf8("分析 Analysis"),
                                QString::fromUtf8("帮助 Help")}));
  EXPECT_EQ(Texts(bench_->FileMenu),
            (QStringList{QString::fromUtf8("打开地震波文件 Open record…"),
                         QString::fromUtf8("最近的地震波 Recent records"),
                         QString::fromUtf8("地震波信息 Record information…"),
                         QString::fromUtf8("导出 Export"), QString::fromUtf8("退出 Exit")}));
  EXPECT_EQ(bench_->OpenAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(Texts(bench_->ExportMenu), (QStringList{QString::fromUtf8("导出文本 Report as text…"),
                                                    QString::fromUtf8("导出图片 Chart as bitmap…"),
                                                    QString::fromUtf8("保存图片 Chart as PNG…")}));
  EXPECT_EQ(Texts(bench_->AnalysisMenu),
            (QStringList{QString::fromUtf8("反应谱 Response spectrum…\tCtrl+R"),
                         QString::fromUtf8("设计反应谱与选波 Design spectrum and suite…"),
                         QString::fromUtf8("地震波处理 Record processing…"),
                         QString::fromUtf8("工作单位 Working unit")}));
  EXPECT_EQ(Texts(bench_->UnitMenu), (QStringList{QString::fromUtf8("cm/s² (gal)"),
                                                  QString::fromUtf8("m/s²"), QStringLiteral("g")}));
  // The settings file is new here, so the first unit, cm/s², is the default.
  EXPECT_TRUE(bench_->UnitMenu->actions().at(0)->isChecked());
  EXPECT_EQ(Texts(bench_->HelpMenu), QStringList{QString::fromUtf8("关于 About…")});

  // The entries do what they say: the spectrum window, the design entry, the about box.
  bench_->SpectrumAction->trigger();
  ASSERT_NE(bench_->Spectrum(), nullptr);
  EXPECT_TRUE(bench_->Spectrum()->isVisible());
  // Ctrl+R is still the main window's one shortcut: not made ambiguous by the menu.
  bench_->Spectrum()->hide();
  bench_->activateWindow();
  QTest::keyClick(bench_.get(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(bench_->Spectrum()->isVisible());
  bench_->DesignSuiteAction->trigger();
  const auto suites = bench_->findChildren<SuiteWindow*>();
  ASSERT_EQ(suites.size(), 1);
  EXPECT_TRUE(suites.front()->isVisible());
  bench_->DesignSuiteAction->trigger();  // raised, not opened twice
  EXPECT_EQ(bench_->findChildren<SuiteWindow*>().size(), 1);
  bench_->AboutAction->trigger();
  ASSERT_EQ(infos_.size(), 1u);
  EXPECT_TRUE(infos_[0].contains(QStringLiteral("PEER NGA (.AT2)"))) << infos_[0].toStdString();
  EXPECT_TRUE(infos_[0].contains(QStringLiteral("K-NET"))) << infos_[0].toStdString();
  EXPECT_TRUE(errors_.empty());
}

TEST_F(WorkbenchTest, OpeningARecordSetsTheTitleTheUnitAndTheFactor) {
  const QString caption =
      QString::fromUtf8("Nigam-Jennings Method 精确解方法（SDOF Elastic Vibration）");
  EXPECT_EQ(bench_->windowTitle(), caption);
  // The factor converts the record's unit to the working one: g to cm/s² is 980.665, and cm/s² to
  // m/s² is 0.01. The titles are beginnings, compared with startsWith, so the K-NET rows can stop
  // at the bracket.
  const struct Case {
    AccelerationUnit working;
    const char* record;
    const char* factor;
    const char* title;
    const char* unit;
  } cases[] = {
      {AccelerationUnit::kCentimetrePerSecondSquared, "records/peer_west2.AT2", "980.665",
       " — peer_west2.AT2 (Loma Prieta, 10/18/1989, Gilroy Array #6, 67)", "g → cm/s²"},
      {AccelerationUnit::kMetrePerSecondSquared, "records/peer_west2.AT2", "9.80665",
       " — peer_west2.AT2 (Loma Prieta, 10/18/1989, Gilroy Array #6, 67)", "g → m/s²"},
      {AccelerationUnit::kG, "records/peer_west2.AT2", "1",
       " — peer_west2.AT2 (Loma Prieta, 10/18/1989, Gilroy Array #6, 67)", "Unit: g (×1)"},
      {AccelerationUnit::kCentimetrePerSecondSquared, "records/knet.NS", "1", " — knet.NS (",
       "Unit: cm/s² (×1)"},
      {AccelerationUnit::kMetrePerSecondSquared, "records/knet.NS", "0.01", " — knet.NS (",
       "cm/s² → m/s² (×0.01)"},
  };
  for (const Case& c : cases) {
    // The unit is chosen before opening, as this case is about the factor that opening fills in.
    bench_->SetWorkingUnit(c.working);
    // 1000 is none of the expected factors, so a match below shows that opening the record wrote
    // the field and not that an earlier case left it there.
    bench_->Form()->Edit9->setText(QStringLiteral("1000"));
    bench_->OpenRecord(Data(c.record));
    ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
    EXPECT_EQ(bench_->Form()->Edit9->text(), QString::fromUtf8(c.factor)) << c.record;
    EXPECT_TRUE(bench_->windowTitle().startsWith(caption + QString::fromUtf8(c.title)))
        << bench_->windowTitle().toStdString();
    EXPECT_TRUE(bench_->Info()->FullText().contains(QString::fromUtf8(c.unit)))
        << bench_->Info()->FullText().toStdString();
  }
  // The extremes are in the working unit: 0.1234567 g is 121.069... cm/s².
  bench_->SetWorkingUnit(AccelerationUnit::kCentimetrePerSecondSquared);
  bench_->OpenRecord(Data("records/peer_west2.AT2"));
  // 0.1234567 × 980.665 = 121.0697, which reads 121.070 with three decimals.
  EXPECT_EQ(bench_->Form()->Edit8->text(), QStringLiteral("121.070"));
  EXPECT_TRUE(bench_->Info()->FullText().contains(
      QString::fromUtf8("峰值 Peaks: 位移 Disp cm, 速度 Vel cm/s, 加速度 Acc cm/s²")));

  // GM1.TXT through the button: its unit is unknown, the factor stays the field's.
  ASSERT_TRUE(QFile::copy(Data("window/four_samples.txt"), QStringLiteral("GM1.TXT")));
  // Typed anew because the record before left 980.665 here; with the unit unknown, opening must
  // leave the 1000 alone.
  bench_->Form()->Edit9->setText(QStringLiteral("1000"));
  QTest::mouseClick(bench_->Form()->Button2, Qt::LeftButton);
  EXPECT_EQ(bench_->Form()->Edit9->text(), QStringLiteral("1000"));
  EXPECT_EQ(bench_->windowTitle(), caption + QStringLiteral(" — GM1.TXT"));
  EXPECT_TRUE(bench_->Info()->FullText().contains(
      QString::fromUtf8("未知 unknown (放大系数 factor ×1000)")));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(WorkbenchTest, TheWorkingUnitAndTheRecentRecordsAreRemembered) {
  EXPECT_EQ(bench_->WorkingUnit(), AccelerationUnit::kCentimetrePerSecondSquared);
  // The third entry is g, which differs from the default, so finding it after the restart shows
  // that it was saved.
  bench_->UnitMenu->actions().at(2)->trigger();
  bench_->OpenRecord(Data("records/knet.NS"));
  bench_->OpenRecord(Data("records/peer_west2.AT2"));
  // Opening the first record again should move it to the front without a second entry, hence two
  // paths are expected and not three.
  bench_->OpenRecord(Data("records/knet.NS"));
  // Destroying the workbench destroys its QSettings, which writes pending changes to the file;
  // Start then reads them back.
  Stop();
  Start();
  EXPECT_EQ(bench_->WorkingUnit(), AccelerationUnit::kG);
  EXPECT_TRUE(bench_->UnitMenu->actions().at(2)->isChecked());
  EXPECT_EQ(bench_->RecentRecords(),
            (QStringList{QFileInfo(Data("records/knet.NS")).absoluteFilePath(),
                         QFileInfo(Data("records/peer_west2.AT2")).absoluteFilePath()}));
  // The recent entry opens its record (a g record worked in g: factor 1).
  bench_->RecentMenu->actions().at(1)->trigger();
  // The second entry is the PEER record, because knet.NS was opened last and stands first.
  EXPECT_EQ(bench_->Form()->Summary()->path,
            QFileInfo(Data("records/peer_west2.AT2")).absoluteFilePath().toStdString());
  EXPECT_EQ(bench_->Form()->Edit9->text(), QStringLiteral("1"));
  // The information box lists what the file states.
  bench_->RecordInfoAction->trigger();
  ASSERT_EQ(infos_.size(), 1u);
  EXPECT_TRUE(infos_[0].contains(QString::fromUtf8("地震 Event: Loma Prieta")))
      << infos_[0].toStdString();
  EXPECT_TRUE(errors_.empty());
}

TEST_F(WorkbenchTest, ADtTheFileDoesNotStateOrContradictsIsShownAsSuch) {
  // setText does not emit textEdited, so this 0.02 is in the field without being remembered for
  // any record.
  bench_->Form()->Edit2->setText(QStringLiteral("0.02"));
  bench_->OpenRecord(Data("window/four_samples.txt"));
  ASSERT_TRUE(errors_.empty());
  EXPECT_TRUE(bench_->Info()->FullText().contains(QString::fromUtf8(
      "dt = 0.02 s (文件未给出 dt, 使用时间间隔字段 the file states no dt: the field's is used)")))
      << bench_->Info()->FullText().toStdString();
  // RecordShown puts the focus in the field and selects its text when the dt needs checking, so
  // that typing replaces it.
  EXPECT_EQ(QApplication::focusWidget(), bench_->Form()->Edit2);
  EXPECT_EQ(bench_->Form()->Edit2->selectedText(), QStringLiteral("0.02"));

  bench_->OpenRecord(Data("records/peer_west2.AT2"));
  EXPECT_TRUE(
      bench_->Info()->FullText().contains(QString::fromUtf8("dt = 0.005 s (文件 from the file)")));
  // The title and information line follow the field at once through textChanged, with no need to
  // open the record again.
  bench_->Form()->Edit2->setText(QStringLiteral("0.01"));
  EXPECT_TRUE(bench_->Info()->FullText().contains(QString::fromUtf8(
      "dt = 0.01 s ≠ 文件 file dt = 0.005 s (输入值与文件不符 the typed dt contradicts the file)")))
      << bench_->Info()->FullText().toStdString();
}

// Answers the target dialog that `button` opens: `fill` sets its fields, then OK (or, with
// `remove`, 移除 Remove).
void ChooseInDialog(QPushButton* button, const std::function<void(TargetDialog&)>& fill,
                    bool remove = false) {
  // Stays false if no dialog comes up, so the check at the end catches a button that does nothing.
  bool answered = false;
  // Scheduled before the click, because the click does not return while the modal dialog is open:
  // the timer fires inside the dialog's own event loop and fills it in there.
  QTimer::singleShot(0, button, [&] {
    auto* dialog = qobject_cast<TargetDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    answered = true;
    fill(*dialog);
    if (remove)
      dialog->RemoveButton->click();
    else
      dialog->accept();
    if (dialog->isVisible()) dialog->reject();  // a text refused: not left open
  });
  button->click();
  EXPECT_TRUE(answered);
}

// The spectrum window and the suite window share the target last chosen in either, through the
// workbench; neither knows the other.
TEST_F(WorkbenchTest, TheLastTargetChosenIsSharedBothWays) {
  bench_->SpectrumAction->trigger();
  SpectrumWindow* spectrum = bench_->Spectrum();
  ASSERT_NE(spectrum, nullptr);
  ChooseInDialog(spectrum->Target->Button, [](TargetDialog& dialog) {
    dialog.CodeBox->setCurrentIndex(TargetDialog::kAsce7Item);
    // SDS alone is typed; the sd1=0.6 and tl=8 expected in the text below are what the dialog
    // holds in fields left untouched.
    dialog.SdsEdit->setText(QStringLiteral("1.2"));
  });
  ASSERT_NE(spectrum->Target->Target(), nullptr);
  EXPECT_EQ(spectrum->Target->Target()->Text(), "asce7,sds=1.2,sd1=0.6,tl=8");

  // The suite window opened afterwards takes it.
  bench_->DesignSuiteAction->trigger();
  const auto suites = bench_->findChildren<SuiteWindow*>();
  ASSERT_EQ(suites.size(), 1);
  SuiteWindow* suite = suites.front();
  ASSERT_NE(suite->Target(), nullptr);
  EXPECT_EQ(suite->Target()->Text(), "asce7,sds=1.2,sd1=0.6,tl=8");

  // One chosen in the suite window is drawn in the spectrum window.
  ChooseInDialog(suite->TargetButton, [](TargetDialog& dialog) {
    // The boxes are set by position, so these numbers depend on the order of the dialog's entries:
    // index 4 gives intensity=8.5, index 3 site=III and index 1 group=2.
    dialog.CodeBox->setCurrentIndex(TargetDialog::kGb50011Item);
    dialog.IntensityBox->setCurrentIndex(4);  // 8 degrees (0.30 g)
    dialog.LevelBox->setCurrentIndex(2);      // rare
    dialog.SiteBox->setCurrentIndex(3);       // III
    dialog.GroupBox->setCurrentIndex(1);
  });
  ASSERT_NE(suite->Target(), nullptr);
  EXPECT_EQ(suite->Target()->Text(), "gb50011,intensity=8.5,level=rare,site=III,group=2");
  // Compares pointers: both windows and the share hold the same target object, not equal copies.
  EXPECT_EQ(spectrum->Target->Target(), suite->Target());
  EXPECT_EQ(bench_->Targets().Target(), suite->Target());

  // Removing the spectrum window's target is its own: the suite keeps the one chosen.
  ChooseInDialog(
      spectrum->Target->Button, [](TargetDialog&) {}, true);
  EXPECT_EQ(spectrum->Target->Target(), nullptr);
  ASSERT_NE(suite->Target(), nullptr);
  EXPECT_EQ(suite->Target()->Text(), "gb50011,intensity=8.5,level=rare,site=III,group=2");
  EXPECT_TRUE(errors_.empty());
}

// The suite's records are offered to the spectrum window's overlay, each at its own time step
// and brought into the working unit: a g record overlaid on a cm/s² view is the engine's
// spectrum of its samples times 980.665 at its 0.01 s, beside the record shown at 0.02 s.
TEST_F(WorkbenchTest, TheSuitesRecordsAreOfferedToTheSpectrumOverlay) {
  // The sign is plus when (i + shift) % 7 is below 3, and the size cycles through 0.0625, 0.125
  // and 0.25. With shift 0 the samples start 0.0625, 0.125, 0.25, -0.0625; another shift gives a
  // different record.
  auto samples = [](int count, int shift) {
    // Powers of two, so that their values in cm/s² are exact products.
    std::vector<double> a(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) a[i] = ((i + shift) % 7 < 3 ? 1 : -1) * 0.0625 * (1 << (i % 3));
    return a;
  };
  const QString shown = folder_.filePath(QStringLiteral("shown.AT2"));
  const QString r1 = folder_.filePath(QStringLiteral("r1.AT2"));
  const QString r2 = folder_.filePath(QStringLiteral("r2.AT2"));
  // The record shown has a step of 0.02 s and the suite's have 0.01 s, so a spectrum computed with
  // the wrong record's step would not match.
  test::WritePeerFile(shown, samples(700, 0), 0.02);
  test::WritePeerFile(r1, samples(900, 1), 0.01);
  test::WritePeerFile(r2, samples(800, 2), 0.01);
  bench_->SetWorkingUnit(AccelerationUnit::kCentimetrePerSecondSquared);
  bench_->OpenRecord(shown);

  bench_->DesignSuiteAction->trigger();
  SuiteWindow* suite = bench_->findChild<SuiteWindow*>();
  ASSERT_NE(suite, nullptr);
  suite->SetTarget(std::make_shared<const TargetSpectrum>(
      TargetSpectrum::Parse("gb50011,intensity=8,level=frequent,site=II,group=1")));
  suite->PeriodsEdit->setText(QStringLiteral("1.0 0.5"));
  suite->AddRecords({r1, r2});
  // Reading has to be over before the spectrum window is made: this test covers the records handed
  // over by the factory, not those arriving later through RecordsRead.
  suite->WaitForFinished();
  QApplication::processEvents();

  // The spectrum window made afterwards gets them too.
  bench_->SpectrumAction->trigger();
  SpectrumWindow* spectrum = bench_->Spectrum();
  ASSERT_NE(spectrum, nullptr);
  // Events are processed before Busy is first asked, since the work may be started by an event
  // still in the queue. The last pass delivers what was posted as the work ended.
  auto settle = [&] {
    do {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    } while (spectrum->Busy());
    QApplication::processEvents();
  };
  settle();
  // Both records are offered, in the order they were added; SetOverlaid then picks r2 alone.
  EXPECT_EQ(spectrum->OfferedPaths(),
            (std::vector<std::string>{r1.toStdString(), r2.toStdString()}));
  spectrum->SetOverlaid({r2.toStdString()});
  settle();
  std::vector<double> cm = samples(800, 2);
  for (double& a : cm) a *= 980.665;
  // The step is r2's own. The 200 periods and the damping have to be those the spectrum window
  // uses, as the curves are compared point by point.
  SpectrumOptions options;
  options.dt = 0.01;
  options.periods = LogSpacedPeriods(0.01, 10, 200);
  options.dampings = {0.05};
  const Spectrum expected = ComputeSpectrum(cm, options);
  QCPGraph* other = spectrum->Plot->OtherCurve(0, 0);
  ASSERT_NE(other, nullptr);
  std::vector<double> values;
  for (auto it = other->data()->constBegin(); it != other->data()->constEnd(); ++it)
    values.push_back(it->value);
  ASSERT_EQ(values.size(), 200u);
  // Compared exactly, without a tolerance: multiplying 980.665 by a power of two changes just the
  // exponent, so the order of the conversion steps cannot bring in a rounding difference.
  for (std::size_t p = 0; p < 200; ++p) ASSERT_EQ(values[p], expected.At(0, p).PSA) << p;
  EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_[0].toStdString());
}

TEST_F(WorkbenchTest, TheClientAreaIsTheSpecifiedWindowPixelForPixel) {
  // Both images are brought to the same format, so that the pixel values compared below differ in
  // colour alone and not in how they are stored.
  const QImage expected =
      QImage(Data("window/main_client_area.png")).convertToFormat(QImage::Format_RGB32);
  // QImage is null when the file cannot be read; without this check the loops would run over no
  // pixels and the test would pass.
  ASSERT_FALSE(expected.isNull());
  ASSERT_TRUE(QFile::copy(QStringLiteral(NJ_TEST_DATA "/../../examples/GM1.TXT"),
                          QStringLiteral("GM1.TXT")));
  const int top = bench_->ClientTop();
  EXPECT_GT(top, Workbench::kInfoLineHeight);
  // The window is taller than the client area by exactly the menu bar and the information line,
  // and no wider.
  EXPECT_EQ(bench_->size(), QSize(825, top + 659));
  EXPECT_EQ(bench_->Form()->geometry(), QRect(0, top, 825, 659));
  LoadFormatSettingsFromEnvironment();
  bench_->Form()->Button2Click();
  bench_->Form()->Button1Click();
  QApplication::processEvents();
  const QImage whole = bench_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(whole.size(), QSize(825, top + 659));
  // Cuts off the rows above the client area, whose height depends on the menu bar's font and
  // style.
  const QImage client = whole.copy(0, top, 825, 659);
  // Counts differing pixels instead of stopping at the first, so a failure tells how far apart the
  // images are.
  int differing = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (client.pixel(x, y) != expected.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
  // Saved in the system's temporary folder because the fixture's own folder is deleted when the
  // test ends.
  if (differing) client.save(QDir::temp().filePath(QStringLiteral("workbench_client_shown.png")));
}

}  // namespace
}  // namespace nj
