// The window's ways of opening a record file: the program's argument, a file dropped onto the
// window, and the chart menu's entry with its open dialog answered by the test. Each must
// leave exactly the state that the "导入地震波" button leaves for the same file as GM1.TXT.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>

#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "ui/main_window/main_window_fixture_test.h"
#include "ui/main_window/unit1.h"
#include "ui/widgets/dialogs.h"

namespace nj {
namespace {

// Everything an import can change, in the state and in the window.
struct Snapshot {
  // The texts are compared by position, so Take must read the edits in the same order each time.
  std::vector<QString> fields;
  int memo_lines = 0;
  int series = 0;
  // Stays empty while no picture exists, so a window that has drawn nothing differs from one that
  // has.
  std::vector<std::uint32_t> picture;
  std::vector<double> GM;
  std::int32_t Nstep = 0;
  double dt = 0, ScaleFactor = 0, Duration = 0, GMMax = 0, GMMin = 0;
  // The one member in which the button and the other ways in may differ; the comparison test
  // overwrites it in the expected snapshot.
  QString record;

  // Compares every member, the doubles exactly and the picture pixel by pixel; a member added
  // later is compared without further work.
  bool operator==(const Snapshot&) const = default;
};

// Copies values out of the window and the state, so a snapshot stays usable after NewWindow has
// destroyed that window and zeroed the state.
Snapshot Take(const TForm1& w, const AnalysisState& a) {
  Snapshot s;
  for (QLineEdit* edit : {w.Edit1, w.Edit2, w.Edit3, w.Edit9, w.Edit4, w.Edit10, w.Edit8, w.Edit7,
                          w.Edit5, w.Edit11, w.Edit6})
    s.fields.push_back(edit->text());
  s.memo_lines = w.Memo1->LineCount();
  s.series = w.ComboBox1->currentIndex();
  // Pixels are read only once the picture exists; the copy takes width times height values.
  if (w.Picture().Exists())
    s.picture.assign(w.Picture().Pixels(),
                     w.Picture().Pixels() + w.Picture().Width() * w.Picture().Height());
  for (std::int32_t i = 0; i < a.GM.Length(); ++i) s.GM.push_back(a.GM[i]);
  s.Nstep = a.Nstep;
  s.dt = a.dt;
  s.ScaleFactor = a.ScaleFactor;
  s.Duration = a.Duration;
  s.GMMax = a.GMMax;
  s.GMMin = a.GMMin;
  s.record = w.CurrentRecord();
  return s;
}

class OpenRecordTest : public test::MainWindowTest {
 protected:
  // The hook goes in before the base class makes the window, so no dialog of this test can reach
  // the screen. It counts the calls and returns whatever dialog_answer_ holds at that moment.
  void SetUp() override {
    previous_open_hook_ = SetOpenDialogHook([this](QWidget*, const QStringList& filters) {
      ++dialogs_;
      EXPECT_FALSE(filters.isEmpty());
      return dialog_answer_;
    });
    MainWindowTest::SetUp();
  }

  // Undoes SetUp in reverse: the window goes first, then the hook, which points at this fixture
  // and must not outlive it.
  void TearDown() override {
    MainWindowTest::TearDown();
    SetOpenDialogHook(std::move(previous_open_hook_));
  }

  // The state that the button leaves for `fixture` copied to GM1.TXT, in a new window.
  Snapshot ButtonState(const char* fixture) {
    // A fresh window and state keep the previous fixture's import out of the expected result.
    NewWindow();
    // QFile::copy refuses to overwrite, so the GM1.TXT of an earlier call in the same test has to
    // go first. The bare name resolves in the temporary working folder that SetUp made current.
    QFile::remove(QStringLiteral("GM1.TXT"));
    EXPECT_TRUE(QFile::copy(Fixture(fixture), QStringLiteral("GM1.TXT")));
    QTest::mouseClick(window_->Button2, Qt::LeftButton);
    return Take(*window_, state_);
  }

  // Plays a whole drag: the enter event must be accepted before the drop is sent. sendEvent
  // returns after delivery, so the local mime data outlives both events.
  void Drop(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(400, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
  }

  // Opens the chart's menu as a right click would and checks that the record entry comes first,
  // then triggers that entry directly. The answer is set beforehand because the hook reads it
  // during the trigger; a null string stands for a cancelled dialog.
  void ChooseFromMenu(const QString& answer) {
    dialog_answer_ = answer;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                            window_->Image1->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(window_->Image1, &event);
    QMenu* menu = window_->ChartMenu();
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().front(), window_->OpenRecordAction);
    menu->hide();
    window_->OpenRecordAction->trigger();
  }

