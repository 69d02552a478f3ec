// The main window driven as a user would: keys and clicks through QTest on the offscreen
// platform, records imported from a temporary working directory, dialogs and error boxes
// answered by hooks.
#include "ui/main_window/unit1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/analysis_state.h"
#include "platform/error.h"
#include "platform/format_settings.h"
#include "presentation/text_export.h"
#include "qtfont/qt_font_backend.h"
#include "testing/test_support.h"
#include "ui/main_window/main_window_fixture_test.h"
#include "ui/widgets/dialogs.h"

namespace nj {
namespace {

// The chart's size gives the grabbed area, the size of the reference drawing and the row length
// used to find a pixel: pixel (x, y) is at index y * kImageWidth + x.
constexpr int kImageWidth = kChartWidth;
constexpr int kImageHeight = kChartHeight;
constexpr std::uint32_t kRgb = 0xFFFFFF;  // the colour bits of a pixel; the top byte is unused

using test::ReadFile;

// Fixture for the tests below: it adds a scripted save dialog to the base fixture, which supplies
// the window, its state, the recorded errors and the working directory. While a test runs, each
// save dialog is answered at once with dialog_answer_ and its settings are kept in dialogs_, so a
// test sets the answer before it clicks and reads the request afterwards.
class WindowTest : public test::MainWindowTest {
 protected:
  void SetUp() override {
    // The hook captures this fixture, so it must not outlive it; the hook it replaces is kept for
    // TearDown to put back.
    previous_dialog_hook_ = SetSaveDialogHook([this](QWidget*, const SaveDialogSettings& s) {
      dialogs_.push_back(s);
      // An empty answer, which is also the initial one, stands for a cancelled dialog.
      return dialog_answer_;
    });
    MainWindowTest::SetUp();
  }

  void TearDown() override {
    // The reverse order of SetUp: the base fixture is taken down while the hook is still in place,
    // and only then does the earlier hook return.
    MainWindowTest::TearDown();
    SetSaveDialogHook(std::move(previous_dialog_hook_));
  }

  // Copies a fixture into the working directory as GM1.TXT.
  void UseRecord(const char* fixture) {
    // QFile::copy refuses to overwrite, so a record left by an earlier call in the same test has
    // to go first. The result is ignored because there may be no such file yet.
    QFile::remove(QStringLiteral("GM1.TXT"));
    // A failed ASSERT in a helper leaves only the helper; the calling test runs on and then fails
    // at its own checks.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NJ_TEST_DATA "/window/") + QString::fromUtf8(fixture),
                            QStringLiteral("GM1.TXT")));
  }

  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // The user picks an item of the selector with the arrow keys, one step at a time.
  void ChooseSeries(int index) {
    QComboBox* box = window_->ComboBox1;
    // Every item passed on the way is selected too, so going from 0 to 2 also chooses item 1, and
    // a command that fails would report one error per step. The index must be one of the
    // selector's items: the loop ends only on reaching it, and an index past the last item would
    // keep it pressing keys forever.
    while (box->currentIndex() != index)
      QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  }