  // Counts dialogs within one test, since GoogleTest builds a new fixture object for each.
  int dialogs_ = 0;
  QString dialog_answer_;
  OpenDialogHook previous_open_hook_;
};

// Takes the button's result once per fixture, then repeats the import by each other way in a new
// window and compares the two.
TEST_F(OpenRecordTest, EveryWayInLeavesTheButtonsState) {
  for (const char* fixture : {"window/three_lines.txt", "window/four_samples.txt"}) {
    SCOPED_TRACE(fixture);
    Snapshot expected = ButtonState(fixture);
    ASSERT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
    const QString path = Fixture(fixture);
    // The button read GM1.TXT, while the other ways read the fixture itself, so the record's path
    // is the one value replaced.
    expected.record = path;
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"argument",
         [&] {
           // The list is laid out like a command line: the program's name first, the record
           // second.
           window_->OpenArgumentRecord({QStringLiteral("nj-sdof"), path});
         }},
        {"drop", [&] { Drop(path); }},
        {"menu", [&] { ChooseFromMenu(path); }},
    };
    for (const auto& [way, open] : ways) {
      SCOPED_TRACE(way);
      // Each way starts from a zeroed state, so nothing left by the one before can make the
      // comparison pass.
      NewWindow();
      open();
      EXPECT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
      EXPECT_EQ(Take(*window_, state_), expected);
    }
  }
  // Two fixtures, each opened once through the menu; the argument and the drop must ask nothing.
  EXPECT_EQ(dialogs_, 2);
}

// The expected 0.035 in Edit10 is 7 times 0.005, so it only comes out right if the file's own step
// is in place before the other values are worked out.
TEST_F(OpenRecordTest, AFileThatStatesItsTimeStepSetsEdit2First) {
  window_->OpenRecord(Fixture("records/peer_west2.AT2"));
  ASSERT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
  EXPECT_EQ(window_->Edit2->text(), QStringLiteral("0.005"));
  EXPECT_EQ(window_->Edit4->text(), QStringLiteral("7"));
  EXPECT_EQ(window_->Edit10->text(), QStringLiteral("0.035"));
  EXPECT_EQ(window_->Edit8->text(), QStringLiteral("123.457"));
  EXPECT_EQ(window_->Edit7->text(), QStringLiteral("-250.000"));
  EXPECT_EQ(window_->CurrentRecord(), Fixture("records/peer_west2.AT2"));
}

TEST_F(OpenRecordTest, TheMenuOpensOnTheChartAndACancelledDialogChangesNothing) {
  QMenu* menu = window_->ChartMenu();
  ASSERT_FALSE(menu->actions().isEmpty());
  EXPECT_EQ(menu->actions().front()->text(), QString::fromUtf8("打开地震波文件 Open record…"));
  // The menu key while the chart has focus.
  window_->Image1->setFocus(Qt::MouseFocusReason);
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0),
                        window_->Image1->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(window_->Image1, &key);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();

  // The snapshot is taken after the menu was shown by key, so only the cancelled dialog lies
  // between the two; the count of one proves the dialog was really asked for.
  const Snapshot before = Take(*window_, state_);
  ChooseFromMenu(QString());
  EXPECT_EQ(dialogs_, 1);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(Take(*window_, state_), before);
}

TEST_F(OpenRecordTest, AFileThatCannotBeReadChangesNothing) {
  // A loaded record gives the failing files something to spoil. Edit2 is then changed by hand, so
  // that a failed open which resets the field would show too.
  ButtonState("window/three_lines.txt");
  window_->Edit2->setText(QStringLiteral("0.01"));
  const Snapshot before = Take(*window_, state_);
  for (const QString& path :
       {QStringLiteral("missing.txt"), Fixture("records/plain_bad_value.txt")}) {
    window_->OpenRecord(path);
    EXPECT_EQ(Take(*window_, state_), before);
  }
  // One message for each path, in the order tried: the missing file, then the unreadable value
  // with its line number.
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_TRUE(errors_[0].text.startsWith(QStringLiteral("Cannot open file \"")))
      << errors_[0].text.toStdString();
  EXPECT_TRUE(errors_[1].text.contains(QStringLiteral("plain_bad_value.txt\", line 2")))
      << errors_[1].text.toStdString();
}

// The two cases break one condition each: two files that are local, and a single address that is
// not.
TEST_F(OpenRecordTest, OnlyASingleLocalFileIsAcceptedAsADrop) {
  QMimeData two;
  two.setUrls({QUrl::fromLocalFile(QStringLiteral("/a.txt")),
               QUrl::fromLocalFile(QStringLiteral("/b.txt"))});
  QMimeData remote;
  remote.setUrls({QUrl(QStringLiteral("https://example.org/a.at2"))});
  for (QMimeData* data : {&two, &remote}) {
    QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Starts from refused, so an accepted event afterwards could only be the window's doing.
    enter.setAccepted(false);
    QApplication::sendEvent(window_.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
  }
}

}  // namespace
}  // namespace nj