  // What the window shows inside the chart panel's frame.
  QImage ShownChart() {
    // Panel1 is a direct child of the window, so its geometry is already in window coordinates.
    // The offset of (1, 1) steps over the one-pixel frame: the panel at (261, 38) gives an area
    // starting at (262, 39).
    const QRect area(window_->Panel1->geometry().topLeft() + QPoint(1, 1),
                     QSize(kImageWidth, kImageHeight));
    return window_->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The chart of KI drawn afresh from the current state, for comparison.
  std::vector<std::uint32_t> ReferenceChart(std::int32_t KI) {
    // A font backend and picture of its own keep this drawing apart from the window's. It reads
    // state_ at the moment of the call, so after a new analysis it shows the new response even if
    // the window still shows the old one. KI counts from 1, while the selector's items count from
    // 0.
    QtFontBackend font;
    ChartPicture picture(font);
    DRAW_IMAGE(picture, kImageWidth, kImageHeight, state_, KI);
    return std::vector<std::uint32_t>(picture.Pixels(),
                                      picture.Pixels() + kImageWidth * kImageHeight);
  }

  std::vector<std::uint32_t> WindowPicture() {
    const ChartPicture& picture = window_->Picture();
    // Before the first drawing there are no pixels to copy, and an empty vector is returned.
    // Otherwise the result is a copy, which stays as it was when the window draws again; tests
    // rely on this to compare before and after.
    if (!picture.Exists()) return {};
    return std::vector<std::uint32_t>(picture.Pixels(),
                                      picture.Pixels() + picture.Width() * picture.Height());
  }

  // The absolute form of the name, as the error for a missing record shows it.
  std::string RecordPath() { return (std::filesystem::current_path() / "GM1.TXT").string(); }

  std::vector<SaveDialogSettings> dialogs_;
  QString dialog_answer_;
  SaveDialogHook previous_dialog_hook_;
};

// Checks a new window before any command has run: fonts, starting texts, an empty memo and report,
// no chart, and the status bar's panels.
TEST_F(WindowTest, StartsWithItsStatedContents) {
  TForm1& w = *window_;
  EXPECT_EQ(w.windowTitle(),
            QString::fromUtf8("Nigam-Jennings Method 精确解方法（SDOF Elastic Vibration）"));
  EXPECT_EQ(w.size(), QSize(825, 659));
  EXPECT_EQ(w.font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(w.font().pixelSize(), 11);
  EXPECT_EQ(w.palette().color(QPalette::Window), w.palette().color(QPalette::Button));
  const Field fields[] = {Field::Edit1, Field::Edit2,  Field::Edit3, Field::Edit9,
                          Field::Edit4, Field::Edit10, Field::Edit8, Field::Edit7,
                          Field::Edit5, Field::Edit11, Field::Edit6};
  for (const Field field : fields) {
    QLineEdit* const edit = w.EditFor(field);
    const std::string_view text = StartingText(field);
    EXPECT_EQ(edit->text().toStdString(), text) << edit->objectName().toStdString();
    EXPECT_FALSE(edit->isReadOnly());
    // Without a validator the fields accept any typing; a bad number comes to light only when a
    // command converts the text.
    EXPECT_EQ(edit->validator(), nullptr);
  }
  EXPECT_EQ(w.Memo1->LineCount(), 0);
  EXPECT_EQ(w.Memo1->font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(w.Memo1->font().pixelSize(), 11);
  EXPECT_EQ(w.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(w.Report().Empty());

  ASSERT_EQ(w.ComboBox1->count(), 4);
  const char* const items[] = {"地震波加速度时程", "位移响应时程", "速度响应时程",
                               "加速度响应时程"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w.ComboBox1->itemText(i), QString::fromUtf8(items[i]));
  EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox1->currentText(), QString::fromUtf8(items[0]));
  EXPECT_FALSE(w.ComboBox1->isEditable());

  EXPECT_FALSE(w.Picture().Exists());
  const QImage chart = ShownChart();
  const QRgb panel = w.Panel1->palette().color(QPalette::Window).rgb();
  // With no picture yet, the panel's own background must show through. Every seventh pixel in both
  // directions is sampled, and the ASSERT stops at the first difference instead of reporting
  // thousands.
  for (int y = 0; y < chart.height(); y += 7)
    for (int x = 0; x < chart.width(); x += 7) ASSERT_EQ(chart.pixel(x, y), panel) << x << "," << y;

  ASSERT_EQ(w.StatusBar1->PanelCount(), 3);
  EXPECT_EQ(w.StatusBar1->PanelText(0), QStringLiteral("Website"));
  EXPECT_EQ(w.StatusBar1->PanelText(1), QStringLiteral("nj-sdof.example"));
  EXPECT_EQ(w.StatusBar1->PanelText(2), QString::fromUtf8("结构动力学 by Kelvane"));
  // The bar is 19 high and sits on the bottom edge: 659 - 19 = 640. The last panel takes what the
  // two of 100 leave: 825 - 200 = 625.
  EXPECT_EQ(w.StatusBar1->geometry(), QRect(0, 640, 825, 19));
  EXPECT_EQ(w.StatusBar1->PanelGeometry(0), QRect(0, 0, 100, 19));
  EXPECT_EQ(w.StatusBar1->PanelGeometry(1), QRect(100, 0, 100, 19));
  EXPECT_EQ(w.StatusBar1->PanelGeometry(2), QRect(200, 0, 625, 19));
  EXPECT_TRUE(w.StatusBar1->Grip()->isVisible());
  // QRect::right() and bottom() name the last pixel inside, so 824 and 18 put the grip flush in
  // the corner of a bar of 825 by 19.
  EXPECT_EQ(w.StatusBar1->Grip()->geometry().right(), 824);
  EXPECT_EQ(w.StatusBar1->Grip()->geometry().bottom(), 18);
}

// Compares each control's parent, rectangle and caption with a table, so moving or renaming a
// control means changing its row here as well.
TEST_F(WindowTest, ControlsSitAtTheirPlacesWithTheirCaptions) {
  TForm1& w = *window_;
  struct Place {
    QWidget* control;
    QWidget* parent;
    // Relative to the parent, not the window: Edit1 at (111, 27) in GroupBox1 at (8, 8) lies at
    // (119, 35) in the window.
    QRect rect;
    const char* text;  // caption, or nullptr for a control without one
  };
  // Captions are compared exactly, including the trailing space in Label6's. Image1 fills Panel1
  // up to the frame: 533 - 2 = 531 wide and 301 - 2 = 299 high.
  const Place places[] = {
      {w.GroupBox1, &w, {8, 8, 241, 137}, "单自由度体系参数"},
      {w.Label1, w.GroupBox1, {16, 32, 80, 14}, "结构周期T(sec)"},
      {w.Edit1, w.GroupBox1, {111, 27, 112, 22}, nullptr},
      {w.Label2, w.GroupBox1, {16, 56, 86, 14}, "时间间隔 dt(sec)"},
      {w.Edit2, w.GroupBox1, {111, 51, 112, 22}, nullptr},
      {w.Label3, w.GroupBox1, {16, 80, 80, 14}, "阻尼比 Damping"},
      {w.Edit3, w.GroupBox1, {111, 75, 112, 22}, nullptr},
      {w.Label10, w.GroupBox1, {16, 108, 84, 14}, "地震波放大系数"},
      {w.Edit9, w.GroupBox1, {111, 103, 112, 22}, nullptr},
      {w.GroupBox2, &w, {8, 151, 241, 142}, "地震波参数"},
      {w.Label4, w.GroupBox2, {16, 32, 91, 14}, "总时间步数 Nstep"},
      {w.Edit4, w.GroupBox2, {111, 27, 112, 22}, nullptr},
      {w.Label11, w.GroupBox2, {16, 59, 86, 14}, "地震波持时(sec)"},
      {w.Edit10, w.GroupBox2, {111, 54, 112, 22}, nullptr},
      {w.Label8, w.GroupBox2, {16, 87, 74, 14}, "最大正值 MAX"},
      {w.Edit8, w.GroupBox2, {111, 82, 112, 22}, nullptr},
      {w.Label7, w.GroupBox2, {16, 111, 68, 14}, "最大负值 MIN"},
      {w.Edit7, w.GroupBox2, {111, 106, 112, 22}, nullptr},
      {w.GroupBox3, &w, {8, 299, 241, 110}, "计算结果摘要"},
      {w.Label6, w.GroupBox3, {16, 32, 51, 14}, "位移峰值 "},
      {w.Edit5, w.GroupBox3, {111, 27, 112, 22}, nullptr},
      {w.Label14, w.GroupBox3, {15, 58, 48, 14}, "速度峰值"},
      {w.Edit11, w.GroupBox3, {111, 53, 112, 22}, nullptr},
      {w.Label9, w.GroupBox3, {16, 82, 60, 14}, "加速度峰值"},
      {w.Edit6, w.GroupBox3, {111, 79, 112, 22}, nullptr},
      {w.Label5, &w, {8, 415, 169, 14}, "说明： 基于 Nigam-Jennings 方法"},
      {w.Label12, &w, {261, 19, 48, 14}, "显示内容"},
      {w.ComboBox1, &w, {320, 11, 137, 22}, nullptr},
      {w.Panel1, &w, {261, 38, 533, 301}, nullptr},
      {w.Image1, w.Panel1, {1, 1, 531, 299}, nullptr},
      {w.Button5, &w, {718, 345, 75, 25}, "导出图片"},
      {w.Label13, &w, {262, 356, 48, 14}, "显示报告"},
      {w.Memo1, &w, {262, 376, 531, 217}, nullptr},
      {w.Button2, &w, {557, 599, 75, 25}, "导入地震波"},
      {w.Button1, &w, {638, 599, 75, 25}, "分析计算"},
      {w.Button4, &w, {719, 599, 75, 25}, "导出文本"},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.text ? place.text : "");
    EXPECT_EQ(place.control->parentWidget(), place.parent);
    EXPECT_EQ(place.control->geometry(), place.rect);
    if (!place.text) continue;
    const QString text = QString::fromUtf8(place.text);
    // The caption has a different getter in each control type, so the row's control is tried as a
    // label, a group box and a button; at most one of the casts succeeds.
    if (auto* label = qobject_cast<QLabel*>(place.control)) {
      EXPECT_EQ(label->text(), text);
    }
    if (auto* box = qobject_cast<QGroupBox*>(place.control)) {
      EXPECT_EQ(box->title(), text);
    }
    if (auto* button = qobject_cast<QPushButton*>(place.control)) {
      EXPECT_EQ(button->text(), text);
      EXPECT_FALSE(button->isDefault());
      EXPECT_FALSE(button->autoDefault());
    }
  }
  EXPECT_EQ(w.Panel1->frameShape(), QFrame::Panel);
  EXPECT_EQ(w.Panel1->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(w.Panel1->lineWidth(), 1);
}

TEST_F(WindowTest, EditFieldsTakeTextsOfAnyLength) {
  // Far beyond QLineEdit's own default limit of 32767 characters.
  const QString pasted(100000, QLatin1Char('7'));
  for (QLineEdit* edit : {window_->Edit1, window_->Edit9, window_->Edit4, window_->Edit6}) {
    edit->clear();
    edit->insert(pasted);  // what a paste does
    EXPECT_EQ(edit->text().size(), pasted.size());
    edit->setText(pasted + pasted);
    EXPECT_EQ(edit->text().size(), 2 * pasted.size());
  }
  // The command reads the whole text; the box shows its head and tail and counts the rest.
  UseRecord("three_lines.txt");
  // The field now holds 100001 characters. The message keeps the first 200 and the last 60 (59
  // sevens and the x), which leaves 100001 - 260 = 99741 for the count in the middle.
  window_->Edit2->setText(pasted + QLatin1Char('x'));
  Click(window_->Button2);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].text, QLatin1Char('\'') + pasted.left(200) +
                                 QStringLiteral(" [... 99741 characters ...] ") + pasted.left(59) +
                                 QStringLiteral("x' is not a valid floating point value."));
}

// Uses a window of its own instead of the fixture's, so that the focus seen is the one the window
// opens with. The state is declared first and is therefore destroyed after the window that refers
// to it.
TEST(WindowStartTest, OpensWithTheMemoFocusedAndTabGoesOnToButton1) {
  AnalysisState state;
  TForm1 window(state);
  window.show();
  QApplication::setActiveWindow(&window);
  // The application has no focus widget until one of its windows is active, so the checks have to
  // wait for the activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(QApplication::focusWidget(), window.Memo1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window.Button1);
}

// Walks the whole tab cycle with real key presses, each sent to whichever control has the focus at
// that moment.
TEST_F(WindowTest, TabVisitsTheControlsInTheirOrderAndSelectsTheEditText) {
  TForm1& w = *window_;
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const std::vector<QWidget*> order = {
      w.Memo1, w.Button1, w.Button2,   w.Edit1,   w.Edit2,   w.Edit3, w.Edit9, w.Edit4, w.Edit7,
      w.Edit8, w.Edit10,  w.ComboBox1, w.Button4, w.Button5, w.Edit5, w.Edit6, w.Edit11};
  w.Memo1->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), w.Memo1);
  // The order is a ring: with 17 controls, step 17 expects order[17 % 17], which is the memo
  // again.
  for (std::size_t i = 1; i <= order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* expected = order[i % order.size()];
    ASSERT_EQ(QApplication::focusWidget(), expected) << "step " << i;
    // An edit reached by Tab has its whole text selected, so typing replaces it. For an empty
    // field both sides are empty and the check holds trivially.
    if (auto* edit = qobject_cast<QLineEdit*>(expected)) {
      EXPECT_EQ(edit->selectedText(), edit->text()) << "step " << i;
    }
  }
}

TEST_F(WindowTest, ImportShowsTheRecordStatisticsAndItsChart) {
  UseRecord("three_lines.txt");
  // Whatever the user typed into an output field is simply replaced.
  QTest::keyClicks(window_->Edit4, QStringLiteral("typed"));
  Click(window_->Button2);
  ASSERT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
  EXPECT_EQ(window_->Edit8->text(), QStringLiteral("100.000"));
  EXPECT_EQ(window_->Edit7->text(), QStringLiteral("-250.000"));
  EXPECT_EQ(window_->Edit4->text(), QStringLiteral("3"));
  EXPECT_EQ(window_->Edit10->text(), QStringLiteral("0.060"));
  EXPECT_EQ(window_->Memo1->LineCount(), 0);
  EXPECT_EQ(window_->ComboBox1->currentIndex(), 0);
  ASSERT_TRUE(window_->Picture().Exists());
  EXPECT_EQ(WindowPicture(), ReferenceChart(1));

  // The window shows the picture one to one.
  QTest::qWait(0);
  const QImage shown = ShownChart();
  const std::vector<std::uint32_t> picture = WindowPicture();
  // Only the colour bits are compared, because the grabbed image and the picture may differ in the
  // unused top byte.
  for (int y = 0; y < kImageHeight; ++y)
    for (int x = 0; x < kImageWidth; ++x)
      ASSERT_EQ(shown.pixel(x, y) & kRgb, picture[y * kImageWidth + x] & kRgb) << x << "," << y;
}

// Follows one record through two different periods and back, checking that an analysis renews the
// peaks and the report but leaves the picture and the selector alone.
TEST_F(WindowTest, AnalysisShowsThePeaksAndTheReportAndLeavesTheChart) {
  UseRecord("four_samples.txt");
  Click(window_->Button2);
  const std::vector<std::uint32_t> record_chart = WindowPicture();
  Click(window_->Button1);
  ASSERT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
  EXPECT_EQ(window_->Edit5->text(), QStringLiteral("0.191"));
  EXPECT_EQ(window_->Edit11->text(), QStringLiteral("4.449"));
  EXPECT_EQ(window_->Edit6->text(), QStringLiteral("3.302"));
  EXPECT_EQ(window_->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(WindowPicture(), record_chart);
  // Also with another history on show: the analysis draws nothing.
  window_->Edit1->setText(QStringLiteral("0.5"));
  // This draws the velocity of the first analysis: the new period in Edit1 has no effect until
  // Button1 is clicked. After that click the state holds the response for 0.5, so a fresh drawing
  // of history 3 must differ from the picture still on show.
  ChooseSeries(2);
  const std::vector<std::uint32_t> velocity_chart = WindowPicture();
  Click(window_->Button1);
  EXPECT_EQ(window_->ComboBox1->currentIndex(), 2);
  EXPECT_EQ(WindowPicture(), velocity_chart);
  EXPECT_NE(WindowPicture(), ReferenceChart(3));  // the new response is not drawn
  // Back to the period 1.9264, so that the report checked next is made with it.
  window_->Edit1->setText(QStringLiteral("1.9264"));
  Click(window_->Button1);

  const LineList& report = window_->Report();
  // Three heading lines (rule, column titles, rule) and one line for each of the four samples.
  ASSERT_EQ(report.Count(), 3u + 4u);
  const QString rule(51, QLatin1Char('-'));
  EXPECT_EQ(window_->Memo1->LineText(0), rule);
  EXPECT_EQ(window_->Memo1->LineText(1),
            QStringLiteral("      TIME        GM      DISP       VEL       ACC"));
  EXPECT_EQ(window_->Memo1->LineText(2), rule);
  const char* const gm_column[] = {"  100.0000", "  200.0000", "  -50.0000", "    0.0000"};
  // The columns are ten characters wide, so mid(10, 10) cuts out the second one, GM. The expected
  // texts include the leading blanks that fill the width.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window_->Memo1->LineText(3 + i).mid(10, 10), gm_column[i]);
  // The memo must show the report's lines exactly, joined by single line feeds and decoded as
  // UTF-8.
  QStringList lines;
  for (std::size_t i = 0; i < report.Count(); ++i)
    lines << QString::fromUtf8(report[i].data(), static_cast<qsizetype>(report[i].size()));
  EXPECT_EQ(window_->Memo1->PlainText(), lines.join(QLatin1Char('\n')));

  // A second analysis replaces the report rather than adding to it.
  Click(window_->Button1);
  // Still 3 + 4 lines; had the report been appended to, there would be 14.
  EXPECT_EQ(window_->Memo1->LineCount(), 7);

  // An import clears the memo but keeps the report for the export.
  Click(window_->Button2);
  EXPECT_EQ(window_->Memo1->LineCount(), 0);
  EXPECT_EQ(window_->Report().Count(), 7u);
}

TEST_F(WindowTest, SelectorDrawsTheChosenHistory) {
  UseRecord("four_samples.txt");
  Click(window_->Button2);
  Click(window_->Button1);
  // Ending with 0 makes the first item be reached by a real choice as well, coming from item 3
  // through 2 and 1. The drawing number is the item's index plus one.
  for (int index : {1, 2, 3, 0}) {
    ChooseSeries(index);
    ASSERT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
    EXPECT_EQ(WindowPicture(), ReferenceChart(index + 1)) << "item " << index;
  }
}

TEST_F(WindowTest, ImportPutsTheSelectorBackOnItsFirstItemWithoutAChangeEvent) {
  UseRecord("four_samples.txt");
  Click(window_->Button2);
  Click(window_->Button1);
  ChooseSeries(2);
  ASSERT_EQ(WindowPicture(), ReferenceChart(3));
  // QComboBox emits activated only for a choice by the user, not when code sets the index. The spy
  // starts after ChooseSeries, so it counts only what the import causes; as it stays at zero, the
  // first chart must come from the import's own drawing and not from the selector.
  QSignalSpy activated(window_->ComboBox1, &QComboBox::activated);
  Click(window_->Button2);
  EXPECT_EQ(activated.count(), 0);
  EXPECT_EQ(window_->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(WindowPicture(), ReferenceChart(1));
}

// Runs three different failures and then a good import through the same window. The count of
// errors_ goes up by exactly one per failure and stays at 3 for the import that succeeds.
TEST_F(WindowTest, ErrorsAreShownAndTheProgramGoesOn) {
  const QString title = QCoreApplication::applicationName();
  // A conversion error in an input field: nothing changes.
  UseRecord("three_lines.txt");
  // The message quotes the field's text as typed, with its blanks, and not a trimmed copy.
  window_->Edit2->setText(QStringLiteral(" 0.0x "));
  Click(window_->Button2);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].title, title);
  EXPECT_EQ(errors_[0].text, QStringLiteral("' 0.0x ' is not a valid floating point value."));
  // The conversion fails before any result is written, so the step count stays empty.
  EXPECT_EQ(window_->Edit4->text(), QString());

  // A missing record names its full path.
  window_->Edit2->setText(QStringLiteral("0.02"));
  QFile::remove(QStringLiteral("GM1.TXT"));
  Click(window_->Button2);
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_EQ(errors_[1].text.toStdString(),
            "Cannot open file \"" + RecordPath() + "\". No such file or directory.");

  // A bad line of the record.
  UseRecord("bad_line.txt");
  Click(window_->Button2);
  ASSERT_EQ(errors_.size(), 3u);
  // The offending text comes from the record here, not from a field; a decimal comma is not
  // accepted.
  EXPECT_EQ(errors_[2].text, QStringLiteral("'0,5' is not a valid floating point value."));

  // And the window still works.
  UseRecord("three_lines.txt");
  Click(window_->Button2);
  EXPECT_EQ(errors_.size(), 3u);
  EXPECT_EQ(window_->Edit4->text(), QStringLiteral("3"));
}

TEST_F(WindowTest, ChoosingAHistoryBeforeAnyImportShowsTheDrawingError) {
  // A single key press, so a single drawing is tried and a single error is expected.
  ChooseSeries(1);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].text, QStringLiteral("Floating point division by zero."));
  // The background and frame drawn before the failure are shown.
  ASSERT_TRUE(window_->Picture().Exists());
  // The picture exists although the drawing failed. Once the repaint has run, its corner pixel is
  // compared with the window's to show that the part drawn before the error reached the screen.
  QTest::qWait(0);
  EXPECT_EQ(ShownChart().pixel(0, 0) & kRgb, WindowPicture()[0] & kRgb);
}

TEST_F(WindowTest, TheErrorBoxShowsTheMessageAsPlainTextWithTheApplicationTitle) {
  SetErrorBoxHook({});  // the real box
  struct Seen {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool ok_button = false;
    Qt::TextFormat format = Qt::AutoText;
    bool modal = false;
  } seen;
  // The click on Button2 does not return while the modal box is open, so the inspection is queued
  // beforehand and runs inside the box's own event loop. If no box is up, the lambda returns with
  // seen.shown false and the test fails instead of using a null pointer.
  QTimer::singleShot(0, window_.get(), [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = static_cast<int>(box->buttons().size());
    seen.ok_button = box->button(QMessageBox::Ok) != nullptr;
    seen.format = box->textFormat();
    seen.modal = box->isModal();
    // Closes the box; without this the click that opened it would not return.
    box->button(QMessageBox::Ok)->click();
  });
  // A typed text that looks like markup must reach the user character for character.
  window_->Edit2->setText(QStringLiteral("<b>0.02</b>"));
  Click(window_->Button2);
  const QString message = QStringLiteral("'<b>0.02</b>' is not a valid floating point value.");
  ASSERT_TRUE(Qt::mightBeRichText(message));  // so the box must not guess the format
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, QCoreApplication::applicationName());
  EXPECT_EQ(seen.text, message);
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_TRUE(seen.ok_button);
  EXPECT_TRUE(seen.modal);
  // After the box the window goes on.
  window_->Edit2->setText(QStringLiteral("0.02"));
  UseRecord("three_lines.txt");
  // Errors are recorded again from here on, so an unexpected one fails the check below instead of
  // opening a box that nobody answers. The error seen in the real box never went into errors_.
  SetErrorBoxHook([this](QWidget*, const QString& title, const QString& text) {
    errors_.push_back({title, text});
  });
  Click(window_->Button2);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(window_->Edit4->text(), QStringLiteral("3"));
}

TEST_F(WindowTest, TheSaveDialogsAskNothingBeforeReplacingAndCancelGivesNoName) {
  SetSaveDialogHook({});  // the real dialogs
  struct Case {
    const SaveDialogSettings* settings;
    const char* typed;     // nullptr: the user cancels
    const char* returned;  // file name in the working directory, or nullptr for none
  };
  // The default suffix is added only to a name that has none: "report" becomes "report.txt", while
  // "report.txt" stays as it is. The picture dialog has no default suffix, so "chart" comes back
  // unchanged.
  const Case cases[] = {
      {&TextSaveDialog(), "report", "report.txt"},
      {&TextSaveDialog(), "report.txt", "report.txt"},
      {&TextSaveDialog(), nullptr, nullptr},
      {&PictureSaveDialog(), "chart", "chart"},
      {&PictureSaveDialog(), "chart.png", "chart.png"},
      {&PictureSaveDialog(), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "cancel");
    bool shown = false;
    // Queued before the dialog opens and run by its event loop, like the error box's inspection.
    // Capturing by reference is possible because RunSaveDialog returns only after the dialog has
    // been answered, while c and shown still exist.
    QTimer::singleShot(0, window_.get(), [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      shown = true;
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
      // With this option the dialog accepts the name of an existing file without asking.
      EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
      EXPECT_EQ(dialog->nameFilters(), c.settings->filters);
      EXPECT_EQ(dialog->selectedNameFilter(), c.settings->filters.front());
      EXPECT_EQ(dialog->defaultSuffix(), c.settings->default_suffix);
      if (!c.typed) {
        dialog->reject();
        return;
      }
      dialog->selectFile(QString::fromUtf8(c.typed));
      // QFileDialog declares accept() protected, while in QDialog it is public. The call is
      // virtual, so the file dialog's own version still runs, default suffix included.
      static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
    const QString path = RunSaveDialog(window_.get(), *c.settings);
    ASSERT_TRUE(shown);
    if (c.returned) {
      // Name and folder are compared apart: the bare name typed must be resolved against the
      // working directory.
      EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.returned));
      EXPECT_EQ(QFileInfo(path).absoluteDir(), QDir(work_dir_.path()));
    } else {
      EXPECT_TRUE(path.isEmpty());
    }
  }
}

TEST_F(WindowTest, TextExportWritesTheReportWhereTheDialogSays) {
  UseRecord("three_lines.txt");
  Click(window_->Button2);
  Click(window_->Button1);
  dialog_answer_ = QDir(work_dir_.path()).filePath(QStringLiteral("report.txt"));
  Click(window_->Button4);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].filters, QStringList{QStringLiteral("Text File(*.txt)")});
  EXPECT_EQ(dialogs_[0].default_suffix, QStringLiteral("txt"));
  ASSERT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
  EXPECT_EQ(ReadFile(dialog_answer_.toStdString()), ReportFileBytes(window_->Report()));

  // Cancelled: nothing written.
  const QString other = QDir(work_dir_.path()).filePath(QStringLiteral("other.txt"));
  // An empty answer is how the hook expresses Cancel.
  dialog_answer_.clear();
  Click(window_->Button4);
  EXPECT_FALSE(QFile::exists(other));

  // A folder that does not exist: the file-creation error is shown.
  dialog_answer_ = QDir(work_dir_.path()).filePath(QStringLiteral("missing/report.txt"));
  Click(window_->Button4);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].text.startsWith(QStringLiteral("Cannot create file \"")))
      << errors_[0].text.toStdString();
}

TEST_F(WindowTest, PictureExportWritesABitmapOnlyOnceAChartExists) {
  const QString path = QDir(work_dir_.path()).filePath(QStringLiteral("chart.png"));
  dialog_answer_ = path;
  // Without a chart the dialog is still shown and gets a name, but no file is written.
  Click(window_->Button5);
  ASSERT_EQ(dialogs_.size(), 1u);
  const QStringList filters = {QStringLiteral("All (*.bmp *.ico *.emf *.wmf *.tif *.tiff)"),
                               QStringLiteral("Bitmaps (*.bmp)"),
                               QStringLiteral("Icons (*.ico)"),
                               QStringLiteral("Enhanced Metafiles (*.emf)"),
                               QStringLiteral("Metafiles (*.wmf)"),
                               QStringLiteral("TIFF Images (*.tif)"),
                               QStringLiteral("TIFF Images (*.tiff)")};
  EXPECT_EQ(dialogs_[0].filters, filters);
  EXPECT_TRUE(dialogs_[0].default_suffix.isEmpty());
  EXPECT_FALSE(QFile::exists(path));

  UseRecord("three_lines.txt");
  Click(window_->Button2);
  Click(window_->Button5);
  ASSERT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
  const std::string bytes = ReadFile(path.toStdString());
  // A bitmap file starts with a 14-byte file header and a 40-byte information header, so more than
  // 54 bytes means that pixel data follows.
  ASSERT_GT(bytes.size(), 54u);
  // The content is a bitmap although the name ends in .png: the extension does not choose the
  // format.
  EXPECT_EQ(bytes.substr(0, 2), "BM");
}

TEST_F(WindowTest, ResizingMovesOnlyTheStatusBar) {
  std::vector<std::pair<QWidget*, QRect>> before;
  // The search goes down through all levels, so controls inside the group boxes and the panel are
  // covered too.
  for (QWidget* child : window_->findChildren<QWidget*>()) {
    if (child == window_->StatusBar1 || window_->StatusBar1->isAncestorOf(child)) continue;
    // Children that are windows themselves, such as a popup menu, have their geometry in screen
    // coordinates and are not part of the layout.
    if (child->isWindow()) continue;
    before.emplace_back(child, child->geometry());
  }
  window_->resize(1000, 800);
  QTest::qWait(0);
  ASSERT_EQ(window_->size(), QSize(1000, 800));
  for (const auto& [child, rect] : before)
    EXPECT_EQ(child->geometry(), rect) << child->metaObject()->className();
  // The bar keeps its height and follows the bottom edge: 800 - 19 = 781. Only the last panel
  // grows, to 1000 - 200 = 800.
  EXPECT_EQ(window_->StatusBar1->geometry(), QRect(0, 781, 1000, 19));
  EXPECT_EQ(window_->StatusBar1->PanelGeometry(1), QRect(100, 0, 100, 19));
  EXPECT_EQ(window_->StatusBar1->PanelGeometry(2), QRect(200, 0, 800, 19));
}

TEST_F(WindowTest, RegionalSettingsAreTakenAgainOnALocaleChange) {
  LoadFormatSettingsFromEnvironment();
  const std::string from_environment = DecimalSeparator();
  // A separator that no ordinary locale uses, so finding the earlier value after the event shows
  // that the settings were read again.
  SetDecimalSeparator("#");
  QEvent change(QEvent::LocaleChange);
  // sendEvent delivers the event before it returns, so the result can be checked at once.
  QApplication::sendEvent(window_.get(), &change);
  EXPECT_EQ(DecimalSeparator(), from_environment);
}

TEST_F(WindowTest, ClosingAsksNothing) {
  // close() returns false when the window refuses to close. The window object itself lives on in
  // window_, so its visibility can still be asked.
  EXPECT_TRUE(window_->close());
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace nj
